// Ferrox: the host's progress window.
#pragma once

void QStartProcessUI();
void QEndProcessUI();
void QUpdateProcessUI();
void QProcessUI_SetProcessBar(int nMin, int nMax, int nStep);
void QProcessUI_SetPos(int nPos);
void QProcessUI_StepIt();
void QProcessUI_SetStageInfo(const wchar_t* text);
void QProcessUI_AddLogStr(const wchar_t* text);
void QProcessUI_SetTotalTime(const wchar_t* text);
