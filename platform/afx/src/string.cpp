// CString and CStringA.

#include <afxexc.h>
#include <afxstr.h>
#include <win/standin.h>

#include <algorithm>
#include <climits>

#include "text.h"

namespace {

// Clamps a count into [0, limit].
size_t Clamp(long long v, size_t limit) {
    // Negative counts are caught before the cast, which would turn -1 into a huge size_t and give
    // limit instead of 0.
    if (v <= 0)
        return 0;
    return std::min(static_cast<size_t>(v), limit);
}

// Treats null as an empty string, which is why callers need no null check of their own. The view
// borrows the characters, so s must outlive it.
std::wstring_view View(const wchar_t* s) { return s ? std::wstring_view(s) : std::wstring_view(); }

}  // namespace

// ---------------------------------------------------------------- CString

CString::CString(const wchar_t* s) : m_str(s ? s : L"") {}

// Takes exactly length characters, embedded NULs included. A null s is accepted only together with
// length 0, which leaves the string empty.
CString::CString(const wchar_t* s, int length) {
    if (length < 0 || (!s && length > 0))
        throw CInvalidArgException();
    if (length > 0)
        m_str.assign(s, static_cast<size_t>(length));
}

// A negative repeat counts as 0 and gives an empty string.
CString::CString(wchar_t ch, int repeat) : m_str(static_cast<size_t>(std::max(repeat, 0)), ch) {}

CString::CString(const char* s) : m_str(s ? win::FromAnsi(s) : std::wstring()) {}

CString::CString(const char* s, int length) {
    if (length < 0 || (!s && length > 0))
        throw CInvalidArgException();
    if (length > 0)
        m_str = win::FromAnsi(std::string_view(s, static_cast<size_t>(length)));
}

// The length is passed along so that the conversion input does not end at an embedded NUL.
CString::CString(const CStringA& s) : m_str(win::FromAnsi(std::string_view(s.GetString(), static_cast<size_t>(s.GetLength())))) {}

CString& CString::operator=(const wchar_t* s) {
    // s may point into this string.
    m_str = std::wstring(View(s));
    return *this;
}

CString& CString::operator=(wchar_t ch) {
    m_str.assign(1, ch);
    return *this;
}

CString& CString::operator=(const char* s) {
    m_str = s ? win::FromAnsi(s) : std::wstring();
    return *this;
}

CString& CString::operator=(const std::wstring& s) {
    m_str = s;
    return *this;
}

CString& CString::operator=(std::wstring&& s) noexcept {
    m_str = std::move(s);
    return *this;
}

CString& CString::operator=(const CStringA& s) {
    m_str = win::FromAnsi(std::string_view(s.GetString(), static_cast<size_t>(s.GetLength())));
    return *this;
}

CString& CString::operator+=(const CString& s) {
    m_str += s.m_str;
    return *this;
}

CString& CString::operator+=(const wchar_t* s) {
    if (s)
        m_str += std::wstring(s);  // s may point into this string
    return *this;
}

CString& CString::operator+=(wchar_t ch) {
    m_str += ch;
    return *this;
}

CString& CString::operator+=(const char* s) {
    if (s)
        m_str += win::FromAnsi(s);
    return *this;
}

CString operator+(const CString& a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, const wchar_t* b) {
    CString r(a);
    r += b;
    return r;
}

CString operator+(const wchar_t* a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, wchar_t b) {
    CString r(a);
    r += b;
    return r;
}

CString operator+(wchar_t a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}

// The index is checked in its wide type before it is narrowed. An index equal to the size throws
// too, so the terminator cannot be read this way.
wchar_t CString::At(long long index) const {
    if (index < 0 || index >= static_cast<long long>(m_str.size()))
        throw CInvalidArgException();
    return m_str[static_cast<size_t>(index)];
}

// Overwrites an existing character; index == size throws, so this cannot append.
void CString::SetAt(int index, wchar_t ch) {
    if (index < 0 || static_cast<size_t>(index) >= m_str.size())
        throw CInvalidArgException();
    m_str[static_cast<size_t>(index)] = ch;
}

// Grows the string when minLength exceeds its size and otherwise leaves the length alone. The NUL
// padding counts as part of the string until ReleaseBuffer cuts it: GetBuffer(10) on "abc" makes
// the size 10, and after the caller writes "hello" and a NUL, ReleaseBuffer(-1) brings it to 5. A
// later change to the string may invalidate the pointer.
wchar_t* CString::GetBuffer(int minLength) {
    if (minLength < 0)
        throw CInvalidArgException();
    if (static_cast<size_t>(minLength) > m_str.size())
        m_str.resize(static_cast<size_t>(minLength), L'\0');
    return m_str.data();
}

// Unlike GetBuffer, this also shortens: the size becomes exactly length, cut or padded with NULs.
wchar_t* CString::GetBufferSetLength(int length) {
    if (length < 0)
        throw CInvalidArgException();
    m_str.resize(static_cast<size_t>(length), L'\0');
    return m_str.data();
}

