// Strengthening of walls in a strengthening model: the types dialog (4012),
// the reset dialog (4016), the storey copy dialog (4017) and the commands
// that place, remove, reset and copy strengthening types.
#pragma once
#include <afxcmn.h>
#include <afxwin.h>
#include <RUVGridView.h>

#include <vector>

enum : UINT {
    IDD_JG_TYPE = 4012,
    IDD_JG_RESET = 4016,
    IDD_JG_COPY = 4017,
};

// Registers the three templates (once; later calls do nothing).
void RegisterStrengtheningTemplates();

// The module's table of strengthening types, ten ints a record in the
// layout of qtGlobalData::GetJGType / SetJGType, with the current record
// and the placement side chosen last (0 one face, 1 both faces).
struct JGTypeTable {
    static constexpr int kMaxTypes = 20;
    int rows[kMaxTypes][10] = {};
    int count = 0;
    int current = 0;
    int bothSides = 0;
};
JGTypeTable& StrengtheningTypeTable();

// "面层加固参数定义": defines strengthening types and asks for one to be placed.
class CDlgJGType : public CDialog {
public:
    enum : UINT {
        IDC_LIST = 1026,
        IDC_METHOD = 1057,
        IDC_MATERIAL = 1027,
        IDC_V_CLASS = 1028,
        IDC_H_CLASS = 1029,
        IDC_H_DIA = 1011,
        IDC_H_SPACE = 1015,
        IDC_V_DIA = 1024,
        IDC_V_SPACE = 1009,
        IDC_THICK = 1013,
        IDC_WEIGHT = 1086,
        IDC_ONE_FACE = 4068,
        IDC_BOTH_FACES = 4069,
        IDC_NEW = 1031,
        IDC_CHANGE = 1019,
        IDC_DELETE = 1020,
        IDC_PLACE = 1021,
        IDC_BAR_GROUP = 1124,
        IDC_V_DIA_LABEL = 1125,
        IDC_V_SPACE_LABEL = 1126,
        IDC_MATERIAL_LABEL = 1121,
        IDC_H_DIA_LABEL = 1122,
        IDC_H_SPACE_LABEL = 1123,
        IDC_V_CLASS_LABEL = 1127,
        IDC_H_CLASS_LABEL = 1128,
    };

    explicit CDlgJGType(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;

    void OnMethodChange();
    void OnNew();
    void OnChange();
    void OnDelete();
    void OnPlace();
    void OnListKey(NMHDR* header, LRESULT* result);
    void OnListSelect(NMHDR* header, LRESULT* result);

    CListCtrl m_list;
    int m_nMethod = 2;
    int m_nMaterial = 1;
    int m_nVClass = 0;
    int m_nHClass = 0;
    int m_nHDia = 6;
    int m_nHSpace = 200;
    float m_fVDia = 8.0f;
    int m_nVSpace = 150;
    int m_nThick = 80;
    float m_fWeight = 25.0f;
    int m_nSide = 0;
    int m_bPlace = 0;  // set by "布置"

    // What was refused while a script ran ("新建" or "修改" with a value
    // the bounds or the construction rules refuse, or a text that is no
    // number) and what was not done, as one command-window line
    // ("面层厚度(mm)应在1～300之间（输入为100000），加固类型未加入；…"); empty
    // when nothing was. The dialog then closes (Cancel) without taking the
    // script's later inputs: a script cannot correct the value as the user
    // would.
    const CString& Refusal() const { return m_strRefusal; }

private:
    void SetMethodDefaults(int method);
    void ShowMethodControls(int method);
    void ShowRecord(int index);
    void ReadRecord(int rec[10]) const;
    int SelectedRow() const;
    void SelectRow(int row);
    void FillList();
    void HandToModel();
    // The construction rules of a record, 1 when it may be stored; change
    // selects the rules of "修改". The bars of the steel mesh and the slab
    // wall: 6 mm or more at 300 mm or closer, vertical and horizontal.
    int CheckRecord(const int rec[10], int change);
    // The fields the method shows against their bounds (qtInputBounds), as
    // typed; 1 when all hold, else 0 after a message naming the first field
    // outside and its range.
    int CheckBounds();
    int Tell(const wchar_t* text, const wchar_t* caption = L"", UINT type = MB_OK);
    // After a refusal said by Tell (or by the reading of an edit, `why`)
    // of what is then not done (`notDone`): while a script runs, keeps it
    // as the dialog's Refusal and closes the dialog; the user at the
    // dialog corrects the value instead.
    void EndIfScripted(const wchar_t* notDone, const wchar_t* why = nullptr);

    CString m_strTold;  // the text of the last Tell
    CString m_strRefusal;

    DECLARE_MESSAGE_MAP()
};

// "重新布置加固信息": the current storey (0) or the whole building (1).
class CDlgJGReset : public CDialog {
public:
    enum : UINT { IDC_CURRENT = 1111, IDC_ALL = 1070, IDC_WARNING = 1112 };
    explicit CDlgJGReset(CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* pDX) override;
    int m_nRange = 0;
};

// "加固布置层间复制": target storeys for the layout of storey 1.
class CDlgJGCopy : public CDialog {
public:
    enum : UINT {
        IDC_GRID = 3,
        IDC_ALL_COPY = 1070,
        IDC_PART_COPY = 1069,
        IDC_COUNT_TEXT = 1051,
        IDC_CURRENT_TEXT = 1058,
        IDC_CHECK_ALL = 4086,
        IDC_INVERT = 4087,
        IDC_CLEAR = 4088,
    };
    explicit CDlgJGCopy(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCheckAll();
    void OnInvert();
    void OnClear();

    RUVGridView m_grid;
    int m_nMode = 0;
    int m_nSource = 0;
    int m_nFloorNum = 0;
    std::vector<int> m_vCandidates;
    std::vector<int> m_vChosen;

private:
    void SetAllBoxes(int how);  // 1 check, 0 clear, -1 invert
    DECLARE_MESSAGE_MAP()
};

// The bodies of the commands "JGSet", "JGDel", "JGReset" and "JGCopy".
int RunJGSet();
int RunJGDel();
int RunJGReset();
int RunJGCopy();
// Interactive placement of a type (an id of no type removes it) on small
// walls picked on the plan; the pick's code that ended it.
int PlaceStrengthening(int typeId, int bothSides, int);
