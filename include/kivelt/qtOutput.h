// Numbered debug output channels (file "qtout.txt" in the project folder). The
// channels open files only while the global model object's test switch is set,
// and discard what they are given.
#pragma once
#include <afx.h>
#include <GoxGeo.h>
#include <utility>
#include <vector>

#include "qtStdioFileEx.h"

class qtOutput {
public:
    qtOutput() = default;
    qtOutput(const qtOutput&) = delete;
    qtOutput& operator=(const qtOutput&) = delete;
    virtual ~qtOutput();

    static void InitInstance();  // Reset() on the global instance
    static void ExitInstance();  // DelFiles() on the global instance

    // Closes every channel, then makes channel 0 on "qtout.txt" in the project folder.
    void Reset();
    // Closes every channel and empties the lists.
    void DelFiles();
    void SetWorkPath(const CString& folder);

    int OpenFile(int ch, int create);
    int OpenFile(int ch, const CString& name, int create);
    int OpenAllFile(int create);
    int CloseFile(int ch);
    int CloseAllFile();
    void SetBOutput(int ch, int on);

    int GetChannelCount() const { return static_cast<int>(m_vOpen.size()); }
    bool IsOpen(int ch) const;
    CString GetFileName(int ch) const;

    void Output(int ch, const CString& text);
    void Output(int ch, const CString& text, const gePoint2d& pt);
    void Output(int ch, const CString& text, const geVector2d& v);
    void Output(int ch, const CString& text, int n);
    void Output(int ch, const CString& text, int* n);
    template <class... Args>
    void FOutput(int ch, const wchar_t* format, Args&&... args) {
        CheckChannel(ch);
        // Formatted, as the channel would write it, and dropped.
        CString text;
        text.Format(format, std::forward<Args>(args)...);
    }

    // The message box of a debug file that cannot be opened.
    static void ShowOpenFailure(const CString& fileName);

    static qtOutput gQTOutput;

private:
    void CheckChannel(int ch) const;
    void CloseChannel(int ch);

    CString m_str;
    CArray<qtStdioFileEx*> m_files;
    std::vector<int> m_vOpen;
    std::vector<int> m_vOutput;
    CStringArray m_names;
};

qtOutput* qtQTOutput();
