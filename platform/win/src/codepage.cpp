// Code pages over glibc iconv. The wide side is the platform's wchar_t (UTF-32).

#include <windows.h>
#include <win/standin.h>

#include <iconv.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "internal.h"

namespace {

std::atomic<UINT> g_ansiCodePage{936};

constexpr wchar_t kReplacement = 0xFFFD;
constexpr const char* kWideName = "WCHAR_T";
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

UINT Resolve(UINT cp) {
    if (cp == CP_ACP || cp == CP_OEMCP || cp == CP_MACCP || cp == CP_THREAD_ACP)
        return g_ansiCodePage.load(std::memory_order_relaxed);
    return cp;
}

std::string IconvName(UINT cp) {
    switch (cp) {
        case 65001: return "UTF-8";
        case 20127: return "ASCII";
        case 54936: return "GB18030";
        case 936: return "CP936";
        default: return "CP" + std::to_string(cp);
    }
}

// Code pages whose bytes below 0x80 are ASCII, so that ASCII runs skip iconv.
bool AsciiCompatible(UINT cp) {
    switch (cp) {
        case 65001: case 20127: case 54936: case 936: case 932: case 949: case 950:
        case 874: case 1250: case 1251: case 1252: case 1253: case 1254: case 1255:
        case 1256: case 1257: case 1258: case 28591:
            return true;
        default:
            return false;
    }
}

// iconv descriptors are costly to open: each thread keeps its own, per code page
// and direction, and resets their state before use.
// The bytes of one character of the basic multilingual plane, as iconv wrote
// them: `len` 0 while not yet looked up, kUnmapped when the code page has no
// bytes for it.
struct CharBytes {
    unsigned char len = 0;
    char bytes[4] = {};
};
constexpr unsigned char kUnmapped = 0xFF;
constexpr unsigned char kNoBytes = 0xFE;  // iconv wrote nothing for it
constexpr unsigned char kTooLong = 0xFD;  // more bytes than an entry holds

struct Converters {
    iconv_t toWide = kNoConverter;
    iconv_t fromWide = kNoConverter;
    // The encoding of each character met so far (64 Ki entries, a CharBytes
    // packed in each: its length in the low byte, its bytes above; 0 while
    // not yet looked up). The code pages with a table are stateless: a
    // character's bytes never depend on its neighbours, so text is encoded a
    // character at a time from here, with the bytes iconv gives for the
    // whole run.
    std::uint64_t* table = nullptr;
    // GBK (936) only, whose characters are one byte below 0x80 or a lead
    // byte 0x81-0xFE and a trail byte: the character of each lead-trail pair
    // met so far (64 Ki entries by lead * 256 + trail; 0 while not yet
    // looked up, kNoPair when iconv does not give exactly one character for
    // it). GBK is stateless, so text decodes a character at a time from here.
    std::uint32_t* pairs = nullptr;
};
constexpr std::uint32_t kNoPair = 0xFFFFFFFFu;

// The tables of the code pages, one of each kind per code page for the
// whole process: every thread has iconv descriptors of its own, but an
// entry is looked up once, by whichever thread meets its character first
// (each gets the same answer from iconv), and read and written whole by
// atomic loads and stores. Before, each thread cleared and filled tables of
// its own: half a megabyte a thread, and the same characters asked of iconv
// again on every thread. They live as long as the process; their pages are
// taken from the system as entries are first written.
// The registries are never destroyed: threads still encoding while the
// process ends (and the per-thread caches destroyed then) keep using them.
template <class Entry>
Entry* SharedTable(UINT cp) {
    static std::mutex guard;
    static auto* const tables = new std::unordered_map<UINT, Entry*>();
    const std::lock_guard<std::mutex> hold(guard);
    Entry*& t = (*tables)[cp];
    if (!t)
        t = static_cast<Entry*>(std::calloc(0x10000, sizeof(Entry)));
    return t;
}

std::uint64_t* SharedCharTable(UINT cp) { return SharedTable<std::uint64_t>(cp); }
std::uint32_t* SharedPairTable(UINT cp) { return SharedTable<std::uint32_t>(cp); }

class ConverterCache {
public:
    ConverterCache() = default;
    ConverterCache(const ConverterCache&) = delete;
    ConverterCache& operator=(const ConverterCache&) = delete;
    ~ConverterCache() {
        for (auto& [cp, c] : m_map) {
            if (c.toWide != kNoConverter)
                iconv_close(c.toWide);
            if (c.fromWide != kNoConverter)
                iconv_close(c.fromWide);
        }
    }
    // Null when iconv does not know the code page.
    const Converters* Get(UINT cp) {
        if (m_last && cp == m_lastCp)
            return m_last;
        const Converters* c = Find(cp);
        m_lastCp = cp;
        m_last = c;
        return c;
    }

private:
    const Converters* Find(UINT cp) {
        auto it = m_map.find(cp);
        if (it != m_map.end())
            return it->second.toWide == kNoConverter ? nullptr : &it->second;
        Converters c;
        const std::string name = IconvName(cp);
        c.toWide = iconv_open(kWideName, name.c_str());
        if (c.toWide != kNoConverter) {
            c.fromWide = iconv_open(name.c_str(), kWideName);
            if (c.fromWide == kNoConverter) {
                iconv_close(c.toWide);
                c.toWide = kNoConverter;
            }
        }
        if (c.toWide != kNoConverter && AsciiCompatible(cp))
            c.table = SharedCharTable(cp);
        if (c.toWide != kNoConverter && cp == 936)
            c.pairs = SharedPairTable(cp);
        auto& slot = m_map[cp] = c;
        return slot.toWide == kNoConverter ? nullptr : &slot;
    }

