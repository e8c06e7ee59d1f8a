// Strengthening of walls in a strengthening model: the types dialog, the
// placement, removal and reset of types on small walls, and the storey copy
// dialog.
#include "TolvekStrengthening.h"
#include "TolvekDialogs.h"

#include <goxCmdMng/CommandFunc.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtInputBounds.h>
#include <kivelt/qtSmallWall.h>
#include <ruvsmw.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "TolvekModule.h"
#include "qtPluginEntry.h"

namespace {

using tolvekdlg::Item;
using tolvekdlg::kShown;


// Record fields.
enum { kMethod, kThick, kMaterial, kWeight, kVDia, kVSpace, kVClass, kHDia, kHSpace, kHClass };

const wchar_t* const kMethods[] = {L"1 水泥砂浆面层", L"2 钢筋网砂浆面层", L"3 钢筋混凝土板墙", L"4 钢绞线网—聚合物砂浆"};
const wchar_t* const kMaterials[] = {L"1 C15", L"2 C20", L"3 C25", L"4 C30", L"5 C35",
                                     L"6 M10", L"7 M15", L"8 Ⅰ级", L"9 Ⅱ级"};
const wchar_t* const kBarClasses[] = {L"1 HPB235", L"2 HRB335", L"3 HRB400"};

constexpr float kStrandDia = 3.05f;  // steel-strand mesh diameter shown for method 4
// The refusal of an edit whose text is no number (its reading said which
// kind of number it wants).
const wchar_t* const kNotANumber = L"输入的文字不是数值。";
const wchar_t* const kNotAdded = L"加固类型未加入";
const wchar_t* const kNotChanged = L"加固类型未修改";

AfxDialogTemplate JGTypeTemplate() {
    using K = AfxControlKind;
    using D = CDlgJGType;
    AfxDialogTemplate t;
    t.id = IDD_JG_TYPE;
    t.caption = L"面层加固参数定义";
    t.size = CSize(480, 330);
    t.items.push_back(Item(D::IDC_LIST, K::ListCtrl, L"", kShown | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                           {5, 5, 90, 320}));
    t.items.push_back(Item(0, K::Static, L"加固方法", WS_VISIBLE, {100, 10, 180, 28}));
    t.items.push_back(Item(D::IDC_METHOD, K::ComboBox, L"", kShown, {185, 8, 360, 28}));
    t.items.push_back(Item(0, K::Static, L"面层厚度(mm)", WS_VISIBLE, {100, 35, 180, 53}));
    t.items.push_back(Item(D::IDC_THICK, K::Edit, L"", kShown, {185, 33, 260, 53}));
    t.items.push_back(Item(0, K::Static, L"面层容重(kN/m3)", WS_VISIBLE, {265, 35, 365, 53}));
    t.items.push_back(Item(D::IDC_WEIGHT, K::Edit, L"", kShown, {370, 33, 470, 53}));
    t.items.push_back(Item(D::IDC_MATERIAL_LABEL, K::Static, L"面层材料强度等级", WS_VISIBLE, {100, 60, 200, 78}));
    t.items.push_back(Item(D::IDC_MATERIAL, K::ComboBox, L"", kShown, {205, 58, 300, 78}));
    t.items.push_back(Item(D::IDC_BAR_GROUP, K::GroupBox, L"钢筋参数", WS_VISIBLE, {100, 85, 470, 215}));
    t.items.push_back(Item(D::IDC_V_DIA_LABEL, K::Static, L"竖向钢筋直径(mm)", WS_VISIBLE, {110, 100, 220, 118}));
    t.items.push_back(Item(D::IDC_V_DIA, K::Edit, L"", kShown, {225, 98, 285, 118}));
    t.items.push_back(Item(D::IDC_V_SPACE_LABEL, K::Static, L"竖向钢筋间距(mm)", WS_VISIBLE, {290, 100, 400, 118}));
    t.items.push_back(Item(D::IDC_V_SPACE, K::Edit, L"", kShown, {405, 98, 465, 118}));
    t.items.push_back(Item(D::IDC_V_CLASS_LABEL, K::Static, L"竖向钢筋等级", WS_VISIBLE, {110, 125, 220, 143}));
    t.items.push_back(Item(D::IDC_V_CLASS, K::ComboBox, L"", kShown, {225, 123, 320, 143}));
    t.items.push_back(Item(D::IDC_H_DIA_LABEL, K::Static, L"水平钢筋直径(mm)", WS_VISIBLE, {110, 150, 220, 168}));
    t.items.push_back(Item(D::IDC_H_DIA, K::Edit, L"", kShown, {225, 148, 285, 168}));
    t.items.push_back(Item(D::IDC_H_SPACE_LABEL, K::Static, L"水平钢筋间距(mm)", WS_VISIBLE, {290, 150, 400, 168}));
    t.items.push_back(Item(D::IDC_H_SPACE, K::Edit, L"", kShown, {405, 148, 465, 168}));
    t.items.push_back(Item(D::IDC_H_CLASS_LABEL, K::Static, L"水平钢筋等级", WS_VISIBLE, {110, 175, 220, 193}));
    t.items.push_back(Item(D::IDC_H_CLASS, K::ComboBox, L"", kShown, {225, 173, 320, 193}));
    t.items.push_back(Item(0, K::GroupBox, L"布置方式", WS_VISIBLE, {100, 220, 470, 255}));
    t.items.push_back(Item(D::IDC_ONE_FACE, K::RadioButton, L"单面加固", kShown | WS_GROUP, {110, 232, 200, 250}));
    t.items.push_back(Item(D::IDC_BOTH_FACES, K::RadioButton, L"双面加固", kShown, {210, 232, 300, 250}));
    t.items.push_back(Item(D::IDC_NEW, K::PushButton, L"新建", kShown | WS_GROUP, {100, 270, 165, 295}));
    t.items.push_back(Item(D::IDC_CHANGE, K::PushButton, L"修改", kShown, {170, 270, 235, 295}));
    t.items.push_back(Item(D::IDC_DELETE, K::PushButton, L"删除", kShown, {240, 270, 305, 295}));
    t.items.push_back(Item(D::IDC_PLACE, K::PushButton, L"布置", kShown, {310, 270, 375, 295}));
    t.items.push_back(Item(IDCANCEL, K::PushButton, L"退出", kShown, {380, 270, 445, 295}));
    return t;
}

AfxDialogTemplate JGResetTemplate() {
    using K = AfxControlKind;
    using D = CDlgJGReset;
    AfxDialogTemplate t;
    t.id = IDD_JG_RESET;
    t.caption = L"重新布置加固信息";
    t.size = CSize(260, 150);
    t.items.push_back(Item(D::IDC_CURRENT, K::RadioButton, L"当前层", kShown | WS_GROUP, {20, 15, 120, 35}));
    t.items.push_back(Item(D::IDC_ALL, K::RadioButton, L"全楼", kShown, {130, 15, 230, 35}));
    t.items.push_back(Item(D::IDC_WARNING, K::Static, L"警告：\n    重布范围内的面层/板墙加固信息将被删除！", WS_VISIBLE,
                           {20, 45, 240, 95}));
    t.items.push_back(Item(IDOK, K::PushButton, L"确定", kShown | WS_GROUP, {50, 110, 120, 135}));
    t.items.push_back(Item(IDCANCEL, K::PushButton, L"取消", kShown, {140, 110, 210, 135}));
    return t;
}

AfxDialogTemplate JGCopyTemplate() {
    using K = AfxControlKind;
    using D = CDlgJGCopy;
    AfxDialogTemplate t;
    t.id = IDD_JG_COPY;
    t.caption = L"加固布置层间复制";
    t.size = CSize(320, 330);
    t.items.push_back(Item(D::IDC_GRID, K::Custom, L"", kShown, {5, 5, 150, 320}));
    t.items.push_back(Item(D::IDC_COUNT_TEXT, K::Static, L"现有自然层数：", WS_VISIBLE, {160, 10, 310, 28}));
    t.items.push_back(Item(D::IDC_CURRENT_TEXT, K::Static, L"当前自然层号：", WS_VISIBLE, {160, 32, 310, 50}));
    t.items.push_back(Item(D::IDC_ALL_COPY, K::RadioButton, L"全部复制", kShown | WS_GROUP, {160, 60, 250, 78}));
    t.items.push_back(Item(D::IDC_PART_COPY, K::RadioButton, L"局部复制", kShown, {160, 82, 250, 100}));
    t.items.push_back(Item(D::IDC_CHECK_ALL, K::PushButton, L"全  选", kShown | WS_GROUP, {160, 120, 240, 145}));
    t.items.push_back(Item(D::IDC_INVERT, K::PushButton, L"反  选", kShown, {160, 150, 240, 175}));
    t.items.push_back(Item(D::IDC_CLEAR, K::PushButton, L"清  除", kShown, {160, 180, 240, 205}));
    t.items.push_back(Item(IDOK, K::PushButton, L"确定", kShown | WS_GROUP, {160, 260, 230, 285}));
    t.items.push_back(Item(IDCANCEL, K::PushButton, L"取消", kShown, {240, 260, 310, 285}));
    return t;
}

void ShowItem(CWnd& w, UINT id, int show) {
    if (CWnd* c = w.GetDlgItem(static_cast<int>(id)))
        c->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void EnableDlgItem(CWnd& w, UINT id, int enable) {
    if (CWnd* c = w.GetDlgItem(static_cast<int>(id)))
        c->EnableWindow(enable ? TRUE : FALSE);
}

// Puts back the drawing type a command found, on every way out, and redraws.
class DrawingTypeKeeper {
public:
    DrawingTypeKeeper() : m_model(Model()), m_saved(m_model ? m_model->GetDrawFlag() : 0) {}
    ~DrawingTypeKeeper() {
        if (!m_model)
            return;
        m_model->SetDrawFlag(m_saved);
        m_model->Draw(1);
    }
    DrawingTypeKeeper(const DrawingTypeKeeper&) = delete;
    DrawingTypeKeeper& operator=(const DrawingTypeKeeper&) = delete;

private:
    qtGlobalData* m_model;
    int m_saved;
};

}  // namespace

void RegisterStrengtheningTemplates() {
    if (AfxFindDialogTemplate(IDD_JG_TYPE) && AfxFindDialogTemplate(IDD_JG_RESET) && AfxFindDialogTemplate(IDD_JG_COPY))
        return;
    AfxRegisterDialogTemplate(JGTypeTemplate());
    AfxRegisterDialogTemplate(JGResetTemplate());
    AfxRegisterDialogTemplate(JGCopyTemplate());
}

JGTypeTable& StrengtheningTypeTable() {
    static JGTypeTable table;
    return table;
}

// ---------------------------------------------------------------- 4012
BEGIN_MESSAGE_MAP(CDlgJGType, CDialog)
ON_CBN_SELCHANGE(CDlgJGType::IDC_METHOD, &CDlgJGType::OnMethodChange)
ON_BN_CLICKED(CDlgJGType::IDC_NEW, &CDlgJGType::OnNew)
ON_BN_CLICKED(CDlgJGType::IDC_CHANGE, &CDlgJGType::OnChange)
ON_BN_CLICKED(CDlgJGType::IDC_DELETE, &CDlgJGType::OnDelete)
ON_BN_CLICKED(CDlgJGType::IDC_PLACE, &CDlgJGType::OnPlace)
ON_NOTIFY(LVN_KEYDOWN, CDlgJGType::IDC_LIST, &CDlgJGType::OnListKey)
ON_NOTIFY(LVN_ITEMCHANGED, CDlgJGType::IDC_LIST, &CDlgJGType::OnListSelect)
END_MESSAGE_MAP()

CDlgJGType::CDlgJGType(CWnd* parent) : CDialog(IDD_JG_TYPE, parent) {}

void CDlgJGType::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST, m_list);
    DDX_CBIndex(pDX, IDC_METHOD, m_nMethod);
    DDX_CBIndex(pDX, IDC_MATERIAL, m_nMaterial);
    DDX_CBIndex(pDX, IDC_V_CLASS, m_nVClass);
    DDX_CBIndex(pDX, IDC_H_CLASS, m_nHClass);
    DDX_Text(pDX, IDC_H_DIA, m_nHDia);
    DDX_Text(pDX, IDC_H_SPACE, m_nHSpace);
    DDX_Text(pDX, IDC_V_DIA, m_fVDia);
    DDX_Text(pDX, IDC_V_SPACE, m_nVSpace);
    DDX_Text(pDX, IDC_THICK, m_nThick);
    DDX_Text(pDX, IDC_WEIGHT, m_fWeight);
    DDX_Radio(pDX, IDC_ONE_FACE, m_nSide);
}

