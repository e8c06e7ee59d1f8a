// CString (wide, over std::wstring) and CStringA (narrow, in the ANSI code page).
//
// Lengths and indices count wchar_t, one per character on Linux. Format follows
// the Windows wide-printf rules: %s is a wide string and %S a narrow one, and
// string widths and precisions count UTF-16 units. The arguments are captured
// with their types, so a string of either width (CString, CStringA, std::wstring,
// std::string, pointers) renders correctly under %s or %S. A conversion whose
// argument is missing or of a type that does not match it (an int for %f, a
// double for %d, a number for %s) raises CInvalidArgException in every build.
#pragma once

#include <windows.h>

#include <compare>
#include <cstddef>
#include <cstring>
#include <cwchar>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

class CString;
class CStringA;

namespace afx::detail {

// One argument of Format, with its type.
struct FormatArg {
    enum class Kind : unsigned char { Unusable, Signed, Unsigned, Float, Wide, Narrow, Pointer };
    Kind kind = Kind::Unusable;
    unsigned long long bits = 0;  // Signed (two's complement) and Unsigned
    double d = 0.0;               // Float
    const void* p = nullptr;      // Pointer
    const wchar_t* ws = nullptr;  // Wide (null renders "(null)")
    const char* ns = nullptr;     // Narrow, in the ANSI code page
    size_t len = 0;               // characters of ws or bytes of ns
};

std::wstring FormatWide(const wchar_t* format, const FormatArg* args, size_t count);
std::string FormatNarrow(const char* format, const FormatArg* args, size_t count);
// FormatWide into a buffer of the thread that keeps its capacity (valid
// until the thread's next call): a formatted line costs no allocation.
const std::wstring& FormatWideScratch(const wchar_t* format, const FormatArg* args, size_t count);

template <class T>
FormatArg MakeFormatArg(const T& value);

}  // namespace afx::detail

class CString {
public:
    CString() = default;
    CString(const wchar_t* s);                 // null gives the empty string
    CString(const wchar_t* s, int length);     // length characters; null only with length 0
    explicit CString(wchar_t ch, int repeat = 1);
    CString(const char* s);                    // converted from the ANSI code page
    CString(const char* s, int length);
    CString(const std::wstring& s) : m_str(s) {}
    CString(std::wstring&& s) noexcept : m_str(std::move(s)) {}
    explicit CString(std::wstring_view s) : m_str(s) {}
    CString(const CStringA& s);                // converted from the ANSI code page
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    ~CString() = default;

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(const wchar_t* s);
    CString& operator=(wchar_t ch);
    CString& operator=(const char* s);
    CString& operator=(const std::wstring& s);
    CString& operator=(std::wstring&& s) noexcept;
    CString& operator=(const CStringA& s);

    CString& operator+=(const CString& s);
    CString& operator+=(const wchar_t* s);
    CString& operator+=(wchar_t ch);
    CString& operator+=(const char* s);

    operator const wchar_t*() const noexcept { return m_str.c_str(); }
    const wchar_t* GetString() const noexcept { return m_str.c_str(); }