    std::unordered_map<UINT, Converters> m_map;
    UINT m_lastCp = 0;
    const Converters* m_last = nullptr;
};

const Converters* ConvertersFor(UINT cp) {
    thread_local ConverterCache cache;
    return cache.Get(cp);
}

// The character of a GBK lead-trail pair, looked up through iconv the first
// time; kNoPair when the pair is not exactly one character.
std::uint32_t PairEntry(const Converters& cv, unsigned char lead, unsigned char trail) {
    std::atomic_ref<std::uint32_t> slot(cv.pairs[static_cast<size_t>(lead) * 256 + trail]);
    const std::uint32_t known = slot.load(std::memory_order_relaxed);
    if (known != 0)
        return known;
    char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    char* in = bytes;
    size_t inLeft = sizeof bytes;
    wchar_t chars[4];
    char* outp = reinterpret_cast<char*>(chars);
    size_t outLeft = sizeof chars;
    iconv(cv.toWide, nullptr, nullptr, nullptr, nullptr);
    const size_t r = iconv(cv.toWide, &in, &inLeft, &outp, &outLeft);
    const bool one = r != static_cast<size_t>(-1) && inLeft == 0 &&
                     reinterpret_cast<wchar_t*>(outp) - chars == 1 && chars[0] != 0;
    const std::uint32_t e = one ? static_cast<std::uint32_t>(chars[0]) : kNoPair;
    slot.store(e, std::memory_order_relaxed);
    return e;
}

// Decodes code-page bytes. Invalid or truncated sequences become U+FFFD (one per
// byte skipped) and the result is false; with `strict` the first one stops it.
bool Decode(const Converters& cv, bool asciiFast, const char* src, size_t n, std::wstring& out, bool strict) {
    bool valid = true;
    size_t i = 0;
    if (asciiFast) {
        while (i < n && static_cast<unsigned char>(src[i]) < 0x80)
            out.push_back(static_cast<wchar_t>(src[i++]));
        if (i == n)
            return true;
    }
    if (asciiFast && cv.pairs) {
        // ASCII and the pairs of the table; the rest, from the first byte that
        // is neither, through iconv as below.
        while (i < n) {
            const auto b = static_cast<unsigned char>(src[i]);
            if (b < 0x80) {
                out.push_back(static_cast<wchar_t>(b));
                ++i;
                continue;
            }
            if (b < 0x81 || b > 0xFE || i + 1 >= n)
                break;
            const std::uint32_t c = PairEntry(cv, b, static_cast<unsigned char>(src[i + 1]));
            if (c == kNoPair)
                break;
            out.push_back(static_cast<wchar_t>(c));
            i += 2;
        }
        if (i == n)
            return true;
    }
    iconv(cv.toWide, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(src + i);
    size_t inLeft = n - i;
    wchar_t chunk[256];
    while (inLeft > 0) {
        char* outp = reinterpret_cast<char*>(chunk);
        size_t outLeft = sizeof chunk;
        const size_t r = iconv(cv.toWide, &in, &inLeft, &outp, &outLeft);
        const int err = errno;
        out.append(chunk, static_cast<size_t>(reinterpret_cast<wchar_t*>(outp) - chunk));
        if (r != static_cast<size_t>(-1))
            break;
        if (err == E2BIG)
            continue;
        // EILSEQ or EINVAL (a sequence cut off at the end).
        valid = false;
        if (strict)
            return false;
        out.push_back(kReplacement);
        ++in;
        --inLeft;
        iconv(cv.toWide, nullptr, nullptr, nullptr, nullptr);
    }
    return valid;
}

bool IsHighSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Encodes src[i .. end) through iconv; a character the code page cannot hold
// is written as `defaultChar` and sets *usedDefault.
void EncodeRun(const Converters& cv, const wchar_t* src, size_t i, size_t end, std::string& out,
               std::string_view defaultChar, bool* usedDefault) {
    iconv(cv.fromWide, nullptr, nullptr, nullptr, nullptr);
    char chunk[512];
    char* in = reinterpret_cast<char*>(const_cast<wchar_t*>(src + i));
    size_t inLeft = (end - i) * sizeof(wchar_t);
    while (inLeft > 0) {
        char* outp = chunk;
        size_t outLeft = sizeof chunk;
        const size_t r = iconv(cv.fromWide, &in, &inLeft, &outp, &outLeft);
        const int err = errno;
        out.append(chunk, static_cast<size_t>(outp - chunk));
        if (r != static_cast<size_t>(-1))
            break;
        if (err == E2BIG)
            continue;
        out.append(defaultChar);
        if (usedDefault)
            *usedDefault = true;
        in += sizeof(wchar_t);
        inLeft -= sizeof(wchar_t);
        iconv(cv.fromWide, nullptr, nullptr, nullptr, nullptr);
    }
    // Flush any shift state (none of the supported code pages has one).
    char* outp = chunk;
    size_t outLeft = sizeof chunk;
    iconv(cv.fromWide, nullptr, nullptr, &outp, &outLeft);
    out.append(chunk, static_cast<size_t>(outp - chunk));
}

// The table entry of character c (below 0x10000, no surrogate), looked up
// through iconv the first time.
CharBytes TableEntry(const Converters& cv, wchar_t c) {
    std::atomic_ref<std::uint64_t> slot(cv.table[static_cast<size_t>(c)]);
    std::uint64_t packed = slot.load(std::memory_order_relaxed);
    CharBytes e;
    if (packed != 0) {
        e.len = static_cast<unsigned char>(packed & 0xFF);
        for (size_t k = 0; k < sizeof e.bytes; ++k)
            e.bytes[k] = static_cast<char>((packed >> (8 * (k + 1))) & 0xFF);
        return e;
    }
    std::string bytes;
    bool unmapped = false;
    EncodeRun(cv, &c, 0, 1, bytes, std::string_view(), &unmapped);
    if (unmapped) {
        e.len = kUnmapped;
    } else if (bytes.size() > sizeof e.bytes) {
        e.len = kTooLong;
    } else if (bytes.empty()) {
        e.len = kNoBytes;
    } else {
        std::memcpy(e.bytes, bytes.data(), bytes.size());
        e.len = static_cast<unsigned char>(bytes.size());
    }
    packed = e.len;
    for (size_t k = 0; k < sizeof e.bytes; ++k)
        packed |= static_cast<std::uint64_t>(static_cast<unsigned char>(e.bytes[k])) << (8 * (k + 1));
    slot.store(packed, std::memory_order_relaxed);
    return e;
}

static_assert(sizeof(wchar_t) == sizeof(int32_t));

// Whether the eight characters at src are ASCII; their bytes are then
// written to dst (eight bytes).
#if defined(__SSE2__)
inline bool Ascii8(const wchar_t* src, char* dst) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4));
    const __m128i high = _mm_and_si128(_mm_or_si128(a, b), _mm_set1_epi32(~0x7F));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(high, _mm_setzero_si128())) != 0xFFFF)
        return false;
    // Values below 0x80: the saturating packs keep them as they are.
    const __m128i halves = _mm_packs_epi32(a, b);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dst), _mm_packus_epi16(halves, halves));
    return true;
}
#else
using Wide8 = int32_t __attribute__((vector_size(32)));
using Narrow8 = char __attribute__((vector_size(8)));

