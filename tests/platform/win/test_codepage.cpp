#include <windows.h>
#include <win/standin.h>

#include <gtest/gtest.h>

#include <iconv.h>

#include <cerrno>
#include <string>
#include <thread>
#include <vector>

namespace {

// The GBK bytes of "砌体计算完成。".
const std::string kGbkDone = "\xC6\xF6\xCC\xE5\xBC\xC6\xCB\xE3\xCD\xEA\xB3\xC9\xA1\xA3";

TEST(CodePage, GbkIsTheDefaultAndRoundTripsExactly) {
    ASSERT_EQ(GetACP(), 936u);
    bool lossy = true;
    EXPECT_EQ(win::ToAnsi(L"砌体计算完成。", CP_THREAD_ACP, &lossy), kGbkDone);
    EXPECT_FALSE(lossy);
    bool ok = false;
    EXPECT_EQ(win::FromAnsi(kGbkDone, CP_ACP, &ok), L"砌体计算完成。");
    EXPECT_TRUE(ok);
}

TEST(CodePage, ConversionsPerCodePage) {
    struct Case {
        UINT cp;
        std::wstring wide;
        std::string bytes;
        bool lossy;
    };
    const std::vector<Case> cases = {
        {936, L"墙 A1", "\xC7\xBD A1", false},
        {936, L"\u20AC", "\x80", false},                  // the euro sign of code page 936
        {936, L"\U0001F600", "?", true},                  // outside GBK
        {936, L"\u0E01x", "?x", true},                    // Thai is not in GBK
        {1252, L"caf\u00E9", "caf\xE9", false},
        {1252, L"砌", "?", true},
        {20127, L"\u00E9t\u00E9", "?t?", true},
        {65001, L"砌", "\xE7\xA0\x8C", false},
        {65001, L"\U0001F600", "\xF0\x9F\x98\x80", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "code page " << c.cp << ", bytes " << testing::PrintToString(c.bytes));
        bool lossy = !c.lossy;
        EXPECT_EQ(win::ToAnsi(c.wide, c.cp, &lossy), c.bytes);
        EXPECT_EQ(lossy, c.lossy);
        if (!c.lossy) {
            EXPECT_EQ(win::FromAnsi(c.bytes, c.cp), c.wide);
        }
    }
}

TEST(CodePage, LengthAndBufferRulesFollowWindows) {
    // -1: the terminator is converted and counted.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, "\xC7\xBD", -1, nullptr, 0), 2);
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, L"墙", -1, nullptr, 0, nullptr, nullptr), 3);
    // An explicit length converts exactly that many units, without terminator.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, L"墙体", 1, nullptr, 0, nullptr, nullptr), 2);

    char narrow[3] = {'x', 'x', 'x'};
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, L"墙", -1, narrow, 3, nullptr, nullptr), 3);
    EXPECT_EQ(std::string(narrow), "\xC7\xBD");

    char small[2];
    SetLastError(0);
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, L"墙", -1, small, 2, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);

    wchar_t wide[2] = {L'x', L'x'};
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "\xC7\xBD", -1, wide, 2), 2);
    EXPECT_EQ(std::wstring(wide), L"墙");
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "ab", -1, wide, 2), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);

    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, nullptr, -1, nullptr, 0), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(MultiByteToWideChar(12345, 0, "a", 1, nullptr, 0), 0);
}

TEST(CodePage, UnrepresentableCharacterBecomesTheDefaultCharacter) {
    const std::wstring text = L"墙\u0E01体\U0001F600";
    BOOL used = FALSE;
    const int n = WideCharToMultiByte(CP_THREAD_ACP, WC_COMPOSITECHECK | WC_DEFAULTCHAR, text.c_str(), -1, nullptr, 0,
                                      "#", &used);
    std::string out(static_cast<size_t>(n), '\0');
    EXPECT_EQ(WideCharToMultiByte(CP_THREAD_ACP, WC_COMPOSITECHECK | WC_DEFAULTCHAR, text.c_str(), -1, out.data(), n,
                                  "#", &used),
              n);
    EXPECT_EQ(out, std::string("\xC7\xBD#\xCC\xE5#\0", 7));
    EXPECT_TRUE(used);

    // Without a default character, '?'.
    used = FALSE;
    char buf[8] = {};
    EXPECT_EQ(WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, L"a\u0E01", 2, buf, 8, nullptr, &used), 2);
    EXPECT_EQ(std::string(buf), "a?");
    EXPECT_TRUE(used);

    // A surrogate pair that arrives as two units is one character.
    EXPECT_EQ(win::ToAnsi(std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}, CP_UTF8), "\xF0\x9F\x98\x80");
}

