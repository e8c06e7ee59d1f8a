// The developer dialog "测试强度" (4011): a table of masonry strengths for
// ranges of mortar and block grades, written to a text file.
#pragma once
#include <afxwin.h>

#include <vector>

enum : UINT { IDD_TEST_STRENGTH = 4011 };

// Registers the template of 4011 (once).
void RegisterStrengthTableTemplate();

class CDlgTestQD : public CDialog {
public:
    enum : UINT {
        IDC_QUALITY = 4008,   // hidden, not used by the table
        IDC_PATH = 4009,      // hidden, not used by the table
        IDC_MATERIAL = 4010,
        IDC_M_FROM = 4059,
        IDC_M_TO = 4060,
        IDC_MU_FROM = 4061,
        IDC_MU_TO = 4062,
        IDC_MIXED = 4063,     // 混合砂浆, mortar kind 0
        IDC_CEMENT = 4064,    // 水泥砂浆, mortar kind 1
        IDC_AREA = 4065,
    };

    explicit CDlgTestQD(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Reads the controls, asks for the text file and writes the table.
    void OnOK() override;

    double m_dMFrom = 2.5, m_dMTo = 20.0;
    double m_dMuFrom = 5.0, m_dMuTo = 30.0;
    int m_nMaterial = 0;  // combo index: codes 1, 2, 3, 17
    int m_nMortar = 0;    // 0 mixed, 1 cement
    double m_dArea = 5.0; // masonry area, m2
    int m_nQualityIndex = 0;
    CString m_strPath;

    // The grades of `grades` used for the range from..to: from the first above
    // from - 0.5 (the first when none is) to the last below to + 0.5 (the last
    // when none is).
    static std::vector<double> GradeRange(const std::vector<double>& grades, double from, double to);
    // The table's lines for the controls' values, with the project's
    // construction quality code (110201 A, 110202 B, 110203 C).
    std::vector<CString> TableLines(int qualityCode) const;
};

// "TestQD": the dialog, modal; 1 unless the model is missing.
int RunStrengthTable();
