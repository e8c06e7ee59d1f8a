// Exceptions and their messages.

#include <afxexc.h>
#include <win/standin.h>

#include <algorithm>
#include <cstring>
#include <cwchar>

// Builds the texts of exceptions and translates Windows error codes into file exception causes.
// Callers get the text through GetErrorMessage, which fills a wide buffer, or what(), which
// returns UTF-8; both start from Message(), which the archive, file and invalid-argument classes
// define for themselves. For file errors, OsErrorToException picks the cause and ThrowOsError
// throws it together with the original code. The base Serialize at the top stores and loads
// nothing.
void CObject::Serialize(CArchive& /*ar*/) {}

// The help context is zeroed even when the call then returns FALSE for a missing or zero-sized
// buffer. A shortened text still counts as success.
BOOL CException::GetErrorMessage(LPWSTR buf, UINT maxChars, UINT* helpContext) const {
    if (helpContext)
        *helpContext = 0;
    if (!buf || maxChars == 0)
        return FALSE;
    const CString text = Message();
    // One place is reserved for the terminator: with maxChars 10, the default text is cut to the 9
    // characters "An unknow" and the zero goes to index 9.
    const size_t n = std::min(static_cast<size_t>(text.GetLength()), static_cast<size_t>(maxChars) - 1);
    std::wmemcpy(buf, text.GetString(), n);
    buf[n] = L'\0';
    return text.IsEmpty() ? FALSE : TRUE;
}

const char* CException::what() const noexcept {
    const CString text = Message();
    // The converted text is kept in the object because the returned pointer must outlive this
    // call. Another call to what() on the same object rewrites it, so the earlier pointer should
    // not be held across calls.
    m_what = win::ToAnsi(std::wstring_view(text.GetString(), static_cast<size_t>(text.GetLength())), CP_UTF8);
    return m_what.c_str();
}

CString CException::Message() const { return CString(L"An unknown error occurred."); }

namespace {

// Adds the file in brackets, as in "The disk is full. (a.txt)"; without a file name the sentence
// stays bare.
CString Named(const wchar_t* what, const CString& file) {
    CString text(what);
    if (!file.IsEmpty()) {
        text += L" (";
        text += file;
        text += L")";
    }
    return text;
}

}  // namespace

// ---------------------------------------------------------------- CArchiveException

CArchiveException::CArchiveException(int cause, LPCWSTR fileName) : m_cause(cause), m_strFileName(fileName) {}

CString CArchiveException::Message() const {
    const wchar_t* what;
    switch (m_cause) {
        case none: what = L"No error occurred in the archive."; break;
        case readOnly: what = L"Tried to store into an archive opened for loading."; break;
        case endOfFile: what = L"Reached the end of the file while reading an object."; break;
        case writeOnly: what = L"Tried to load from an archive opened for storing."; break;
        case badIndex: what = L"The file format is invalid."; break;
        case badClass: what = L"Tried to read an object into an object of the wrong type."; break;
        case badSchema: what = L"Tried to read an object with a different version of the class."; break;
        // Causes without a sentence of their own end here, which also guarantees that the pointer
        // is set before it is used.
        default: what = L"An error occurred in the archive."; break;
    }
    return Named(what, m_strFileName);
}

// ---------------------------------------------------------------- CFileException

CFileException::CFileException(int cause, LONG osError, LPCWSTR fileName)
    : m_cause(cause), m_lOsError(osError), m_strFileName(fileName) {}

// Several system errors share one cause, so the mapping cannot be reversed; code that needs the
// exact error must read m_lOsError.
int CFileException::OsErrorToException(LONG osError) {
    switch (static_cast<DWORD>(osError)) {
        case ERROR_SUCCESS: return none;
        case ERROR_FILE_NOT_FOUND: return fileNotFound;
        case ERROR_PATH_NOT_FOUND: case ERROR_INVALID_NAME: case ERROR_FILENAME_EXCED_RANGE: return badPath;
        case ERROR_TOO_MANY_OPEN_FILES: return tooManyOpenFiles;
        // A file that already exists or has the wrong type is also reported as denied access.
        case ERROR_ACCESS_DENIED: case ERROR_FILE_EXISTS: case ERROR_ALREADY_EXISTS: case ERROR_BAD_FILE_TYPE:
            return accessDenied;
        case ERROR_INVALID_HANDLE: return invalidFile;
        case ERROR_DIR_NOT_EMPTY: return removeCurrentDir;
        case ERROR_SEEK: case ERROR_NEGATIVE_SEEK: return badSeek;
        case ERROR_IO_DEVICE: case ERROR_GEN_FAILURE: return hardIO;
        case ERROR_SHARING_VIOLATION: return sharingViolation;
        case ERROR_LOCK_VIOLATION: return lockViolation;
        case ERROR_DISK_FULL: case ERROR_HANDLE_DISK_FULL: return diskFull;
        case ERROR_HANDLE_EOF: return endOfFile;
        default: return genericException;
    }
}

// Does not return. The cause is derived from the code, and the code itself travels along in the
// exception.
void CFileException::ThrowOsError(LONG osError, LPCWSTR fileName) {
    throw CFileException(OsErrorToException(osError), osError, fileName);
}

CString CFileException::Message() const {
    const wchar_t* what;
    switch (m_cause) {
        case none: what = L"No error occurred."; break;
        case fileNotFound: what = L"The file could not be found."; break;
        case badPath: what = L"All or part of the path is invalid."; break;
        case tooManyOpenFiles: what = L"Too many files are open."; break;
        case accessDenied: what = L"Access to the file was denied."; break;
        case invalidFile: what = L"An invalid file handle was used."; break;
        case removeCurrentDir: what = L"The folder cannot be removed."; break;
        case directoryFull: what = L"The folder is full."; break;
        case badSeek: what = L"An error occurred while setting the file position."; break;
        case hardIO: what = L"A hardware error occurred."; break;
        case sharingViolation: what = L"The file is in use by another open."; break;
        case lockViolation: what = L"The file is locked."; break;
        case diskFull: what = L"The disk is full."; break;
        case endOfFile: what = L"The end of the file was reached."; break;
        // Also serves genericException, the cause OsErrorToException gives to codes it does not
        // list.
        default: what = L"An unspecified error occurred with the file."; break;
    }
    return Named(what, m_strFileName);
}

// ---------------------------------------------------------------- CInvalidArgException

CString CInvalidArgException::Message() const
{
    // A detail text replaces the general sentence instead of being added to it.
    return m_detail.IsEmpty() ? CString(L"An invalid argument was encountered.") : m_detail;
}