BOOL CDlgJGType::OnInitDialog() {
    CDialog::OnInitDialog();
    auto fill = [this](UINT id, const wchar_t* const* items, size_t n) {
        if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(static_cast<int>(id)))) {
            combo->ResetContent();
            for (size_t i = 0; i < n; ++i)
                combo->AddString(items[i]);
        }
    };
    fill(IDC_METHOD, kMethods, std::size(kMethods));
    fill(IDC_MATERIAL, kMaterials, std::size(kMaterials));
    fill(IDC_V_CLASS, kBarClasses, std::size(kBarClasses));
    fill(IDC_H_CLASS, kBarClasses, std::size(kBarClasses));
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_list.InsertColumn(0, L"序号", LVCFMT_LEFT, 60);

    JGTypeTable& table = StrengtheningTypeTable();
    if (qtGlobalData* model = Model())
        model->GetJGType(table.rows, table.count);
    table.count = std::clamp(table.count, 0, JGTypeTable::kMaxTypes);
    m_nSide = table.bothSides ? 1 : 0;
    m_bPlace = 0;
    FillList();
    if (table.count == 0) {
        m_nMethod = 2;
        SetMethodDefaults(2);
        m_nMaterial = 1;
        m_nVClass = m_nHClass = 0;
        UpdateData(FALSE);
        ShowMethodControls(2);
        return TRUE;
    }
    if (table.current < 0 || table.current >= table.count)
        table.current = table.count - 1;
    SelectRow(table.current);
    ShowRecord(table.current);
    return TRUE;
}