TEST(CodePage, InvalidInputIsReplacedOrRefused) {
    struct Case {
        UINT cp;
        std::string bytes;
        std::wstring replaced;
    };
    const std::vector<Case> cases = {
        {936, "\xC7 ", L"\uFFFD "},            // a lead byte without a trail byte
        {936, "A\xC7", L"A\uFFFD"},            // cut off at the end
        {65001, "\xFF" "b", L"\uFFFD" "b"},
        {65001, "\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        bool ok = true;
        EXPECT_EQ(win::FromAnsi(c.bytes, c.cp, &ok), c.replaced);
        EXPECT_FALSE(ok);
        SetLastError(0);
        wchar_t buf[8];
        EXPECT_EQ(MultiByteToWideChar(c.cp, MB_ERR_INVALID_CHARS, c.bytes.data(), static_cast<int>(c.bytes.size()), buf, 8), 0);
        EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
    }
}

class AnsiCodePage : public testing::Test {
protected:
    void TearDown() override { winSetAnsiCodePage(936); }
};

TEST_F(AnsiCodePage, SettingIsFollowedByEveryAlias) {
    ASSERT_TRUE(winSetAnsiCodePage(1252));
    EXPECT_EQ(GetACP(), 1252u);
    for (UINT cp : {CP_ACP, CP_THREAD_ACP})
        EXPECT_EQ(win::ToAnsi(L"\u00E9", cp), "\xE9");

    wchar_t text[8] = {};
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE, text, 8), 5);
    EXPECT_EQ(std::wstring(text), L"1252");
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE, nullptr, 0), 5);
    DWORD number = 0;
    EXPECT_GT(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                             reinterpret_cast<LPWSTR>(&number), sizeof(number) / sizeof(wchar_t)),
              0);
    EXPECT_EQ(number, 1252u);

    EXPECT_FALSE(winSetAnsiCodePage(12345));
    EXPECT_FALSE(winSetAnsiCodePage(CP_ACP));
    EXPECT_EQ(GetACP(), 1252u);
}

TEST(Utf16, SurrogatePairsAndLoneUnitsRoundTrip) {
    EXPECT_EQ(win::ToUtf16(L"a\U0001F600"), std::u16string(u"a\xD83D\xDE00"));
    EXPECT_EQ(win::FromUtf16(u"a\xD83D\xDE00"), L"a\U0001F600");
    const std::u16string lone = {u'x', char16_t(0xDC00), char16_t(0xD800)};
    EXPECT_EQ(win::ToUtf16(win::FromUtf16(lone)), lone);
}

TEST(CodePage, LeadBytes) {
    EXPECT_TRUE(IsDBCSLeadByteEx(936, 0xC7));
    EXPECT_FALSE(IsDBCSLeadByteEx(936, 'A'));
    EXPECT_EQ(win::AnsiCharBytes(CP_UTF8, 0xF0), 4);
    EXPECT_EQ(win::AnsiCharBytes(1252, 0xE9), 1);
}

// The bytes iconv (wide to a code page) gives for one character, "?" when
// it cannot (mapped false).
std::string IconvBytes(iconv_t cd, wchar_t c, bool& mapped) {
    char out[16];
    char* in = reinterpret_cast<char*>(&c);
    size_t inLeft = sizeof c;
    char* o = out;
    size_t outLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    mapped = iconv(cd, &in, &inLeft, &o, &outLeft) != static_cast<size_t>(-1);
    return mapped ? std::string(out, static_cast<size_t>(o - out)) : std::string("?");
}

// The encoder keeps a table of the bytes of each character it meets; those
// bytes must be iconv's own, for every character of the basic multilingual
// plane, alone and inside text, with '?' where GBK has none.
TEST(CodePage, TableEncodingIsIconvsForEveryCharacter) {
    iconv_t cd = iconv_open("CP936", "WCHAR_T");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    std::wstring text;
    std::string want;
    for (wchar_t c = 1; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        bool mapped = false;
        const std::string bytes = IconvBytes(cd, c, mapped);
        bool lossy = false;
        ASSERT_EQ(win::ToAnsi(std::wstring(1, c), 936, &lossy), bytes) << std::hex << static_cast<unsigned>(c);
        ASSERT_EQ(lossy, !mapped) << std::hex << static_cast<unsigned>(c);
        text += c;
        text += L"ab";
        want += bytes + "ab";
    }
    iconv_close(cd);
    EXPECT_EQ(win::ToAnsi(text, 936), want);
    // Inside text with a surrogate pair, the same bytes through iconv.
    EXPECT_EQ(win::ToAnsi(std::wstring(L"墙") + L"\xD83D\xDE00" + L"x", 936),
              win::ToAnsi(L"墙", 936) + win::ToAnsi(std::wstring(1, static_cast<wchar_t>(0x1F600)), 936) + "x");
    int n = WideCharToMultiByte(CP_THREAD_ACP, 0, L"砌体计算完成。", -1, nullptr, 0, nullptr, nullptr);
    EXPECT_EQ(n, static_cast<int>(kGbkDone.size()) + 1);
}

