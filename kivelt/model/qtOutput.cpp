#include "kivelt/qtOutput.h"

#include <windows.h>

#include "../output/qtReportText.h"
#include "kivelt/qtGlobalData.h"

namespace {

constexpr UINT kOpenCreate = CFile::typeText | CFile::modeCreate | CFile::shareExclusive | CFile::modeReadWrite;
constexpr UINT kOpenExisting = CFile::typeText | CFile::shareExclusive | CFile::modeReadWrite;
const wchar_t* const kFileName = L"qtout.txt";

}  // namespace

qtOutput qtOutput::gQTOutput;

qtOutput* qtQTOutput() { return &qtOutput::gQTOutput; }

qtOutput::~qtOutput() { DelFiles(); }

void qtOutput::ShowOpenFailure(const CString& fileName) {
    MessageBoxW(nullptr, qtreport::UnopenedMessage(fileName), L"", MB_OK);
}

void qtOutput::InitInstance() { gQTOutput.Reset(); }

void qtOutput::ExitInstance() { gQTOutput.DelFiles(); }

void qtOutput::CheckChannel(int ch) const {
    if (ch < 0 || ch >= GetChannelCount())
        throw CInvalidArgException();
}

bool qtOutput::IsOpen(int ch) const {
    CheckChannel(ch);
    return m_vOpen[static_cast<size_t>(ch)] != 0;
}

CString qtOutput::GetFileName(int ch) const {
    CheckChannel(ch);
    return m_names[ch];
}

void qtOutput::CloseChannel(int ch) {
    const size_t i = static_cast<size_t>(ch);
    if (m_vOpen[i] && m_files[ch])
        m_files[ch]->Close();
    m_vOpen[i] = 0;
}

void qtOutput::DelFiles() {
    for (int ch = 0; ch < GetChannelCount(); ++ch) {
        CloseChannel(ch);
        delete m_files[ch];
    }
    m_files.RemoveAll();
    m_vOpen.clear();
    m_vOutput.clear();
    m_names.RemoveAll();
}

void qtOutput::Reset() {
    DelFiles();
    // In the project folder (which ends in a backslash); before a project is
    // known, the current folder.
    const qtGlobalData* global = qtGlobalData::Global();
    const CString folder = global ? global->GetConstProject().GetProjectPath() : CString();
    m_files.Add(new qtStdioFileEx());
    m_vOpen.push_back(0);
    m_vOutput.push_back(0);
    m_names.Add(folder + kFileName);
}

void qtOutput::SetWorkPath(const CString& folder) {
    CheckChannel(0);
    m_names[0] = folder + kFileName;
}

int qtOutput::OpenFile(int ch, int create) {
    // With the test switch off nothing is opened, whatever the channel.
    if (!qtGlobalData::GetTestPara(1))
        return 0;
    CheckChannel(ch);
    CloseChannel(ch);
    const size_t i = static_cast<size_t>(ch);
    if (!m_files[ch]->Open(m_names[ch], create ? kOpenCreate : kOpenExisting)) {
        ShowOpenFailure(m_names[ch]);
        m_vOpen[i] = 0;
        return 0;
    }
    m_vOpen[i] = 1;
    m_vOutput[i] = 1;
    return 1;
}

int qtOutput::OpenFile(int ch, const CString& name, int create) {
    if (!qtGlobalData::GetTestPara(1)) {
        if (ch >= 0 && ch < GetChannelCount())
            m_names[ch] = name;
        return 0;
    }
    CheckChannel(ch);
    m_names[ch] = name;
    return OpenFile(ch, create);
}

int qtOutput::OpenAllFile(int create) {
    if (!qtGlobalData::GetTestPara(1) || GetChannelCount() == 0)
        return 0;
    return OpenFile(0, create);
}

int qtOutput::CloseFile(int ch) {
    CheckChannel(ch);
    CloseChannel(ch);
    return 1;
}

int qtOutput::CloseAllFile() {
    if (GetChannelCount() == 0)
        return 0;
    return CloseFile(0);
}

void qtOutput::SetBOutput(int ch, int on) {
    CheckChannel(ch);
    m_vOutput[static_cast<size_t>(ch)] = on;
}

// The channels keep no trace text.
void qtOutput::Output(int ch, const CString&) { CheckChannel(ch); }
void qtOutput::Output(int ch, const CString&, const gePoint2d&) { CheckChannel(ch); }
void qtOutput::Output(int ch, const CString&, const geVector2d&) { CheckChannel(ch); }
void qtOutput::Output(int ch, const CString&, int) { CheckChannel(ch); }
void qtOutput::Output(int ch, const CString&, int*) { CheckChannel(ch); }
