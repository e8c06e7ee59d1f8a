// The strength table of the developer command "TestQD".
#include "TolvekTestDialogs.h"
#include "TolvekDialogs.h"

#include <afxdlgs.h>
#include <kivelt/KiveltFun.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtProject.h>
#include <kivelt/qtStdioFileEx.h>
#include <ruvsmw.h>

#include "TolvekModule.h"
#include "qtPluginEntry.h"

namespace {

using tolvekdlg::Item;
using tolvekdlg::kShown;

// The material combo's index picks from this array and from kMaterialNames, so both must keep the
// order and length of the strings added in OnInitDialog. Index 3, for example, gives code 17, not
// 4.
const int kMaterialCodes[] = {1, 2, 3, 17};
const wchar_t* const kMaterialNames[] = {L"烧结砖", L"蒸压砖", L"空心砌块", L"混凝土砖"};
// Both grade lists must stay in ascending order, because GradeRange scans them from each end and
// stops at the first grade that fits.
const std::vector<double> kMortarGrades = {0.0, 2.5, 5.0, 7.5, 10.0, 15.0, 20.0};
const std::vector<double> kBlockGrades = {5.0, 7.5, 10.0, 15.0, 20.0, 25.0, 30.0};

const wchar_t* QualityLetter(int code) {
    switch (code) {
    case 110201: return L"A";
    case 110202: return L"B";
    case 110203: return L"C";
    default: return L"";
    }
}

}  // namespace

void RegisterStrengthTableTemplate() {
    if (AfxFindDialogTemplate(IDD_TEST_STRENGTH))
        return;
    using K = AfxControlKind;
    using D = CDlgTestQD;
    AfxDialogTemplate t;
    t.id = IDD_TEST_STRENGTH;
    t.caption = L"测试强度";
    t.size = CSize(300, 230);
    t.items.push_back(Item(0, K::Static, L"砂浆强度 M", WS_VISIBLE, {10, 10, 90, 30}));
    t.items.push_back(Item(D::IDC_M_FROM, K::Edit, L"", kShown, {95, 10, 150, 30}));
    t.items.push_back(Item(D::IDC_M_TO, K::Edit, L"", kShown, {160, 10, 215, 30}));
    t.items.push_back(Item(0, K::Static, L"块体强度 Mu", WS_VISIBLE, {10, 35, 90, 55}));
    t.items.push_back(Item(D::IDC_MU_FROM, K::Edit, L"", kShown, {95, 35, 150, 55}));
    t.items.push_back(Item(D::IDC_MU_TO, K::Edit, L"", kShown, {160, 35, 215, 55}));
    t.items.push_back(Item(0, K::Static, L"材料类型", WS_VISIBLE, {10, 60, 90, 80}));
    t.items.push_back(Item(D::IDC_MATERIAL, K::ComboBox, L"", kShown, {95, 60, 215, 80}));
    // WS_GROUP opens the radio group and the next WS_GROUP, on the area label, closes it.
    // DDX_Radio counts inside that span, so the order of the two buttons gives m_nMortar its
    // values 0 and 1.
    t.items.push_back(Item(D::IDC_MIXED, K::RadioButton, L"混合砂浆", kShown | WS_GROUP, {10, 85, 100, 105}));
    t.items.push_back(Item(D::IDC_CEMENT, K::RadioButton, L"水泥砂浆", kShown, {105, 85, 195, 105}));
    t.items.push_back(Item(0, K::Static, L"砌体面积(m2)", WS_VISIBLE | WS_GROUP, {10, 110, 90, 130}));
    t.items.push_back(Item(D::IDC_AREA, K::Edit, L"", kShown, {95, 110, 150, 130}));
    // This combo and the path edit lack WS_VISIBLE, yet they have to exist because DoDataExchange
    // exchanges data with both.
    t.items.push_back(Item(D::IDC_QUALITY, K::ComboBox, L"", WS_TABSTOP, {95, 135, 150, 155}));
    t.items.push_back(Item(D::IDC_PATH, K::Edit, L"", WS_TABSTOP, {95, 160, 280, 180}));
    t.items.push_back(Item(IDOK, K::PushButton, L"确定", kShown | WS_GROUP, {80, 195, 140, 220}));
    t.items.push_back(Item(IDCANCEL, K::PushButton, L"取消", kShown, {160, 195, 220, 220}));
    AfxRegisterDialogTemplate(t);
}

CDlgTestQD::CDlgTestQD(CWnd* parent) : CDialog(IDD_TEST_STRENGTH, parent) {}

BOOL CDlgTestQD::OnInitDialog() {
    // Both combos are filled before the base call, since CDialog::OnInitDialog transfers the
    // members to the controls and DDX_CBIndex can select an index only once the strings are there.
    if (auto* material = dynamic_cast<CComboBox*>(GetDlgItem(IDC_MATERIAL))) {
        for (const wchar_t* text : {L"1: 烧结砖", L"2: 蒸压砖", L"3: 空心砌块", L"17:混凝土砖"})
            material->AddString(text);
    }
    if (auto* quality = dynamic_cast<CComboBox*>(GetDlgItem(IDC_QUALITY))) {
        for (const wchar_t* text : {L"A级", L"B级", L"C级"})
            quality->AddString(text);
    }
    return CDialog::OnInitDialog();
}