void CDlgJGType::FillList() {
    m_list.DeleteAllItems();
    const JGTypeTable& table = StrengtheningTypeTable();
    for (int i = 0; i < table.count; ++i) {
        CString row;
        row.Format(L"%d", i + 1);
        m_list.InsertItem(i, row.GetString());
    }
}

int CDlgJGType::SelectedRow() const {
    POSITION pos = m_list.GetFirstSelectedItemPosition();
    return pos ? m_list.GetNextSelectedItem(pos) : -1;
}

void CDlgJGType::SelectRow(int row) {
    if (row >= 0 && row < m_list.GetItemCount())
        m_list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
}

void CDlgJGType::SetMethodDefaults(int method) {
    switch (method) {
    case 0:
        m_nThick = 20;
        m_fWeight = 20.0f;
        m_nMaterial = 5;
        break;
    case 1:
        m_nThick = 35;
        m_nMaterial = 5;
        m_fVDia = 6.0f;
        m_nVSpace = 300;
        m_nHSpace = 300;
        m_nHDia = 6;
        m_nVClass = m_nHClass = 0;
        break;
    case 2:
        m_nThick = 80;
        m_fWeight = 25.0f;
        m_nMaterial = 1;
        m_fVDia = 8.0f;
        m_nVSpace = 150;
        m_nHSpace = 200;
        m_nHDia = 6;
        m_nVClass = m_nHClass = 0;
        break;
    default:
        m_nMaterial = 7;
        m_nThick = 25;
        m_nVSpace = 80;
        m_fVDia = kStrandDia;
        break;
    }
}