// A negative newLength means "measure the text". Otherwise the size can only shrink, since
// resizing upwards would add characters the caller did not write.
void CString::ReleaseBuffer(int newLength) {
    if (newLength < 0)
        m_str.resize(std::wcslen(m_str.c_str()));  // up to the first NUL (the buffer always has one after it)
    else
        m_str.resize(std::min(static_cast<size_t>(newLength), m_str.size()));
}

int CString::Find(wchar_t ch, int start) const noexcept {
    if (start < 0 || static_cast<size_t>(start) >= m_str.size())
        return -1;
    const size_t i = m_str.find(ch, static_cast<size_t>(start));
    return i == std::wstring::npos ? -1 : static_cast<int>(i);
}

// start may equal the size here, unlike in the character overload, because an empty sub is found
// there: searching "abc" for "" from 3 gives 3.
int CString::Find(const wchar_t* sub, int start) const noexcept {
    if (!sub || start < 0 || static_cast<size_t>(start) > m_str.size())
        return -1;
    const size_t i = m_str.find(sub, static_cast<size_t>(start));
    return i == std::wstring::npos ? -1 : static_cast<int>(i);
}

int CString::ReverseFind(wchar_t ch) const noexcept {
    const size_t i = m_str.rfind(ch);
    return i == std::wstring::npos ? -1 : static_cast<int>(i);
}

CString CString::Mid(int first) const { return Mid(first, INT_MAX); }

// first is clamped before count, so the subtraction cannot wrap and substr cannot throw. On
// "hello", Mid(3, 10) gives from 3, n 2 and "lo"; Mid(-2, 3) starts at 0 and still takes three
// characters, "hel".
CString CString::Mid(int first, int count) const {
    const size_t from = Clamp(first, m_str.size());
    const size_t n = Clamp(count, m_str.size() - from);
    return CString(m_str.substr(from, n));
}

CString CString::Left(int count) const { return CString(m_str.substr(0, Clamp(count, m_str.size()))); }

// A count of 0 or less makes substr start at the size, which is allowed and gives an empty string.
CString CString::Right(int count) const {
    const size_t n = Clamp(count, m_str.size());
    return CString(m_str.substr(m_str.size() - n));
}