inline bool Ascii8(const wchar_t* src, char* dst) {
    Wide8 v;
    std::memcpy(&v, src, sizeof v);
    const Wide8 high = v & ~0x7F;
    uint64_t parts[4];
    std::memcpy(parts, &high, sizeof parts);
    if ((parts[0] | parts[1] | parts[2] | parts[3]) != 0)
        return false;
    const Narrow8 bytes = __builtin_convertvector(v, Narrow8);
    std::memcpy(dst, &bytes, sizeof bytes);
    return true;
}
#endif

// Encodes wide text of a stateless code page through its character table,
// eight ASCII characters at a time: the bytes iconv gives, without iconv.
// False, with `out` as it was, at the first character the table does not
// hold (a surrogate, or beyond the basic multilingual plane): the caller
// encodes the text through iconv then.
// Eight characters at once (SSE2, else GCC and Clang vector extensions).
bool EncodeByTable(const Converters& cv, const wchar_t* src, size_t n, std::string& out,
                   std::string_view defaultChar, bool* usedDefault) {
    const size_t base = out.size();
    // Room for the text if it is mostly ASCII; grows below as needed.
    size_t cap = base + n + n / 2 + 16;
    out.resize(cap);
    char* dst = out.data() + base;
    const size_t spare = std::max<size_t>(defaultChar.size(), sizeof(CharBytes::bytes)) + 8;
    size_t i = 0;
    while (i < n) {
        while (i + 8 <= n && static_cast<size_t>(out.data() + cap - dst) >= 8 && Ascii8(src + i, dst)) {
            dst += 8;
            i += 8;
        }
        if (i == n)
            break;
        if (static_cast<size_t>(out.data() + cap - dst) < spare) {
            const size_t used = static_cast<size_t>(dst - out.data());
            cap = 2 * cap + spare;
            out.resize(cap);
            dst = out.data() + used;
        }
        const wchar_t c = src[i++];
        if (c >= 0 && c < 0x80) {
            *dst++ = static_cast<char>(c);
            continue;
        }
        if (c < 0 || c >= 0x10000 || IsHighSurrogate(c) || IsLowSurrogate(c)) {
            out.resize(base);
            return false;
        }
        const CharBytes& e = TableEntry(cv, c);
        if (e.len == kTooLong) {
            out.resize(base);
            return false;
        }
        if (e.len == kUnmapped) {
            std::memcpy(dst, defaultChar.data(), defaultChar.size());
            dst += defaultChar.size();
            if (usedDefault)
                *usedDefault = true;
        } else if (e.len != kNoBytes) {
            // All four bytes of the entry (there is room): a fixed-size copy.
            std::memcpy(dst, e.bytes, sizeof e.bytes);
            dst += e.len;
        }
    }
    out.resize(static_cast<size_t>(dst - out.data()));
    return true;
}