void CDlgJGType::ShowMethodControls(int method) {
    const UINT bars[] = {IDC_V_DIA, IDC_V_SPACE, IDC_V_CLASS, IDC_H_DIA, IDC_H_SPACE, IDC_H_CLASS};
    const UINT horizontal[] = {IDC_H_DIA, IDC_H_SPACE, IDC_H_CLASS, IDC_H_DIA_LABEL, IDC_H_SPACE_LABEL, IDC_H_CLASS_LABEL};
    EnableDlgItem(*this, IDC_MATERIAL, 1);
    EnableDlgItem(*this, IDC_THICK, 1);
    if (method == 3) {
        SetDlgItemText(IDC_BAR_GROUP, L"钢绞线网片");
        SetDlgItemText(IDC_V_DIA_LABEL, L"网片直径(mm)");
        SetDlgItemText(IDC_V_SPACE_LABEL, L"网片间距(mm)");
        SetDlgItemText(IDC_MATERIAL_LABEL, L"聚合物砂浆等级");
        EnableDlgItem(*this, IDC_MATERIAL, 0);
        EnableDlgItem(*this, IDC_THICK, 0);
        for (UINT id : bars)
            EnableDlgItem(*this, id, id == IDC_V_SPACE);
        for (UINT id : horizontal)
            ShowItem(*this, id, 0);
        ShowItem(*this, IDC_V_CLASS, 0);
        ShowItem(*this, IDC_V_CLASS_LABEL, 0);
        return;
    }
    SetDlgItemText(IDC_BAR_GROUP, L"钢筋参数");
    SetDlgItemText(IDC_V_DIA_LABEL, L"竖向钢筋直径(mm)");
    SetDlgItemText(IDC_V_SPACE_LABEL, L"竖向钢筋间距(mm)");
    SetDlgItemText(IDC_MATERIAL_LABEL, L"面层材料强度等级");
    for (UINT id : horizontal)
        ShowItem(*this, id, 1);
    ShowItem(*this, IDC_V_CLASS, 1);
    ShowItem(*this, IDC_V_CLASS_LABEL, 1);
    for (UINT id : bars)
        EnableDlgItem(*this, id, method != 0);
}

void CDlgJGType::OnMethodChange() {
    if (!UpdateData(TRUE))
        return;
    SetMethodDefaults(m_nMethod);
    UpdateData(FALSE);
    ShowMethodControls(m_nMethod);
}

void CDlgJGType::ShowRecord(int index) {
    const JGTypeTable& table = StrengtheningTypeTable();
    if (index < 0 || index >= table.count)
        return;
    const int* r = table.rows[index];
    m_nMethod = std::clamp(r[kMethod], 0, 3);
    m_nThick = r[kThick];
    m_fWeight = static_cast<float>(r[kWeight]);
    m_nMaterial = std::clamp(r[kMaterial], 0, 8);
    if (m_nMethod != 0) {
        m_fVDia = m_nMethod == 3 ? kStrandDia : static_cast<float>(r[kVDia]);
        m_nVSpace = r[kVSpace];
        m_nVClass = std::clamp(r[kVClass], 0, 2);
        m_nHDia = r[kHDia];
        m_nHSpace = r[kHSpace];
        m_nHClass = std::clamp(r[kHClass], 0, 2);
    }
    UpdateData(FALSE);
    ShowMethodControls(m_nMethod);
}

void CDlgJGType::ReadRecord(int rec[10]) const {
    rec[kMethod] = m_nMethod;
    rec[kThick] = m_nThick;
    rec[kMaterial] = m_nMaterial;
    rec[kWeight] = static_cast<int>(std::lround(m_fWeight));
    if (m_nMethod == 0) {
        rec[kVDia] = rec[kVSpace] = rec[kHDia] = rec[kHSpace] = 0;
        rec[kVClass] = rec[kHClass] = -1;
        return;
    }
    rec[kVDia] = static_cast<int>(m_fVDia);  // 3.05 mm strands are kept as 3
    rec[kVSpace] = m_nVSpace;
    rec[kVClass] = m_nVClass;
    rec[kHDia] = m_nHDia;
    rec[kHSpace] = m_nHSpace;
    rec[kHClass] = m_nHClass;
}

