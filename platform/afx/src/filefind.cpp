// CFileFind over std::filesystem. The matches are collected at FindFile and
// handed out in name order.

#include <afxfile.h>
#include <win/standin.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "text.h"

namespace fs = std::filesystem;

namespace {

// Takes a snapshot of one entry or of all wildcard matches in a folder, then walks it with a
// cursor, so later changes on disk do not alter the walk. FindFile fills m_root and m_entries and
// leaves m_current before the first entry. FindNextFile must therefore run once before the
// getters, which go through Current, have an entry to describe; until then they give empty
// strings, zero or FALSE.
bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// The folder as the system names it: absolute, backslashes, no trailing one
// (except for the root itself).
std::wstring RootOf(const fs::path& folder) {
    std::error_code ec;
    fs::path abs = fs::absolute(folder.empty() ? fs::path(".") : folder, ec);
    if (ec)
        abs = folder;
    std::wstring root = win::FromFsPath(abs.lexically_normal());
    while (root.size() > 1 && IsSeparator(root.back()))
        root.pop_back();
    return root;
}

}  // namespace

void CFileFind::Close() {
    m_root.clear();
    m_entries.clear();
    m_current = -1;
}

BOOL CFileFind::FindFile(LPCWSTR name, DWORD /*unused*/) {
    Close();
    std::wstring pattern = (name && *name) ? name : L"*.*";
    std::error_code ec;

    if (IsSeparator(pattern.back())) {
        // "folder\": the folder itself, when it exists.
        while (pattern.size() > 1 && IsSeparator(pattern.back()))
            pattern.pop_back();
        const fs::path folder = win::ToFsPath(pattern);
        if (!fs::is_directory(folder, ec))
            return FALSE;
        const std::wstring full = RootOf(folder);
        const size_t cut = full.find_last_of(L"\\/");
        Entry e;
        e.directory = true;
        // A name without a separator, or a root of one character, has no parent to split off. Root
        // and name then hold the same string, which GetFilePath recognises.
        if (cut == std::wstring::npos || full.size() == 1) {
            m_root = full;
            e.name = full;
        } else {
            // A separator in first place is itself the parent: "\data" gives the root "\" and the
            // name "data", where cutting at 0 would leave the root empty.
            m_root = cut == 0 ? full.substr(0, 1) : full.substr(0, cut);
            e.name = full.substr(cut + 1);
        }
        m_entries.push_back(std::move(e));
        return TRUE;
    }

    const size_t cut = pattern.find_last_of(L"\\/");
    // "logs\*.txt" splits into the folder "logs" and the mask "*.txt", and "\*.txt" into "\" and
    // "*.txt". Without a separator the folder stays empty, which both RootOf and the listing below
    // read as ".".
    const std::wstring folderPart = cut == std::wstring::npos ? L"" : (cut == 0 ? pattern.substr(0, 1) : pattern.substr(0, cut));
    std::wstring mask = cut == std::wstring::npos ? pattern : pattern.substr(cut + 1);
    const fs::path folder = win::ToFsPath(folderPart);
    m_root = RootOf(folder);

    if (mask.find_first_of(L"*?") == std::wstring::npos) {
        // No wildcard: the one entry of that name, if it exists.
        const fs::path p = folder / win::ToFsPath(mask);
        // status follows symbolic links, so a link whose target is gone counts as not found.
        const auto st = fs::status(p, ec);
        if (ec || !fs::exists(st))
            return FALSE;
        Entry e;
        e.name = mask;
        e.directory = fs::is_directory(st);
        if (!e.directory) {
            const auto size = fs::file_size(p, ec);
            e.size = ec ? 0 : static_cast<ULONGLONG>(size);
        }
        m_entries.push_back(std::move(e));
        return TRUE;
    }

    // "*.*" matches every name, with or without a dot.
    if (mask == L"*.*")
        mask = L"*";
    const fs::path listed = folder.empty() ? fs::path(".") : folder;
    if (!fs::is_directory(listed, ec))
        return FALSE;
    // directory_iterator leaves out the two dot entries, so they are added here when the mask
    // matches them.
    for (const wchar_t* dots : {L".", L".."}) {
        if (afxtext::WildcardMatch(mask, dots)) {
            Entry e;
            e.name = dots;
            e.directory = true;
            m_entries.push_back(std::move(e));
        }
    }
    // The error_code forms do not throw for a file system error: one part-way through ends the
    // loop and keeps the entries gathered so far.
    for (fs::directory_iterator it(listed, fs::directory_options::skip_permission_denied, ec), last; !ec && it != last;
         it.increment(ec)) {
        const std::wstring entryName = win::FromFsPath(it->path().filename());
        if (!afxtext::WildcardMatch(mask, entryName))
            continue;
        Entry e;
        e.name = entryName;
        // A separate code, because the loop stops on ec: an entry whose type or size cannot be
        // read is still listed, with size 0 if it is the size that fails.
        std::error_code ec2;
        e.directory = it->is_directory(ec2);
        if (!e.directory) {
            const auto size = it->file_size(ec2);
            e.size = ec2 ? 0 : static_cast<ULONGLONG>(size);
        }
        m_entries.push_back(std::move(e));
    }
    std::sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
        const int c = afxtext::CompareNoCase(a.name, b.name);
        // Names that differ only in case are ordered by exact comparison, so the result does not
        // depend on the order the directory was read in.
        return c != 0 ? c < 0 : a.name < b.name;
    });
    if (m_entries.empty()) {
        Close();
        return FALSE;
    }
    return TRUE;
}

BOOL CFileFind::FindNextFile() {
    if (m_entries.empty())
        return FALSE;
    if (m_current + 1 < static_cast<long long>(m_entries.size()))
        ++m_current;
    // TRUE means that another entry follows, not that this call found one. With two entries the
    // first call returns TRUE and the second FALSE, yet the second entry is current and must still
    // be handled; further calls stay on it.
    return m_current + 1 < static_cast<long long>(m_entries.size()) ? TRUE : FALSE;
}

const CFileFind::Entry* CFileFind::Current() const {
    if (m_current < 0 || m_current >= static_cast<long long>(m_entries.size()))
        return nullptr;
    return &m_entries[static_cast<size_t>(m_current)];
}

CString CFileFind::GetFileName() const {
    const Entry* e = Current();
    return e ? CString(e->name) : CString();
}

CString CFileFind::GetFilePath() const {
    const Entry* e = Current();
    if (!e)
        return CString();
    // Joining root and name here would write the same string twice.
    if (m_root == e->name)  // the root folder itself
        return CString(m_root);
    std::wstring path = m_root;
    if (!path.empty() && !IsSeparator(path.back()))
        path += L'\\';
    return CString(path + e->name);
}

CString CFileFind::GetFileTitle() const {
    const CString name = GetFileName();
    const int dot = name.ReverseFind(L'.');
    // A dot in first place does not start an extension: ".profile" is returned whole, while
    // "a.tar.gz" gives "a.tar".
    return dot > 0 ? name.Left(dot) : name;
}

CString CFileFind::GetRoot() const { return CString(m_root); }

ULONGLONG CFileFind::GetLength() const {
    const Entry* e = Current();
    return e ? e->size : 0;
}

BOOL CFileFind::IsDirectory() const {
    const Entry* e = Current();
    return e && e->directory ? TRUE : FALSE;
}

BOOL CFileFind::IsDots() const {
    const Entry* e = Current();
    return e && e->directory && (e->name == L"." || e->name == L"..") ? TRUE : FALSE;
}
