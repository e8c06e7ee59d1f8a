/*
 * Pins down how CString behaves at its edges: indices out of range, null pointers, empty text and
 * conversion through the ANSI code page. Substring and editing calls clamp bad indices, searches
 * answer -1, and element access throws. Editing calls work on the string in place, so several
 * tests carry one string through a chain of calls and the order of the lines matters.
 */
#include <afx.h>
#include <win/standin.h>

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

namespace {

TEST(CString, SubstringsAreClampedNeverThrown) {
    const CString s(L"横墙ABC");
    struct Case {
        CString got;
        const wchar_t* want;
    };
    // A negative start counts as 0 without shortening the count, so Mid(-2, 3) still returns three
    // characters. A negative count gives an empty string.
    const std::vector<Case> cases = {
        {s.Mid(2), L"ABC"},      {s.Mid(-3), L"横墙ABC"}, {s.Mid(9), L""},    {s.Mid(1, 2), L"墙A"},
        {s.Mid(3, 99), L"BC"},   {s.Mid(2, -1), L""},     {s.Mid(-2, 3), L"横墙A"},
        {s.Left(2), L"横墙"},    {s.Left(-1), L""},       {s.Left(99), L"横墙ABC"},
        {s.Right(3), L"ABC"},    {s.Right(-1), L""},      {s.Right(99), L"横墙ABC"},
    };
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

TEST(CString, Searches) {
    const CString path(L"D:\\proj\\砌体\\a.dat");
    // The backslashes stand at 2, 7 and 10, since each Chinese character counts as one element.
    EXPECT_EQ(path.ReverseFind(L'\\'), 10);
    EXPECT_EQ(path.Find(L'\\'), 2);
    EXPECT_EQ(path.Find(L'\\', 3), 7);
    EXPECT_EQ(path.Find(L"砌体"), 8);
    EXPECT_EQ(path.Find(L"proj", 4), -1);
    EXPECT_EQ(path.Find(L'x'), -1);
    // A start outside the string finds nothing; it is not clamped as in Mid.
    EXPECT_EQ(path.Find(L'\\', -1), -1);
    EXPECT_EQ(path.Find(L'\\', 99), -1);
    EXPECT_EQ(path.Find(static_cast<const wchar_t*>(nullptr)), -1);
    EXPECT_EQ(CString().ReverseFind(L'\\'), -1);
}

TEST(CString, ComparisonsAndCase) {
    EXPECT_EQ(CString(L"Wall").CompareNoCase(L"wALL"), 0);
    EXPECT_EQ(CString(L"a").CompareNoCase(L"B"), -1);
    EXPECT_EQ(CString(L"\u00C4x").CompareNoCase(L"\u00E4X"), 0);
    EXPECT_EQ(CString(L"b").Compare(L"a"), 1);
    // "B" is 0x42 and "a" is 0x61, so the capital sorts first.
    EXPECT_EQ(CString(L"B").Compare(L"a"), -1);  // ordinal
    // A null pointer compares like an empty string.
    EXPECT_EQ(CString(L"x").Compare(nullptr), 1);
    EXPECT_TRUE(CString(L"a") < CString(L"b"));
    EXPECT_TRUE(CString(L"a") == L"a");
    EXPECT_TRUE(L"a" == CString(L"a"));
    EXPECT_TRUE(CString(L"a") != L"b");
    EXPECT_TRUE(CString() == static_cast<const wchar_t*>(nullptr));

    CString s(L"ab\u00E4");
    EXPECT_EQ(s.MakeUpper(), L"AB\u00C4");
    EXPECT_EQ(s.MakeLower(), L"ab\u00E4");
}

TEST(CString, EditingReturnsCounts) {
    // The ideographic space U+3000 counts as white space at the end, while the blank inside the
    // text stays.
    CString s(L"  \t横墙 A \r\n\u3000");
    EXPECT_EQ(s.Trim(), L"横墙 A");
    CString t(L"xx墙xx");
    EXPECT_EQ(t.Trim(L'x'), L"墙");
    CString u(L"-+a+-");
    EXPECT_EQ(u.TrimLeft(L"-+"), L"a+-");
    EXPECT_EQ(u.TrimRight(L"-+"), L"a");

    CString r(L"a\\b\\c");
    EXPECT_EQ(r.Replace(L'\\', L'/'), 2);
    EXPECT_EQ(r, L"a/b/c");
    CString w(L"墙 墙 墙");
    // The replacement contains the text searched for. The count of 3 shows that inserted text is
    // not searched again.
    EXPECT_EQ(w.Replace(L"墙", L"横墙"), 3);
    EXPECT_EQ(w, L"横墙 横墙 横墙");
    EXPECT_EQ(w.Replace(L"", L"x"), 0);
    // A null replacement deletes the matches, here the two blanks.
    EXPECT_EQ(w.Replace(L" ", nullptr), 2);
    EXPECT_EQ(w, L"横墙横墙横墙");
    EXPECT_EQ(w.Remove(L'横'), 3);
    EXPECT_EQ(w, L"墙墙墙");

    CString ins(L"ac");
    EXPECT_EQ(ins.Insert(1, L'b'), 3);
    // An index past the end appends and a negative one inserts at the front; the result is the new
    // length.
    EXPECT_EQ(ins.Insert(99, L"d"), 4);
    EXPECT_EQ(ins.Insert(-5, L"_"), 5);
    EXPECT_EQ(ins, L"_abcd");
    // "_abcd" loses "ab" and keeps 3 characters, then loses "d" and keeps 2. Deleting past the end
    // changes nothing.
    EXPECT_EQ(ins.Delete(1, 2), 3);
    EXPECT_EQ(ins.Delete(2, 99), 2);
    EXPECT_EQ(ins.Delete(99), 2);
    EXPECT_EQ(ins, L"_c");
}

TEST(CString, TokenizeWalksTheTokens) {
    const CString line(L",,a,,墙;c;");
    std::vector<CString> tokens;
    int pos = 0;
    // The loop must test the position, which becomes -1 when no token is left. Empty fields are
    // skipped, so the doubled commas yield no tokens.
    for (CString tok = line.Tokenize(L",;", pos); pos != -1; tok = line.Tokenize(L",;", pos))
        tokens.push_back(tok);
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[0], L"a");
    EXPECT_EQ(tokens[1], L"墙");
    EXPECT_EQ(tokens[2], L"c");
    int bad = -4;
    EXPECT_TRUE(line.Tokenize(L",", bad).IsEmpty());
    EXPECT_EQ(bad, -1);
}

TEST(CString, BufferFilledByTheCaller) {
    CString s(L"old");
    wchar_t* buf = s.GetBuffer(520);
    std::wcscpy(buf, L"D:\\工程\\");
    // The text was written straight into the buffer, so the length has to be taken again from its
    // terminator.
    s.ReleaseBuffer();
    EXPECT_EQ(s, L"D:\\工程\\");
    EXPECT_EQ(s.GetLength(), 6);

    wchar_t* fixed = s.GetBufferSetLength(3);
    fixed[0] = L'a';
    // An explicit length cuts the string to one character without looking for a terminator.
    s.ReleaseBuffer(1);
    EXPECT_EQ(s, L"a");
    EXPECT_THROW(s.GetBuffer(-1), CInvalidArgException);
}

TEST(CString, ElementAccess) {
    CString s(L"墙体");
    EXPECT_EQ(s[0], L'墙');
    EXPECT_EQ(s[size_t{1}], L'体');
    EXPECT_EQ(s.GetAt(1), L'体');
    // Index 2 equals the length, so even the terminator's place is refused.
    EXPECT_THROW(s.GetAt(2), CInvalidArgException);
    EXPECT_THROW(s[-1], CInvalidArgException);
    s.SetAt(0, L'横');
    EXPECT_EQ(s, L"横体");
    EXPECT_THROW(s.SetAt(5, L'x'), CInvalidArgException);
}

TEST(CString, ConcatenationAndConversions) {
    CString s = CString(L"a") + L"b" + L'c';
    s = L'<' + s + CString(L">");
    // The source points into the string being extended, so the append has to survive its own
    // change of storage.
    s += s.GetString();  // appending itself
    EXPECT_EQ(s, L"<abc><abc>");
    s = std::wstring(L"墙");
    EXPECT_EQ(s.GetLength(), 1);

    // Narrow text is in the ANSI code page.
    EXPECT_EQ(CString("\xC7\xBD\xCC\xE5"), L"墙体");
    EXPECT_EQ(std::string(CStringA(CString(L"墙体"))), "\xC7\xBD\xCC\xE5");
    // The Thai letter has no place in the code page and becomes a question mark.
    EXPECT_EQ(std::string(CStringA(L"\u0E01")), "?");
    EXPECT_EQ(CString(CStringA("\xC7\xBD")), L"墙");
    EXPECT_TRUE(CString(static_cast<const wchar_t*>(nullptr)).IsEmpty());
    // A null pointer alone makes an empty string, but together with a length it is refused.
    EXPECT_THROW(CString(static_cast<const wchar_t*>(nullptr), 2), CInvalidArgException);
    EXPECT_EQ(CString(L'-', 3), L"---");
    EXPECT_EQ(CString(L"abc", 2), L"ab");

    // Equal strings must hash alike, or the set would keep both copies of "a".
    std::unordered_set<CString> set{CString(L"a"), CString(L"a"), CString(L"b")};
    EXPECT_EQ(set.size(), 2u);
}

}  // namespace