int CDlgJGType::Tell(const wchar_t* text, const wchar_t* caption, UINT type) {
    m_strTold = text;
    return MessageBoxW(GetSafeHwnd(), text, caption, type);
}

void CDlgJGType::EndIfScripted(const wchar_t* notDone, const wchar_t* why) {
    if (!CommandFunc::IsScriptRunning())
        return;
    // The message without its ending and its request to type again.
    CString text = why ? CString(why) : m_strTold;
    const int again = text.Find(L"，请重新输入");
    if (again >= 0)
        text = text.Left(again);
    text.TrimRight(L"!。");
    m_strRefusal.Format(L"%s，%s；脚本不能改正输入，加固参数对话框已关闭，其后的输入未执行。", text.GetString(), notDone);
    EndDialog(IDCANCEL);
}

namespace {
bool SameValues(const int a[10], const int b[10], int method) {
    if (a[kMethod] != b[kMethod] || a[kThick] != b[kThick] || a[kMaterial] != b[kMaterial] ||
        a[kWeight] != b[kWeight])
        return false;
    if (method == 0)
        return true;
    for (int f : {kVDia, kVSpace, kVClass, kHDia, kHSpace, kHClass})
        if (a[f] != b[f])
            return false;
    return true;
}
}  // namespace

int CDlgJGType::CheckRecord(const int rec[10], int change) {
    const int method = rec[kMethod];
    const int material = rec[kMaterial];
    // Cement mortar and steel-mesh mortar take mortar grades (M10, M15);
    // a reinforced-concrete slab wall takes concrete grades (C15 to C35).
    if ((method == 2 && material > 4) || ((method == 0 || method == 1) && material <= 4)) {
        Tell(L"加固方法与面层材料强度不符!");
        return 0;
    }
    if (method == 0 && rec[kThick] < 20) {
        Tell(L"面层厚度不够，宜≥20mm!");
        return 0;
    }
    if (method == 1 && rec[kThick] < 30) {
        Tell(L"面层厚度不够，宜≥30mm!");
        return 0;
    }
    if (method == 2 && rec[kThick] < (change ? 60 : 40)) {
        Tell(change ? L"板墙厚度不够，宜≥60mm!" : L"板墙厚度不够，宜≥60mm! 最小为40mm!");
        return 0;
    }
    if (method == 2 && rec[kThick] < 60)
        Tell(L"板墙厚度不够，宜≥60mm! 最小为40mm!");  // allowed, with the warning
    if (method == 1 || method == 2) {
        if (rec[kVDia] < 6) {
            Tell(L"钢筋直径至少为6mm!");
            return 0;
        }
        if (rec[kVSpace] > 300) {
            Tell(L"钢筋网间距不宜超过300mm!");
            return 0;
        }
        // The horizontal bars of the mesh by the same rule: the layer earns
        // its factor only when both directions qualify
        // (qtJGType::IsMeshQualified).
        if (rec[kHDia] < 6) {
            Tell(L"水平钢筋直径至少为6mm!");
            return 0;
        }
        if (rec[kHSpace] > 300) {
            Tell(L"水平钢筋间距不宜超过300mm!");
            return 0;
        }
    }
    return 1;
}

int CDlgJGType::CheckBounds() {
    // The fields the method shows, as typed (before the record rounds them):
    // the layer always; for the steel mesh and the slab wall the bars of
    // both directions; for the strand mesh its spacing (the diameter is
    // fixed).
    struct Field {
        const qtInputBound& bound;
        double value;
        const wchar_t* label;
    };
    std::vector<Field> fields = {{qtInputBounds::kLayerThick, static_cast<double>(m_nThick), nullptr},
                                 {qtInputBounds::kLayerWeight, static_cast<double>(m_fWeight), nullptr}};
    if (m_nMethod == 1 || m_nMethod == 2) {
        fields.push_back({qtInputBounds::kVBarDia, static_cast<double>(m_fVDia), nullptr});
        fields.push_back({qtInputBounds::kVBarSpacing, static_cast<double>(m_nVSpace), nullptr});
        fields.push_back({qtInputBounds::kHBarDia, static_cast<double>(m_nHDia), nullptr});
        fields.push_back({qtInputBounds::kHBarSpacing, static_cast<double>(m_nHSpace), nullptr});
    } else if (m_nMethod == 3) {
        fields.push_back({qtInputBounds::kVBarSpacing, static_cast<double>(m_nVSpace), L"网片间距(mm)"});
    }
    for (const Field& f : fields) {
        if (!f.bound.Holds(f.value)) {
            const CString text = qtInputBounds::OutOfRangeText(f.bound, f.value, f.label) + L"，请重新输入。";
            Tell(text.GetString());
            return 0;
        }
    }
    return 1;
}

