#include "kivelt/qtTempOutput.h"

#include "kivelt/qtOutput.h"

qtTempOutput qtTempOutput::gTOutput;

qtTempOutput* ScTOutput() { return &qtTempOutput::gTOutput; }

qtTempOutput::~qtTempOutput() {
    if (m_nOpen)
        m_file.Close();
}

int qtTempOutput::OpenFile(const CString& name) {
    m_strName = name;
    return OpenFile();
}

int qtTempOutput::OpenFile() {
    if (m_nOpen) {
        m_file.Close();
        m_nOpen = 0;
    }
    constexpr UINT flags = CFile::typeText | CFile::modeCreate | CFile::shareExclusive | CFile::modeReadWrite;
    if (!m_file.Open(m_strName, flags)) {
        qtOutput::ShowOpenFailure(m_strName);
        return 0;
    }
    m_nOpen = 1;
    return 1;
}

void qtTempOutput::Output(const CString& text) {
    if (!m_nOutput || !m_nOpen)
        return;
    m_file.SeekToEnd();
    m_file.WriteString(text);
}

void qtTempOutput::Output(int n) {
    CString text;
    text.Format(L" %d, ", n);
    Output(text);
}

void qtTempOutput::OutputEnd() { Output(CString(L"\n")); }