// Encodes wide text. A character the code page cannot hold is written as
// `defaultChar` and sets *usedDefault.
void Encode(const Converters& cv, bool asciiFast, const wchar_t* src, size_t n, std::string& out,
            std::string_view defaultChar, bool* usedDefault) {
    if (asciiFast && cv.table && EncodeByTable(cv, src, n, out, defaultChar, usedDefault))
        return;
    // Surrogate pairs that arrived as two wchar_t are joined first.
    std::wstring joined;
    for (size_t k = 0; k + 1 < n; ++k) {
        if (IsHighSurrogate(src[k]) && IsLowSurrogate(src[k + 1])) {
            joined.reserve(n);
            for (size_t j = 0; j < n; ++j) {
                if (j + 1 < n && IsHighSurrogate(src[j]) && IsLowSurrogate(src[j + 1])) {
                    joined.push_back(static_cast<wchar_t>(0x10000 + ((src[j] - 0xD800) << 10) + (src[j + 1] - 0xDC00)));
                    ++j;
                } else {
                    joined.push_back(src[j]);
                }
            }
            src = joined.data();
            n = joined.size();
            break;
        }
    }
    if (!asciiFast) {
        if (n > 0)
            EncodeRun(cv, src, 0, n, out, defaultChar, usedDefault);
        return;
    }
    size_t i = 0;
    while (i < n) {
        // A run of ASCII characters is its own bytes.
        size_t ascii = i;
        while (ascii < n && src[ascii] >= 0 && src[ascii] < 0x80)
            ++ascii;
        if (ascii > i) {
            const size_t at = out.size();
            out.resize(at + (ascii - i));
            char* dst = out.data() + at;
            for (size_t k = i; k < ascii; ++k)
                *dst++ = static_cast<char>(src[k]);
            i = ascii;
            if (i == n)
                break;
        }
        // Hand iconv the run up to the next ASCII character.
        size_t end = i + 1;
        while (end < n && !(src[end] >= 0 && src[end] < 0x80))
            ++end;
        EncodeRun(cv, src, i, end, out, defaultChar, usedDefault);
        i = end;
    }
}