void CDlgJGType::HandToModel() {
    JGTypeTable& table = StrengtheningTypeTable();
    qtGlobalData* model = Model();
    if (!model)
        return;
    model->SetJGType(table.rows, table.count);
}

void CDlgJGType::OnNew() {
    if (!UpdateData(TRUE)) {
        EndIfScripted(kNotAdded, kNotANumber);
        return;
    }
    if (!CheckBounds()) {
        EndIfScripted(kNotAdded);
        return;
    }
    JGTypeTable& table = StrengtheningTypeTable();
    int rec[10] = {};
    ReadRecord(rec);
    if (table.count >= JGTypeTable::kMaxTypes) {
        CString text;
        text.Format(L"加固类型最多%d种，不能再添加!", JGTypeTable::kMaxTypes);
        Tell(text.GetString());
        return;
    }
    // The method and material rule first (CheckRecord), then a type that is
    // already in the table, then the remaining rules.
    const bool fits = !((rec[kMethod] == 2 && rec[kMaterial] > 4) ||
                        ((rec[kMethod] == 0 || rec[kMethod] == 1) && rec[kMaterial] <= 4));
    if (fits) {
        for (int i = 0; i < table.count; ++i) {
            if (SameValues(table.rows[i], rec, rec[kMethod])) {
                Tell(L"该类型已添加!");
                return;
            }
        }
    }
    if (!CheckRecord(rec, 0)) {
        EndIfScripted(kNotAdded);
        return;
    }
    std::memcpy(table.rows[table.count], rec, sizeof rec);
    ++table.count;
    table.current = table.count - 1;
    CString row;
    row.Format(L"%d", table.count);
    m_list.InsertItem(table.count - 1, row.GetString());
    SelectRow(table.count - 1);
    HandToModel();
}

void CDlgJGType::OnChange() {
    const int sel = SelectedRow();
    JGTypeTable& table = StrengtheningTypeTable();
    if (sel < 0 || sel >= table.count) {
        Tell(L"请选择要修改的板墙序号", L"修改操作提示");
        return;
    }
    if (!UpdateData(TRUE)) {
        EndIfScripted(kNotChanged, kNotANumber);
        return;
    }
    if (!CheckBounds()) {
        EndIfScripted(kNotChanged);
        return;
    }
    int rec[10] = {};
    ReadRecord(rec);
    if (rec[kMethod] == 3) {
        // The strand mesh has one material; only the method's own rules.
        rec[kMaterial] = 7;
    }
    if (!CheckRecord(rec, 1)) {
        EndIfScripted(kNotChanged);
        return;
    }
    const int* old = table.rows[sel];
    bool same = false;
    if (rec[kMethod] == 3)
        same = old[kMethod] == 3 && old[kThick] == rec[kThick] && old[kVSpace] == rec[kVSpace];
    else
        same = SameValues(old, rec, rec[kMethod]);
    if (same) {
        Tell(L"未作任何修改!", L"警告");
        return;
    }
    std::memcpy(table.rows[sel], rec, sizeof rec);
    table.current = sel;
    HandToModel();
    Tell(L"修改成功!", L"提示");
}

void CDlgJGType::OnDelete() {
    JGTypeTable& table = StrengtheningTypeTable();
    if (m_list.GetItemCount() == 0 || table.count == 0)
        return;
    const int sel = SelectedRow();
    if (sel < 0 || sel >= table.count) {
        Tell(L"请选择要删除的板墙序号", L"删除操作提示");
        return;
    }
    if (Tell(L"被删除的构件将自动从各层中删除，并不能恢复，请确认是否删除", L"警告", MB_YESNO) != IDYES) {
        // A script's No refuses the deletion as the user's does, and fails
        // its line: the dialog closes without the script's later inputs.
        if (CommandFunc::IsScriptRunning()) {
            m_strRefusal.Format(L"删除加固类型%d的询问回答为否，加固类型未删除；加固参数对话框已关闭，其后的输入未执行。",
                                sel + 1);
            EndDialog(IDCANCEL);
        }
        return;
    }
    qtGlobalData* model = Model();
    const int deletedID = model ? model->GetJGTypeIDByIndex(sel) : -1;
    m_list.DeleteItem(m_list.GetItemCount() - 1);
    for (int i = sel; i + 1 < table.count; ++i)
        std::memcpy(table.rows[i], table.rows[i + 1], sizeof table.rows[i]);
    std::memset(table.rows[table.count - 1], 0, sizeof table.rows[0]);
    --table.count;
    // The walls follow the list: the deleted type is taken off, the types
    // behind it move up by one.
    if (model && deletedID > 0) {
        for (qtFloor& storey : *model->GetFloorVector()) {
            for (qtSmallWall& wall : *storey.GetSmallWallVector()) {
                const int id = wall.GetJGTypeID();
                if (id == deletedID)
                    wall.SetJGType(-1, 0);
                else if (id > deletedID)
                    wall.SetJGTypeID(id - 1);
            }
        }
    }
    HandToModel();
    if (table.count > 0) {
        table.current = table.count - 1;
        SelectRow(table.current);
        ShowRecord(table.current);
    } else {
        table.current = 0;
        m_nMethod = 2;
        SetMethodDefaults(2);
        UpdateData(FALSE);
        ShowMethodControls(2);
    }
    if (model)
        model->Draw(0);
}