void CDlgTestQD::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_M_FROM, m_dMFrom);
    DDX_Text(pDX, IDC_M_TO, m_dMTo);
    DDX_Text(pDX, IDC_MU_FROM, m_dMuFrom);
    DDX_Text(pDX, IDC_MU_TO, m_dMuTo);
    DDX_CBIndex(pDX, IDC_MATERIAL, m_nMaterial);
    DDX_Radio(pDX, IDC_MIXED, m_nMortar);
    DDX_Text(pDX, IDC_AREA, m_dArea);
    DDX_CBIndex(pDX, IDC_QUALITY, m_nQualityIndex);
    DDX_Text(pDX, IDC_PATH, m_strPath);
}

std::vector<double> CDlgTestQD::GradeRange(const std::vector<double>& grades, double from, double to) {
    if (grades.empty())
        return {};
    // The half-unit margin lets a typed value slightly off a grade still match it. With mortar
    // grades and 6 to 9, the limits 5.5 and 9.5 leave just 7.5. A from of 25 finds nothing above
    // 24.5, so the range starts again at index 0.
    size_t first = 0;
    while (first < grades.size() && !(grades[first] > from - 0.5))
        ++first;
    if (first == grades.size())
        first = 0;
    // While scanning, last is one past the candidate; afterwards it becomes an index, or the final
    // index when no grade lies below the limit.
    size_t last = grades.size();
    while (last > 0 && !(grades[last - 1] < to + 0.5))
        --last;
    last = last == 0 ? grades.size() - 1 : last - 1;
    // The limits can fall between two grades: for mortar 8 to 9, the first above 7.5 is 10 and the
    // last below 9.5 is 7.5, so the result is empty.
    if (last < first)
        return {};
    return std::vector<double>(grades.begin() + static_cast<std::ptrdiff_t>(first),
                               grades.begin() + static_cast<std::ptrdiff_t>(last) + 1);
}

std::vector<CString> CDlgTestQD::TableLines(int qualityCode) const {
    std::vector<CString> lines;
    lines.push_back(CString(L'=', 77) + L"\n");
    lines.push_back(L"    材料    施工 水泥砂浆  M     Mu    抗压       弹模          剪模        抗剪\n");
    // An index outside 0 to 3, such as the -1 of a combo with no selection, falls back to the
    // first material.
    const int index = m_nMaterial >= 0 && m_nMaterial < 4 ? m_nMaterial : 0;
    const int material = kMaterialCodes[index];
    CString label;
    label.Format(L"%10s  %4s  %4d", kMaterialNames[index], QualityLetter(qualityCode), m_nMortar);
    // Scaled once here from m2, as both KiveltFun calls below that take an area use the same
    // value.
    const double area = m_dArea * KiveltFun::kUnitK2;
    for (const double M : GradeRange(kMortarGrades, m_dMFrom, m_dMTo)) {
        for (const double Mu : GradeRange(kBlockGrades, m_dMuFrom, m_dMuTo)) {
            double f = 0.0, E = 0.0, G = 0.0;
            KiveltFun::GetMasonryStrength(static_cast<float>(Mu), static_cast<float>(M), m_nMortar, material, &f, &E,
                                          &G);
            // The factor gamaA is applied to f alone when the line is printed; E, G and fv go out
            // as they were returned.
            const double gamaA = KiveltFun::GetGamaAOfWallStrength(M, m_nMortar, qualityCode, 1, area);
            const double fv = KiveltFun::GetFvOfQT(M, material, m_nMortar, qualityCode, m_nMortar, area);
            CString line;
            line.Format(L"%22s  %5.1f  %5.1f  %6.2f, %10.2f, %10.2f, %10.2f\n", label.GetString(), M, Mu, f * gamaA,
                        E, G, fv);
            lines.push_back(line);
        }
        // Closes the block of one mortar grade, so the table reads as groups of block grades.
        lines.push_back(L"\n");
    }
    return lines;
}

void CDlgTestQD::OnOK() {
    // Text that cannot be converted makes UpdateData fail, and the dialog then stays open for
    // correction.
    if (!UpdateData(TRUE))
        return;
    CFileDialog save(FALSE, L"txt", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     L"txt files (*.txt)|*.txt|all files (*.*)|*.*||");
    // Cancelling the file choice leaves the dialog open too, with the entered values kept.
    if (save.DoModal() != IDOK || save.GetPathName().IsEmpty()) {
        PrintLine(L"未选择文件路径, 无法输出结果。");
        return;
    }
    const CString path = save.GetPathName();
    qtGlobalData* model = Model();
    const int quality = model ? model->GetProject().GetConstructQuality() : 110202;
    qtStdioFileEx file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeText)) {
        PrintLine(L"文件打开出错。");
        return;
    }
    try {
        for (const CString& line : TableLines(quality))
            file.WriteString(line);
        // The file is closed before ShellExecuteW below, so the buffered text is written out when
        // the viewer opens it.
        file.Close();
    } catch (const std::exception&) {
        file.Abort();
        PrintLine(L"文件打开出错。");
        return;
    }
    ShellExecuteW(nullptr, L"open", path.GetString(), nullptr, nullptr, SW_SHOWNORMAL);
    EndDialog(IDOK);
}

int RunStrengthTable() {
    if (!Model())
        return 0;
    // Declared ahead of the dialog so that it is in force during registration and DoModal, and is
    // destroyed after the dialog.
    MasonryLocalResource resource;
    RegisterStrengthTableTemplate();
    CDlgTestQD dialog(QGetMainCWnd());
    // The dialog's result is not looked at, so a cancelled dialog also returns 1.
    dialog.DoModal();
    return 1;
}