    int GetLength() const noexcept { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const noexcept { return m_str.empty(); }
    void Empty() noexcept { m_str.clear(); }

    // Out-of-range indices throw CInvalidArgException.
    // (A template so that an index of any integer type beats the built-in
    // subscript of the pointer conversion.)
    template <class I>
        requires std::is_integral_v<I>
    wchar_t operator[](I index) const {
        return At(static_cast<long long>(index));
    }
    wchar_t GetAt(int index) const { return At(index); }
    void SetAt(int index, wchar_t ch);

    // A writable buffer of at least minLength characters (and the terminator).
    // ReleaseBuffer(-1) takes the length up to the first NUL; ReleaseBuffer(n)
    // takes n characters.
    wchar_t* GetBuffer(int minLength = 0);
    wchar_t* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

    // Searches; -1 when not found or when start is outside the string.
    int Find(wchar_t ch, int start = 0) const noexcept;
    int Find(const wchar_t* sub, int start = 0) const noexcept;
    int ReverseFind(wchar_t ch) const noexcept;

    // Substrings, with the arguments clamped into the string (never throws).
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;

    // Ordinal comparisons: -1, 0 or 1.
    int Compare(const wchar_t* s) const noexcept;
    int CompareNoCase(const wchar_t* s) const noexcept;

    CString& MakeUpper();
    CString& MakeLower();

    // Trim() removes white space; the other forms the given character or set.
    CString& Trim();
    CString& Trim(wchar_t ch);
    CString& Trim(const wchar_t* set);
    CString& TrimLeft();
    CString& TrimLeft(wchar_t ch);
    CString& TrimLeft(const wchar_t* set);
    CString& TrimRight();
    CString& TrimRight(wchar_t ch);
    CString& TrimRight(const wchar_t* set);

    // Return the number of replacements or removals.
    int Replace(wchar_t oldCh, wchar_t newCh);
    int Replace(const wchar_t* oldText, const wchar_t* newText);
    int Remove(wchar_t ch);
    // Return the new length; the index is clamped into the string.
    int Insert(int index, wchar_t ch);
    int Insert(int index, const wchar_t* text);
    int Delete(int index, int count = 1);

    // The next token from `start` on, skipping leading delimiters; `start`
    // moves past the delimiter that ends the token, and becomes -1 (with an
    // empty result) when no token is left.
    CString Tokenize(const wchar_t* delimiters, int& start) const;

    template <class... Args>
    void Format(const wchar_t* format, const Args&... args);
    template <class... Args>
    void AppendFormat(const wchar_t* format, const Args&... args);

    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, const wchar_t* b);
    friend CString operator+(const wchar_t* a, const CString& b);
    friend CString operator+(const CString& a, wchar_t b);
    friend CString operator+(wchar_t a, const CString& b);

    friend bool operator==(const CString& a, const CString& b) noexcept { return a.m_str == b.m_str; }
    friend bool operator==(const CString& a, const wchar_t* b) noexcept { return a.Compare(b) == 0; }
    friend std::strong_ordering operator<=>(const CString& a, const CString& b) noexcept {
        return a.Compare(b.GetString()) <=> 0;
    }
    friend std::strong_ordering operator<=>(const CString& a, const wchar_t* b) noexcept {
        return a.Compare(b) <=> 0;
    }

private:
    wchar_t At(long long index) const;

    std::wstring m_str;
};

class CStringA {
public:
    CStringA() = default;
    CStringA(const char* s);               // null gives the empty string
    CStringA(const char* s, int length);
    CStringA(const std::string& s) : m_str(s) {}
    CStringA(std::string&& s) noexcept : m_str(std::move(s)) {}
    CStringA(const wchar_t* s);            // converted to the ANSI code page
    CStringA(const CString& s);            // converted to the ANSI code page