void CDlgJGType::OnPlace() {
    if (!UpdateData(TRUE))
        return;
    JGTypeTable& table = StrengtheningTypeTable();
    table.bothSides = m_nSide;
    const int sel = SelectedRow();
    if (sel < 0 || sel >= table.count) {
        CommandFunc::ScriptMessageBox(L"请选择要布置的板墙序号", MB_OK);
        return;
    }
    qtGlobalData* model = Model();
    if (!model || model->GetJGTypeIDByIndex(sel) <= 0) {
        CommandFunc::ScriptMessageBox(L"板墙ID数据出错，请重新设置", MB_OK);
        return;
    }
    table.current = sel;
    m_bPlace = 1;
    HandToModel();
    EndDialog(IDOK);
}

void CDlgJGType::OnOK() {
    if (UpdateData(TRUE))
        StrengtheningTypeTable().bothSides = m_nSide;
    HandToModel();
    EndDialog(IDOK);
}

void CDlgJGType::OnCancel() {
    if (UpdateData(TRUE))
        StrengtheningTypeTable().bothSides = m_nSide;
    HandToModel();
    EndDialog(IDCANCEL);
}

void CDlgJGType::OnListKey(NMHDR* header, LRESULT* result) {
    const auto* key = reinterpret_cast<const NMLVKEYDOWN*>(header);
    if (key && key->wVKey == VK_DELETE)
        OnDelete();
    if (result)
        *result = 0;
}

void CDlgJGType::OnListSelect(NMHDR* header, LRESULT* result) {
    const auto* item = reinterpret_cast<const NMLISTVIEW*>(header);
    if (item && (item->uNewState & LVIS_SELECTED) && !(item->uOldState & LVIS_SELECTED)) {
        StrengtheningTypeTable().current = item->iItem;
        ShowRecord(item->iItem);
    }
    if (result)
        *result = 0;
}

// ---------------------------------------------------------------- 4016
CDlgJGReset::CDlgJGReset(CWnd* parent) : CDialog(IDD_JG_RESET, parent) {}

void CDlgJGReset::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_CURRENT, m_nRange);
}

// ---------------------------------------------------------------- 4017
BEGIN_MESSAGE_MAP(CDlgJGCopy, CDialog)
ON_BN_CLICKED(CDlgJGCopy::IDC_CHECK_ALL, &CDlgJGCopy::OnCheckAll)
ON_BN_CLICKED(CDlgJGCopy::IDC_INVERT, &CDlgJGCopy::OnInvert)
ON_BN_CLICKED(CDlgJGCopy::IDC_CLEAR, &CDlgJGCopy::OnClear)
END_MESSAGE_MAP()

CDlgJGCopy::CDlgJGCopy(CWnd* parent) : CDialog(IDD_JG_COPY, parent) {}

void CDlgJGCopy::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GRID, m_grid);
    DDX_Radio(pDX, IDC_ALL_COPY, m_nMode);
}

BOOL CDlgJGCopy::OnInitDialog() {
    CDialog::OnInitDialog();
    qtGlobalData* model = Model();
    m_nFloorNum = model ? model->GetFloorNum() : 0;
    m_vCandidates.clear();
    for (int i = 0; i < m_nFloorNum; ++i)
        if (i != m_nSource)
            m_vCandidates.push_back(i);
    m_vChosen.clear();
    CString text;
    text.Format(L"现有自然层数：%d", m_nFloorNum);
    SetDlgItemText(IDC_COUNT_TEXT, text.GetString());
    text.Format(L"当前自然层号：%d", m_nSource + 1);
    SetDlgItemText(IDC_CURRENT_TEXT, text.GetString());

    m_grid.DeleteGvAllItem();
    m_grid.SetGvColRowCount(1, 2);
    m_grid.SetGvFixedCount(1, 1);
    m_grid.InsertGvCheckBoxToTree();
    m_grid.SetGvTitleText(1, L"楼层");
    for (int storey : m_vCandidates) {
        CString row;
        row.Format(L"第%d层", storey + 1);
        const int r = m_grid.InsertGvItems(row, GLVI_ROOT);
        m_grid.SetGvCheckBoxStat(r, 1, 1);
    }
    m_grid.SetGvRowColSize(25, 125);
    m_grid.SetGvColWidth(0, 10);
    m_grid.SetGvColLocation(1, 0);
    m_grid.SetGvColEditable(1);
    return TRUE;
}

