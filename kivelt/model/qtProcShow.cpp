#include "kivelt/qtProcShow.h"

#include <Ferrox.h>
#include <windows.h>

#include <cwchar>

int qtProcShow::m_bShowProc = 0;
int qtProcShow::m_nRange = 100;
int qtProcShow::m_nPos = 0;
int qtProcShow::m_nStep = 1;
DWORD qtProcShow::m_dwStart = 0;
CString qtProcShow::m_strSection;
int qtProcShow::m_nFeaRange = 100;

CString qtProcShow::ElapsedText() {
    // Unsigned difference: right across a wrap of the tick count.
    const DWORD elapsed = GetTickCount() - m_dwStart;
    CString text;
    text.Format(L"%.3f(s)", elapsed / 1000.0);
    return text;
}

void qtProcShow::ShowTime() {
    QProcessUI_SetTotalTime(ElapsedText());
    QUpdateProcessUI();
}

void qtProcShow::TotalStart() {
    m_bShowProc = 1;
    QStartProcessUI();
    m_dwStart = GetTickCount();
}

void qtProcShow::TotalEnd() {
    m_bShowProc = 0;
    m_strSection.Empty();
    QEndProcessUI();
}

void qtProcShow::ResetStartTime() { m_dwStart = GetTickCount(); }

void qtProcShow::Start(int n) {
    if (!m_bShowProc)
        return;
    m_nRange = n;
    m_nStep = 1;
    m_nPos = 0;
    QProcessUI_SetProcessBar(0, n, 1);
}

void qtProcShow::StartSection(int n, const wchar_t* stage, int stageIsLog, const wchar_t* log, int /*unused*/) {
    if (!m_bShowProc)
        return;
    Start(n);
    m_strSection = stage ? CString(stage) : CString();
    QProcessUI_SetPos(0);
    if (stageIsLog) {
        if (stage) {
            QProcessUI_AddLogStr(stage);
            QProcessUI_SetStageInfo(stage);
        }
    } else {
        if (log)
            QProcessUI_AddLogStr(log);
        if (stage)
            QProcessUI_SetStageInfo(stage);
    }
    ShowTime();
}

void qtProcShow::Step(const wchar_t* text) {
    if (!m_bShowProc)
        return;
    QProcessUI_StepIt();
    if (m_nPos > 0 || m_nPos <= m_nRange)
        QProcessUI_SetPos(m_nPos);
    else
        QProcessUI_StepIt();
    if (text) {
        CString line(text);
        line += L"...";
        QProcessUI_AddLogStr(line);
    }
    ShowTime();
    m_nPos += m_nStep;
}

void qtProcShow::End(const wchar_t* text) {
    if (!m_bShowProc)
        return;
    CString closing;
    if (text)
        closing = text;
    else if (!m_strSection.IsEmpty())
        closing = m_strSection + L"结束！";
    m_nPos = m_nRange;
    QProcessUI_SetPos(m_nRange);
    if (!closing.IsEmpty())
        QProcessUI_AddLogStr(closing);
    ShowTime();
}

void qtProcShow::ShowMsgProc(const wchar_t* time, const wchar_t* stage, const wchar_t* log, int pos, int reset) {
    if (!m_bShowProc)
        return;
    if (pos > 0 || pos <= m_nRange)
        QProcessUI_SetPos(pos);
    else if (reset)
        QProcessUI_SetPos(0);
    else
        QProcessUI_StepIt();
    if (log)
        QProcessUI_AddLogStr(log);
    if (stage)
        QProcessUI_SetStageInfo(stage);
    QProcessUI_SetTotalTime(time ? CString(time) : ElapsedText());
    QUpdateProcessUI();
}

int qtProcShow::ShowMsgProcForFEA(const wchar_t*, const wchar_t*, const wchar_t* msg, int) {
    if (msg && std::wcsstr(msg, L"数据检查"))
        Step(nullptr);
    return 0;
}
