// One temporary output file for tracing.
#pragma once
#include <afx.h>

#include "qtStdioFileEx.h"

class qtTempOutput {
public:
    qtTempOutput() = default;
    qtTempOutput(const qtTempOutput&) = delete;
    qtTempOutput& operator=(const qtTempOutput&) = delete;
    virtual ~qtTempOutput();

    int OpenFile(const CString& name);
    int OpenFile();
    void Output(const CString& text);
    void Output(int n);
    void OutputEnd();
    int IsOutput() const { return m_nOutput; }
    void SetBOutput(int on) { m_nOutput = on; }
    bool IsOpen() const { return m_nOpen != 0; }

    static qtTempOutput gTOutput;

private:
    int m_nOpen = 0;
    CString m_strName;
    qtStdioFileEx m_file;
    int m_nOutput = 1;
};

qtTempOutput* ScTOutput();