void CDlgJGCopy::SetAllBoxes(int how) {
    for (int r = 1; r < m_grid.GetGvAllRowCount(); ++r) {
        const int now = m_grid.GetGvCheckBoxStat(r, 1);
        m_grid.SetGvCheckBoxStat(r, 1, how < 0 ? (now == 1 ? 0 : 1) : how);
    }
}

void CDlgJGCopy::OnCheckAll() { SetAllBoxes(1); }
void CDlgJGCopy::OnInvert() { SetAllBoxes(-1); }
void CDlgJGCopy::OnClear() { SetAllBoxes(0); }

void CDlgJGCopy::OnOK() {
    if (!UpdateData(TRUE))
        return;
    m_vChosen.clear();
    for (int r = 1; r < m_grid.GetGvAllRowCount(); ++r)
        if (m_grid.GetGvCheckBoxStat(r, 1) == 1 && static_cast<size_t>(r - 1) < m_vCandidates.size())
            m_vChosen.push_back(m_vCandidates[static_cast<size_t>(r - 1)]);
    EndDialog(IDOK);
}

// ---------------------------------------------------------------- commands
int PlaceStrengthening(int typeId, int bothSides, int) {
    qtGlobalData* model = Model();
    if (!model)
        return -1;
    return model->SetJGTypeToWallBySel(typeId, bothSides);
}

int RunJGSet() {
    if (!CheckStrengtheningModel() || !EnsureModelConverted())
        return 0;
    qtGlobalData* model = Model();
    if (!model)
        return 0;
    DrawingTypeKeeper keeper;
    model->SetShowJDType(1);
    model->Draw(0);
    // A value the types dialog refused while a script ran: the placements
    // and types made before it in the command are kept, the command fails
    // saying what was not done. With none made, no file changes.
    CString refusal;
    bool placed = false;
    int typesBefore[JGTypeTable::kMaxTypes][10] = {};
    int countBefore = 0;
    model->GetJGType(typesBefore, countBefore);
    {
        MasonryLocalResource resource;
        RegisterStrengtheningTemplates();
        for (;;) {
            CDlgJGType dialog(QGetMainCWnd());
            dialog.DoModal();
            if (!dialog.Refusal().IsEmpty()) {
                refusal = dialog.Refusal();
                break;
            }
            if (!dialog.m_bPlace)
                break;
            const JGTypeTable& table = StrengtheningTypeTable();
            const int id = model->GetJGTypeIDByIndex(table.current);
            if (id <= 0) {
                CommandFunc::ScriptMessageBox(L"板墙ID数据出错，请重新设置", MB_OK);
                continue;
            }
            placed = true;
            if (PlaceStrengthening(id, table.bothSides, 0) < 0)
                break;
        }
    }
    model->ResetWall2JGData();
    if (refusal.IsEmpty())
        return model->SaveJGData2File() ? 1 : 0;
    int typesAfter[JGTypeTable::kMaxTypes][10] = {};
    int countAfter = 0;
    model->GetJGType(typesAfter, countAfter);
    const bool typesChanged =
        countAfter != countBefore || std::memcmp(typesAfter, typesBefore, sizeof typesAfter) != 0;
    if (placed || typesChanged)
        model->SaveJGData2File();
    PrintLine(refusal.GetString());
    return 0;
}

int RunJGDel() {
    if (!CheckStrengtheningModel() || !EnsureModelConverted())
        return 0;
    qtGlobalData* model = Model();
    if (!model)
        return 0;
    PlaceStrengthening(-1, 0, 0);
    model->ResetWall2JGData();
    return model->SaveJGData2File() ? 1 : 0;
}

int RunJGReset() {
    if (!CheckStrengtheningModel())
        return 0;
    qtGlobalData* model = Model();
    if (!model)
        return 0;
    MasonryLocalResource resource;
    RegisterStrengtheningTemplates();
    CDlgJGReset dialog(QGetMainCWnd());
    if (dialog.DoModal() != IDOK)
        return 1;
    if (dialog.m_nRange == 1)
        model->ClearJGTypeOfWall();
    else
        model->ClearSWallSetOfWallOfFlr(model->GetCurrentFloorID(), 1, 0, 0, 0);
    model->ResetSWallSetData();
    const int saved = model->SaveUserSet2File() ? 1 : 0;
    model->Draw(1);
    return saved;
}

int RunJGCopy() {
    if (!CheckStrengtheningModel() || !EnsureModelConverted())
        return 0;
    qtGlobalData* model = Model();
    if (!model)
        return 0;
    const int storeys = model->GetFloorNum();
    if (storeys <= 1) {
        CString line;
        line.Format(L"当前模型共有%d层，没有目标层可复制。", storeys);
        PrintLine(line.GetString());
        return 1;
    }
    MasonryLocalResource resource;
    RegisterStrengtheningTemplates();
    CDlgJGCopy dialog(QGetMainCWnd());
    if (dialog.DoModal() == IDOK)
        PrintLine(L"加固布置的层间复制尚未提供，没有复制任何楼层的加固布置。");
    return 1;
}