// The default character as bytes: one character of `given` (two bytes for a
// lead byte of a double-byte code page), or '?'.
std::string DefaultCharBytes(UINT cp, LPCSTR given) {
    if (cp == CP_UTF8)
        return "\xEF\xBF\xBD";
    if (!given || !*given)
        return "?";
    const size_t len = std::strlen(given);
    const size_t take = std::min<size_t>(len, static_cast<size_t>(win::AnsiCharBytes(cp, static_cast<unsigned char>(given[0]))));
    return std::string(given, take);
}

}  // namespace

namespace winimpl {

bool DecodeBytes(UINT codePage, std::string_view bytes, std::wstring& out, bool strict) {
    const UINT cp = Resolve(codePage);
    const Converters* cv = ConvertersFor(cp);
    if (!cv)
        return false;
    return Decode(*cv, AsciiCompatible(cp), bytes.data(), bytes.size(), out, strict);
}

bool EncodeWide(UINT codePage, std::wstring_view text, std::string& out, LPCSTR defaultChar, bool* usedDefault) {
    const UINT cp = Resolve(codePage);
    const Converters* cv = ConvertersFor(cp);
    if (!cv)
        return false;
    Encode(*cv, AsciiCompatible(cp), text.data(), text.size(), out, DefaultCharBytes(cp, defaultChar), usedDefault);
    return true;
}

}  // namespace winimpl

bool winSetAnsiCodePage(UINT codePage) {
    if (codePage == CP_ACP || codePage == CP_OEMCP || codePage == CP_MACCP || codePage == CP_THREAD_ACP)
        return false;
    if (!ConvertersFor(codePage))
        return false;
    g_ansiCodePage.store(codePage, std::memory_order_relaxed);
    return true;
}

UINT GetACP() { return g_ansiCodePage.load(std::memory_order_relaxed); }