// GBK text decodes a character at a time through a table of lead-trail pairs:
// every pair, alone and between ASCII, gives what iconv gives for the whole
// bytes, with U+FFFD for each byte iconv skips (an invalid or cut-off pair,
// a lone 0x80 or 0xFF).
TEST(CodePage, TableDecodingIsIconvsForEveryPair) {
    iconv_t cd = iconv_open("WCHAR_T", "CP936");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    // The bytes as iconv decodes them, one U+FFFD per byte it cannot take.
    auto reference = [&](const std::string& bytes, bool& valid) {
        std::wstring out;
        valid = true;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(bytes.data());
        size_t inLeft = bytes.size();
        while (inLeft > 0) {
            wchar_t chunk[64];
            char* o = reinterpret_cast<char*>(chunk);
            size_t outLeft = sizeof chunk;
            const size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
            const int err = errno;
            out.append(chunk, static_cast<size_t>(reinterpret_cast<wchar_t*>(o) - chunk));
            if (r != static_cast<size_t>(-1))
                break;
            if (err == E2BIG)
                continue;
            valid = false;
            out.push_back(0xFFFD);
            ++in;
            --inLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    };
    std::string all;
    for (int lead = 0x80; lead <= 0xFF; ++lead) {
        for (int trail = 0; trail <= 0xFF; ++trail) {
            if (trail == 0)
                continue;
            std::string bytes = "a";
            bytes += static_cast<char>(lead);
            bytes += static_cast<char>(trail);
            bytes += "b";
            bool valid = false, ok = false;
            const std::wstring want = reference(bytes, valid);
            ASSERT_EQ(win::FromAnsi(bytes, 936, &ok), want) << std::hex << lead << " " << trail;
            ASSERT_EQ(ok, valid) << std::hex << lead << " " << trail;
            all += bytes;
        }
    }
    // The pairs side by side, and a lead byte cut off at the end.
    bool valid = false, ok = false;
    EXPECT_EQ(win::FromAnsi(all + "\xB6", 936, &ok), reference(all + "\xB6", valid));
    EXPECT_EQ(ok, valid);
    EXPECT_FALSE(ok);
    iconv_close(cd);
}

}  // namespace

// The tables are one per code page for the whole process and are filled by
// whichever thread meets a character first. Threads encoding every
// character at once, into a table no other test here fills (Big5), and
// decoding GBK at once, each get exactly what iconv gives.
TEST(CodePage, ThreadsFillingTheSharedTablesAtOnceEachGetIconvsBytes) {
    iconv_t to950 = iconv_open("CP950", "WCHAR_T");
    iconv_t from936 = iconv_open("WCHAR_T", "CP936");
    ASSERT_NE(to950, reinterpret_cast<iconv_t>(-1));
    ASSERT_NE(from936, reinterpret_cast<iconv_t>(-1));
    std::wstring text;
    std::string want;
    for (wchar_t c = 0x20; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        bool mapped = false;
        text += c;
        want += IconvBytes(to950, c, mapped);
    }
    // Every GBK pair of lead 0x81-0xFE and trail 0x40-0xFE that iconv
    // takes as one character, side by side.
    std::string gbk;
    std::wstring chars;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            char* in = bytes;
            size_t inLeft = 2;
            wchar_t one[4];
            char* o = reinterpret_cast<char*>(one);
            size_t outLeft = sizeof one;
            iconv(from936, nullptr, nullptr, nullptr, nullptr);
            if (iconv(from936, &in, &inLeft, &o, &outLeft) == static_cast<size_t>(-1) ||
                reinterpret_cast<wchar_t*>(o) - one != 1)
                continue;
            gbk.append(bytes, 2);
            chars += one[0];
        }
    }
    iconv_close(to950);
    iconv_close(from936);

    constexpr int kThreads = 8;
    std::vector<int> encoded(kThreads, 0), decoded(kThreads, 0);
    std::vector<std::thread> crew;
    for (int t = 0; t < kThreads; ++t) {
        crew.emplace_back([&, t] {
            encoded[static_cast<size_t>(t)] = win::ToAnsi(text, 950) == want ? 1 : 0;
            bool ok = false;
            decoded[static_cast<size_t>(t)] = win::FromAnsi(gbk, 936, &ok) == chars && ok ? 1 : 0;
        });
    }
    for (std::thread& t : crew)
        t.join();
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(encoded[static_cast<size_t>(t)], 1) << "thread " << t;
        EXPECT_EQ(decoded[static_cast<size_t>(t)], 1) << "thread " << t;
    }
}