// Null compares as empty. The library's result may be any negative or positive number, so it is
// reduced to -1, 0 or 1.
int CString::Compare(const wchar_t* s) const noexcept {
    const int c = std::wstring_view(m_str).compare(View(s));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int CString::CompareNoCase(const wchar_t* s) const noexcept { return afxtext::CompareNoCase(m_str, View(s)); }

CString& CString::MakeUpper() {
    for (auto& c : m_str)
        c = afxtext::ToUpper(c);
    return *this;
}

CString& CString::MakeLower() {
    for (auto& c : m_str)
        c = afxtext::ToLower(c);
    return *this;
}

namespace {

// Counts the characters to drop first and erases them in one step, so the rest is shifted once.
template <class Pred>
void TrimLeftIf(std::wstring& s, Pred drop) {
    size_t i = 0;
    while (i < s.size() && drop(s[i]))
        ++i;
    s.erase(0, i);
}

template <class Pred>
void TrimRightIf(std::wstring& s, Pred drop) {
    size_t n = s.size();
    while (n > 0 && drop(s[n - 1]))
        --n;
    s.resize(n);
}

// The predicate keeps a view of set, not a copy, so it must not outlive the caller's string. A
// null or empty set matches nothing, and trimming with it changes nothing.
auto InSet(const wchar_t* set) {
    return [v = View(set)](wchar_t c) { return v.find(c) != std::wstring_view::npos; };
}
auto Is(wchar_t ch) {
    return [ch](wchar_t c) { return c == ch; };
}
auto IsSpace() {
    return [](wchar_t c) { return afxtext::IsSpace(c); };
}

}  // namespace

// Trimming the right end first leaves fewer characters for the left erase to shift.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(wchar_t ch) { return TrimRight(ch).TrimLeft(ch); }
CString& CString::Trim(const wchar_t* set) { return TrimRight(set).TrimLeft(set); }
CString& CString::TrimLeft() {
    TrimLeftIf(m_str, IsSpace());
    return *this;
}
CString& CString::TrimLeft(wchar_t ch) {
    TrimLeftIf(m_str, Is(ch));
    return *this;
}
CString& CString::TrimLeft(const wchar_t* set) {
    TrimLeftIf(m_str, InSet(set));
    return *this;
}
CString& CString::TrimRight() {
    TrimRightIf(m_str, IsSpace());
    return *this;
}
CString& CString::TrimRight(wchar_t ch) {
    TrimRightIf(m_str, Is(ch));
    return *this;
}
CString& CString::TrimRight(const wchar_t* set) {
    TrimRightIf(m_str, InSet(set));
    return *this;
}

int CString::Replace(wchar_t oldCh, wchar_t newCh) {
    int n = 0;
    // Nothing would change, so the matches are just counted; the result is the same number the
    // loop would give.
    if (oldCh == newCh)
        return static_cast<int>(std::count(m_str.begin(), m_str.end(), oldCh));
    for (auto& c : m_str)
        if (c == oldCh) {
            c = newCh;
            ++n;
        }
    return n;
}

// Builds the result in out and leaves m_str unchanged until the swap. The search resumes after
// each hit in the old text, so inserted text is not scanned again: replacing "aa" by "b" in "aaa"
// hits at 0, resumes at 2, and gives "ba" and 1.
int CString::Replace(const wchar_t* oldText, const wchar_t* newText) {
    const std::wstring from(View(oldText));
    const std::wstring to(View(newText));
    // An empty pattern would be found at pos each time without moving it, and the loop would not
    // end.
    if (from.empty())
        return 0;
    std::wstring out;
    int n = 0;
    size_t pos = 0;
    for (;;) {
        const size_t hit = m_str.find(from, pos);
        if (hit == std::wstring::npos)
            break;
        out.append(m_str, pos, hit - pos);
        out += to;
        pos = hit + from.size();
        ++n;
    }
    // The text after the last hit still has to be copied. Without a hit, m_str is left as it is.
    if (n > 0) {
        out.append(m_str, pos, std::wstring::npos);
        m_str.swap(out);
    }
    return n;
}

int CString::Remove(wchar_t ch) {
    // std::remove moves the kept characters to the front; what lies from it to the end is the
    // number removed, so it is counted before the erase.
    const auto it = std::remove(m_str.begin(), m_str.end(), ch);
    const int n = static_cast<int>(m_str.end() - it);
    m_str.erase(it, m_str.end());
    return n;
}

// A negative index inserts at the front, one past the end appends.
int CString::Insert(int index, wchar_t ch) {
    m_str.insert(Clamp(index, m_str.size()), 1, ch);
    return GetLength();
}

int CString::Insert(int index, const wchar_t* text) {
    // The text is copied first because it may point into this string, which the insertion shifts
    // or reallocates.
    if (text)
        m_str.insert(Clamp(index, m_str.size()), std::wstring(text));
    return GetLength();
}

// Both arguments are clamped, so Delete(3, 10) on "hello" removes two characters and leaves "hel".
int CString::Delete(int index, int count) {
    const size_t from = Clamp(index, m_str.size());
    m_str.erase(from, Clamp(count, m_str.size() - from));
    return GetLength();
}

// start carries the position from call to call and becomes -1 when no token is left, which is how
// a caller's loop ends. Runs of delimiters are skipped: "a,,b" with "," gives "a" and start 2,
// then "b" and start 5, then an empty string and -1.
CString CString::Tokenize(const wchar_t* delimiters, int& start) const {
    if (start < 0 || static_cast<size_t>(start) >= m_str.size()) {
        start = -1;
        return CString();
    }
    const std::wstring_view delims = View(delimiters);
    // Without delimiters the rest is one token; start goes past the end so that the next call
    // reports the end.
    if (delims.empty()) {
        CString rest(m_str.substr(static_cast<size_t>(start)));
        start = GetLength() + 1;
        return rest;
    }
    const size_t first = m_str.find_first_not_of(delims.data(), static_cast<size_t>(start), delims.size());
    if (first == std::wstring::npos) {
        start = -1;
        return CString();
    }
    size_t last = m_str.find_first_of(delims.data(), first, delims.size());
    if (last == std::wstring::npos)
        last = m_str.size();
    // Steps over the delimiter that ended the token. For a token at the end this is size + 1,
    // which the next call turns into -1.
    start = static_cast<int>(last) + 1;
    return CString(m_str.substr(first, last - first));
}

// ---------------------------------------------------------------- CStringA

CStringA::CStringA(const char* s) : m_str(s ? s : "") {}

CStringA::CStringA(const char* s, int length) {
    if (length < 0 || (!s && length > 0))
        throw CInvalidArgException();
    if (length > 0)
        m_str.assign(s, static_cast<size_t>(length));
}

CStringA::CStringA(const wchar_t* s) : m_str(s ? win::ToAnsi(s) : std::string()) {}

CStringA::CStringA(const CString& s)
    : m_str(win::ToAnsi(std::wstring_view(s.GetString(), static_cast<size_t>(s.GetLength())))) {}

CStringA& CStringA::operator+=(const CStringA& s) {
    m_str += s.m_str;
    return *this;
}

// The copy is made because s may point into m_str, as in the wide version.
CStringA& CStringA::operator+=(const char* s) {
    if (s)
        m_str += std::string(s);
    return *this;
}

CStringA& CStringA::operator+=(char ch) {
    m_str += ch;
    return *this;
}