BOOL IsDBCSLeadByteEx(UINT codePage, BYTE testChar) {
    const UINT cp = Resolve(codePage);
    if (cp == CP_UTF8)
        return FALSE;
    return win::AnsiCharBytes(cp, testChar) == 2 ? TRUE : FALSE;
}

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR multiByte, int cbMultiByte, LPWSTR wide, int cchWide) {
    if (!multiByte || cbMultiByte == 0 || cbMultiByte < -1 || cchWide < 0 || (cchWide > 0 && !wide)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const size_t n = cbMultiByte == -1 ? std::strlen(multiByte) + 1 : static_cast<size_t>(cbMultiByte);
    const UINT cp = Resolve(codePage);
    const Converters* cv = ConvertersFor(cp);
    if (!cv) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::wstring out;
    out.reserve(n);
    const bool strict = (flags & MB_ERR_INVALID_CHARS) != 0;
    if (!Decode(*cv, AsciiCompatible(cp), multiByte, n, out, strict) && strict) {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return 0;
    }
    if (out.size() > static_cast<size_t>(INT_MAX)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const int needed = static_cast<int>(out.size());
    if (cchWide == 0)
        return needed;
    if (needed > cchWide) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::wmemcpy(wide, out.data(), out.size());
    return needed;
}

int WideCharToMultiByte(UINT codePage, DWORD /*flags*/, LPCWSTR wide, int cchWide, LPSTR multiByte, int cbMultiByte,
                        LPCSTR defaultChar, LPBOOL usedDefaultChar) {
    if (!wide || cchWide == 0 || cchWide < -1 || cbMultiByte < 0 || (cbMultiByte > 0 && !multiByte)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const size_t n = cchWide == -1 ? std::wcslen(wide) + 1 : static_cast<size_t>(cchWide);
    const UINT cp = Resolve(codePage);
    const Converters* cv = ConvertersFor(cp);
    if (!cv) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // WC_COMPOSITECHECK and WC_NO_BEST_FIT_CHARS need no work here: the text is
    // taken as it is (precomposed) and iconv never substitutes a look-alike.
    std::string out;
    out.reserve(n * 2);
    bool used = false;
    Encode(*cv, AsciiCompatible(cp), wide, n, out, DefaultCharBytes(cp, defaultChar), &used);
    if (usedDefaultChar)
        *usedDefaultChar = used ? TRUE : FALSE;
    if (out.size() > static_cast<size_t>(INT_MAX)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const int needed = static_cast<int>(out.size());
    if (cbMultiByte == 0)
        return needed;
    if (needed > cbMultiByte) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(multiByte, out.data(), out.size());
    return needed;
}

int GetLocaleInfoW(LCID /*locale*/, LCTYPE type, LPWSTR data, int cchData) {
    if (cchData < 0 || (cchData > 0 && !data)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const LCTYPE what = type & ~LOCALE_RETURN_NUMBER;
    if (what != LOCALE_IDEFAULTANSICODEPAGE && what != LOCALE_IDEFAULTCODEPAGE) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    const DWORD value = what == LOCALE_IDEFAULTANSICODEPAGE ? GetACP() : 936u;
    if (type & LOCALE_RETURN_NUMBER) {
        // The number fills sizeof(DWORD) bytes of the buffer.
        constexpr int units = static_cast<int>((sizeof(DWORD) + sizeof(wchar_t) - 1) / sizeof(wchar_t));
        if (cchData == 0)
            return units;
        if (cchData < units) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return 0;
        }
        std::memcpy(data, &value, sizeof value);
        return units;
    }
    const std::wstring text = std::to_wstring(value);
    const int needed = static_cast<int>(text.size()) + 1;
    if (cchData == 0)
        return needed;
    if (cchData < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::wmemcpy(data, text.c_str(), text.size() + 1);
    return needed;
}

LCID GetUserDefaultLCID() { return 0x0804; }

namespace win {

std::string ToAnsi(std::wstring_view text, UINT codePage, bool* lossy) {
    std::string out;
    bool used = false;
    if (!winimpl::EncodeWide(codePage, text, out, nullptr, &used))
        used = !text.empty();
    if (lossy)
        *lossy = used;
    return out;
}

void AppendAnsi(std::wstring_view text, std::string& out, UINT codePage, bool* lossy) {
    bool used = false;
    if (!winimpl::EncodeWide(codePage, text, out, nullptr, &used))
        used = !text.empty();
    if (lossy)
        *lossy = used;
}

std::wstring FromAnsi(std::string_view bytes, UINT codePage, bool* ok) {
    std::wstring out;
    const bool valid = winimpl::DecodeBytes(codePage, bytes, out, false);
    if (ok)
        *ok = valid;
    return out;
}

int AnsiCharBytes(UINT codePage, unsigned char lead) {
    const UINT cp = Resolve(codePage);
    switch (cp) {
        case 936: case 949: case 950: case 54936:
            return lead >= 0x81 && lead <= 0xFE ? 2 : 1;
        case 932:
            return (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC) ? 2 : 1;
        case CP_UTF8:
            if (lead >= 0xF0 && lead <= 0xF4) return 4;
            if (lead >= 0xE0 && lead <= 0xEF) return 3;
            if (lead >= 0xC2 && lead <= 0xDF) return 2;
            return 1;
        default:
            return 1;
    }
}

std::u16string ToUtf16(std::wstring_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (wchar_t wc : text) {
        const auto c = static_cast<uint32_t>(wc);
        if (c < 0x10000) {
            out.push_back(static_cast<char16_t>(c));
        } else if (c <= 0x10FFFF) {
            out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(kReplacement));
        }
    }
    return out;
}

std::wstring FromUtf16(std::u16string_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            out.push_back(static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00)));
            ++i;
        } else {
            out.push_back(static_cast<wchar_t>(u));
        }
    }
    return out;
}

}  // namespace win
