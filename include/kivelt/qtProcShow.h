// The progress display of long runs over the host's progress window. Outside a
// run (between TotalEnd and the next TotalStart) every operation does nothing,
// so the calculation code calls it unconditionally.
#pragma once
#include <afx.h>

class qtProcShow {
public:
    virtual ~qtProcShow() = default;

    static void TotalStart();
    static void TotalEnd();
    static void ResetStartTime();
    static void StartSection(int n, const wchar_t* stage, int stageIsLog, const wchar_t* log, int unused = 0);
    static void Step(const wchar_t* text = nullptr);
    static void End(const wchar_t* text = nullptr);
    static void ShowMsgProc(const wchar_t* time, const wchar_t* stage, const wchar_t* log, int pos, int reset);
    static void SetFeaRange(int n) { m_nFeaRange = n; }
    // Progress callback handed to the finite-element library.
    static int ShowMsgProcForFEA(const wchar_t* a, const wchar_t* b, const wchar_t* msg, int n);

    static int m_bShowProc;
    static int m_nRange;
    static int m_nPos;
    static int m_nStep;
    static DWORD m_dwStart;
    static CString m_strSection;
    static int m_nFeaRange;

protected:
    static void Start(int n);

private:
    static CString ElapsedText();
    static void ShowTime();
};