    int GetLength() const noexcept { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const noexcept { return m_str.empty(); }
    void Empty() noexcept { m_str.clear(); }
    const char* GetString() const noexcept { return m_str.c_str(); }
    operator const char*() const noexcept { return m_str.c_str(); }

    CStringA& operator+=(const CStringA& s);
    CStringA& operator+=(const char* s);
    CStringA& operator+=(char ch);

    // Narrow printf rules: %s is narrow and %S wide (converted to the ANSI code
    // page); widths and precisions count bytes.
    template <class... Args>
    void Format(const char* format, const Args&... args);
    template <class... Args>
    void AppendFormat(const char* format, const Args&... args);

    friend bool operator==(const CStringA& a, const CStringA& b) noexcept { return a.m_str == b.m_str; }
    friend bool operator==(const CStringA& a, const char* b) noexcept {
        return a.m_str == std::string_view(b ? b : "");
    }

private:
    std::string m_str;
};

typedef CString CStringW;

// ---------------------------------------------------------------- Format arguments

namespace afx::detail {

template <class>
inline constexpr bool kUnsupportedFormatArg = false;

template <class T>
FormatArg MakeFormatArg(const T& value) {
    using D = std::remove_cv_t<std::decay_t<T>>;
    FormatArg a;
    using K = FormatArg::Kind;
    if constexpr (std::is_same_v<D, bool>) {
        a.kind = K::Unsigned;
        a.bits = value ? 1u : 0u;
    } else if constexpr (std::is_enum_v<D>) {
        return MakeFormatArg(static_cast<std::underlying_type_t<D>>(value));
    } else if constexpr (std::is_integral_v<D>) {
        if constexpr (std::is_signed_v<D>) {
            a.kind = K::Signed;
            a.bits = static_cast<unsigned long long>(static_cast<long long>(value));
        } else {
            a.kind = K::Unsigned;
            a.bits = static_cast<unsigned long long>(value);
        }
    } else if constexpr (std::is_floating_point_v<D>) {
        a.kind = K::Float;
        a.d = static_cast<double>(value);
    } else if constexpr (std::is_same_v<D, const wchar_t*> || std::is_same_v<D, wchar_t*>) {
        const wchar_t* s = value;
        a.kind = K::Wide;
        a.ws = s;
        a.len = s ? std::wcslen(s) : 0;
    } else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
        const char* s = value;
        a.kind = K::Narrow;
        a.ns = s;
        a.len = s ? std::strlen(s) : 0;
    } else if constexpr (std::is_base_of_v<CString, D>) {
        a.kind = K::Wide;
        a.ws = value.GetString();
        a.len = static_cast<size_t>(value.GetLength());
    } else if constexpr (std::is_base_of_v<CStringA, D>) {
        a.kind = K::Narrow;
        a.ns = value.GetString();
        a.len = static_cast<size_t>(value.GetLength());
    } else if constexpr (std::is_same_v<D, std::wstring> || std::is_same_v<D, std::wstring_view>) {
        a.kind = K::Wide;
        a.ws = value.data();
        a.len = value.size();
    } else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) {
        a.kind = K::Narrow;
        a.ns = value.data();
        a.len = value.size();
    } else if constexpr (std::is_same_v<D, std::nullptr_t>) {
        a.kind = K::Pointer;
    } else if constexpr (std::is_pointer_v<D> && !std::is_function_v<std::remove_pointer_t<D>>) {
        a.kind = K::Pointer;
        a.p = const_cast<const void*>(static_cast<const volatile void*>(value));
    } else {
        static_assert(kUnsupportedFormatArg<D>, "Format: the argument type cannot be formatted");
    }
    return a;
}

}  // namespace afx::detail

template <class... Args>
void CString::Format(const wchar_t* format, const Args&... args) {
    const afx::detail::FormatArg list[sizeof...(Args) + 1] = {afx::detail::MakeFormatArg(args)..., {}};
    // Through the scratch buffer: the format or an argument may be this
    // string, and the string keeps its own capacity for the next line.
    m_str.assign(afx::detail::FormatWideScratch(format, list, sizeof...(Args)));
}

template <class... Args>
void CString::AppendFormat(const wchar_t* format, const Args&... args) {
    const afx::detail::FormatArg list[sizeof...(Args) + 1] = {afx::detail::MakeFormatArg(args)..., {}};
    m_str += afx::detail::FormatWideScratch(format, list, sizeof...(Args));
}

template <class... Args>
void CStringA::Format(const char* format, const Args&... args) {
    const afx::detail::FormatArg list[sizeof...(Args) + 1] = {afx::detail::MakeFormatArg(args)..., {}};
    m_str = afx::detail::FormatNarrow(format, list, sizeof...(Args));
}

template <class... Args>
void CStringA::AppendFormat(const char* format, const Args&... args) {
    const afx::detail::FormatArg list[sizeof...(Args) + 1] = {afx::detail::MakeFormatArg(args)..., {}};
    m_str += afx::detail::FormatNarrow(format, list, sizeof...(Args));
}

template <>
struct std::hash<CString> {
    size_t operator()(const CString& s) const noexcept {
        return std::hash<std::wstring_view>()(std::wstring_view(s.GetString(), static_cast<size_t>(s.GetLength())));
    }
};
