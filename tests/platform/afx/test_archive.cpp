/*
 * Checks the bytes CArchive writes, the values it reads back and the way it fails, over real files
 * in a temporary folder. Store runs a callback on a storing archive and returns what reached the
 * disk; Load writes given bytes to the same a.bin and runs a callback on a loading archive. Most
 * tests compare stored bytes with a literal, then load bytes and check the values, so an error
 * shared by both directions still shows. Tests about file position, remaining bytes or destruction
 * build their own CFile and CArchive, because the order in which the two end matters there.
 */
#include <afx.h>
#include <win/standin.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TempDir.h"

namespace {

using testsupport::ReadBytes;
using testsupport::TempDir;
using testsupport::WriteBytes;
using ByteVec = std::vector<unsigned char>;

class ArchiveTest : public testing::Test {
protected:
    // Stores through `fill` with the given buffer size and returns the file's bytes.
    template <class F>
    ByteVec Store(F&& fill, int bufSize = 4096) {
        CFile file(m_dir.WinPath("a.bin").c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store, bufSize);
        fill(ar);
        // The archive may still hold buffered bytes, so it closes first, while the file can take
        // them; only then is the file closed and read back.
        ar.Close();
        file.Close();
        return ReadBytes(m_dir / "a.bin");
    }
    // Loads `bytes` through `read` with the given buffer size.
    template <class F>
    void Load(const ByteVec& bytes, F&& read, int bufSize = 4096) {
        WriteBytes(m_dir / "a.bin", bytes);
        CFile file(m_dir.WinPath("a.bin").c_str(), CFile::modeRead);
        // Declared after the file and so destroyed before it: the archive never outlives the CFile
        // it points to, even when the callback leaves by an exception.
        CArchive ar(&file, CArchive::load, bufSize);
        read(ar);
    }
    TempDir m_dir;
};

// Joins the parts in order. An empty part adds nothing, which the zero-length string case below
// relies on.
ByteVec Concat(std::initializer_list<ByteVec> parts) {
    ByteVec all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST_F(ArchiveTest, NumbersAreLittleEndianFixedWidthWhateverTheBuffer) {
    const ByteVec expected = {
        0x12,                                            // BYTE
        0x56, 0x34,                                      // WORD
        0xFE, 0xFF,                                      // short -2
        0xFF, 0xFF, 0xFF, 0xFF,                          // int -1
        0xEF, 0xBE, 0xAD, 0xDE,                          // UINT 0xDEADBEEF
        0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x81,  // LONGLONG
        0xF0, 0xDE, 0xBC, 0x9A, 0x78, 0x56, 0x34, 0x12,  // ULONGLONG
        0x00, 0x00, 0xC0, 0x3F,                          // float 1.5
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0,  // double -2
    };
    const LONGLONG ll = static_cast<LONGLONG>(0x8102030405060708ull);
    // Sizes 1 and 3 ask for a buffer smaller than an 8-byte value, so a value has to be carried
    // across buffer ends; 4096 holds all 41 bytes at once. The result must be the same.
    for (int bufSize : {1, 3, 4096}) {
        SCOPED_TRACE(bufSize);
        const ByteVec bytes = Store(
            [&](CArchive& ar) {
                ar << BYTE{0x12} << WORD{0x3456} << short{-2} << -1 << 0xDEADBEEFu << ll << ULONGLONG{0x123456789ABCDEF0}
                   << 1.5f << -2.0;
            },
            bufSize);
        EXPECT_EQ(bytes, expected);
        // Loads the literal and not the stored bytes, so reading is checked even if storing went
        // wrong.
        Load(
            expected,
            [&](CArchive& ar) {
                BYTE b;
                WORD w;
                short s;
                int i;
                UINT u;
                LONGLONG l;
                ULONGLONG ul;
                float f;
                double d;
                ar >> b >> w >> s >> i >> u >> l >> ul >> f >> d;
                EXPECT_EQ(b, 0x12);
                EXPECT_EQ(w, 0x3456);
                EXPECT_EQ(s, -2);
                EXPECT_EQ(i, -1);
                EXPECT_EQ(u, 0xDEADBEEFu);
                EXPECT_EQ(l, ll);
                EXPECT_EQ(ul, 0x123456789ABCDEF0u);
                EXPECT_EQ(f, 1.5f);
                EXPECT_EQ(d, -2.0);
                // The widths add up to 1+2+2+4+4+8+8+4+8 = 41, the whole file, so a read that took
                // too much or too little would show here.
                EXPECT_EQ(ar.GetBytesLeft(), 0u);
            },
            bufSize);
    }
}

TEST_F(ArchiveTest, StringLengthPrefixesInBothForms) {
    struct Case {
        size_t n;
        ByteVec prefix;
    };
    // Lengths on both sides of each switch of form. Up to 254 one byte is enough; from 255 a 0xFF
    // is followed by a WORD; from 65534 a 0xFF and a 0xFFFF are followed by a 32-bit count. 65534
    // can't use the WORD form: it would give FF FE FF, which is the wide-string marker.
    const std::vector<Case> cases = {
        {0, {0x00}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {65533, {0xFF, 0xFD, 0xFF}},
        {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {65535, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
    };
    const ByteVec wideMarker = {0xFF, 0xFE, 0xFF};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        const std::string narrow(c.n, 'x');
        const std::wstring wide(c.n, L'x');

        // The int after the string proves the length right: one byte too many or too few and it
        // would not read back as 7.
        ByteVec bytes = Store([&](CArchive& ar) { ar << CStringA(narrow) << 7; });
        EXPECT_EQ(bytes, Concat({c.prefix, ByteVec(c.n, 'x'), {7, 0, 0, 0}}));
        // Loads a narrow string into a wide CString; the block after it does the reverse, so the
        // stored form and the type of the target need not agree.
        Load(bytes, [&](CArchive& ar) {
            CString s;
            int after = 0;
            ar >> s >> after;
            EXPECT_EQ(std::wstring(s.GetString()), wide);
            EXPECT_EQ(after, 7);
        });

        bytes = Store([&](CArchive& ar) { ar << CString(wide) << 7; });
        ByteVec units;
        for (size_t i = 0; i < c.n; ++i)
            units.insert(units.end(), {'x', 0});
        // The count after the marker is in UTF-16 units, not bytes: for 254 characters the prefix
        // stays 0xFE although 508 bytes follow.
        EXPECT_EQ(bytes, Concat({wideMarker, c.prefix, units, {7, 0, 0, 0}}));
        Load(bytes, [&](CArchive& ar) {
            CStringA s;
            int after = 0;
            ar >> s >> after;
            EXPECT_EQ(std::string(s.GetString()), narrow);
            EXPECT_EQ(after, 7);
        });
        Load(bytes, [&](CArchive& ar) {
            CString s;
            ar >> s;
            EXPECT_EQ(s.GetLength(), static_cast<int>(c.n));
        });
    }
}

TEST_F(ArchiveTest, TextRoundTrips) {
    // A narrow GBK string, as the model records store their texts.
    const ByteVec gbk = Store([](CArchive& ar) { ar << CStringA(CString(L"砌体计算完成。")); });
    // The prefix counts bytes: seven characters of two bytes each give 14.
    EXPECT_EQ(gbk, Concat({{14}, {0xC6, 0xF6, 0xCC, 0xE5, 0xBC, 0xC6, 0xCB, 0xE3, 0xCD, 0xEA, 0xB3, 0xC9, 0xA1, 0xA3}}));
    Load(gbk, [](CArchive& ar) {
        CString s;
        ar >> s;
        EXPECT_EQ(s, L"砌体计算完成。");
    });

    // A wide string counts UTF-16 units.
    const ByteVec wide = Store([](CArchive& ar) { ar << L"a\U0001F600"; });
    // The count is 3: one unit for the letter and two for the surrogate pair D83D DE00, each
    // stored low byte first.
    EXPECT_EQ(wide, (ByteVec{0xFF, 0xFE, 0xFF, 3, 'a', 0, 0x3D, 0xD8, 0x00, 0xDE}));
    Load(wide, [](CArchive& ar) {
        CString s;
        ar >> s;
        EXPECT_EQ(s, L"a\U0001F600");
    });
}

TEST_F(ArchiveTest, NarrowTextTheCodePageCannotReadLoadsEmpty) {
    // Three text bytes, then the int 9. 0xC7 opens a double-byte character that 0x20 cannot
    // complete, so the text has no valid reading.
    const ByteVec bytes = {3, 0xC7, 0x20, 0xFF, 9, 0, 0, 0};
    Load(bytes, [](CArchive& ar) {
        // Starts non-empty so that the test can tell a string that was cleared from one left
        // alone.
        CString s(L"previous");
        int after = 0;
        ar >> s >> after;
        EXPECT_TRUE(s.IsEmpty());
        EXPECT_EQ(after, 9);  // the stream stays in step
    });
}

TEST_F(ArchiveTest, TruncatedFileThrowsEndOfFile) {
    // Six bytes: the int takes four, and the two left are too few for the eight of a double.
    Load({1, 0, 0, 0, 0, 0}, [](CArchive& ar) {
        int i = 0;
        ar >> i;
        EXPECT_EQ(i, 1);
        double d = 5.0;
        try {
            ar >> d;
            FAIL() << "no exception";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
            EXPECT_FALSE(e.m_strFileName.IsEmpty());
        }
        EXPECT_EQ(d, 5.0);  // untouched
    });
    Load({1, 2, 3}, [](CArchive& ar) {
        char buf[8];
        EXPECT_EQ(ar.Read(buf, 8), 3u);  // Read itself does not throw
        EXPECT_EQ(ar.Read(buf, 8), 0u);
    });
    // The prefix promises five characters but only two follow.
    Load({5, 'a', 'b'}, [](CArchive& ar) {
        CString s;
        EXPECT_THROW(ar >> s, CArchiveException);
    });
}

TEST_F(ArchiveTest, CorruptLengthsNeverAllocate) {
    // Lengths far beyond the data behind them. The first two climb through the escapes, 0xFF,
    // 0xFFFF and, in the first, 0xFFFFFFFF, to a 64-bit or 32-bit count. The third is a wide
    // string of 2^64 - 1 units, whose size in bytes would not fit in 64 bits. The expected cause
    // is endOfFile, so the length has to be held against what the file still has before memory is
    // asked for.
    const std::vector<ByteVec> corrupt = {
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},  // 2^63 - 1
        {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0x7F, 'a', 'b', 'c'},                              // 2^31 - 2
        {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
    };
    for (size_t i = 0; i < corrupt.size(); ++i) {
        SCOPED_TRACE(i);
        Load(corrupt[i], [](CArchive& ar) {
            CString s;
            try {
                ar >> s;
                FAIL() << "no exception";
            } catch (const CArchiveException& e) {
                EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
            }
        });
    }
}

TEST_F(ArchiveTest, WrongDirectionThrows) {
    // The exception is caught inside the callback, so Store still closes the archive normally; its
    // returned bytes are of no interest here.
    Store([](CArchive& ar) {
        int i;
        try {
            ar >> i;
            FAIL() << "no exception";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::writeOnly);
        }
        EXPECT_TRUE(ar.IsStoring());
        EXPECT_FALSE(ar.IsLoading());
    });
    Load({1, 0, 0, 0}, [](CArchive& ar) {
        try {
            ar << 1;
            FAIL() << "no exception";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::readOnly);
        }
        EXPECT_THROW(ar << CString(L"x"), CArchiveException);
        EXPECT_TRUE(ar.IsLoading());
    });
}

TEST_F(ArchiveTest, ClosingALoadingArchiveLeavesTheFileAtItsPosition) {
    WriteBytes(m_dir / "a.bin", ByteVec(100, 1));
    CFile file(m_dir.WinPath("a.bin").c_str(), CFile::modeRead);
    {
        CArchive ar(&file, CArchive::load);
        int i;
        ar >> i;
        EXPECT_EQ(ar.GetBytesLeft(), 96u);
        // The archive may have read well past the four bytes taken. Closing must hand the surplus
        // back, or the next reader of the file would start too late.
        ar.Close();
        EXPECT_THROW(ar >> i, CArchiveException);
    }
    EXPECT_EQ(file.GetPosition(), 4u);
    // A second archive on the same file starts at position 4 and so sees 100 - 4 = 96 bytes.
    EXPECT_EQ(CArchive(&file, CArchive::load).GetBytesLeft(), 96u);
}

// The rest of the file is asked once and counted down: the count stays
// right over buffer refills, reads past the buffer, the end of the file and
// a move of the file through GetFile.
TEST_F(ArchiveTest, BytesLeftFollowEveryKindOfRead) {
    WriteBytes(m_dir / "b.bin", ByteVec(1000, 7));
    CFile file(m_dir.WinPath("b.bin").c_str(), CFile::modeRead);
    CArchive ar(&file, CArchive::load, 64);
    EXPECT_EQ(ar.GetBytesLeft(), 1000u);
    int i = 0;
    ar >> i;
    EXPECT_EQ(ar.GetBytesLeft(), 996u);
    BYTE big[300];
    EXPECT_EQ(ar.Read(big, 300), 300u);  // past the buffer: straight from the file
    EXPECT_EQ(ar.GetBytesLeft(), 696u);
    for (int k = 0; k < 20; ++k)  // 20 refills of the 64-byte buffer
        ar.Read(big, 30);
    // The 20 reads take 600 bytes, and 696 - 600 = 96. Since 30 does not divide 64, some of them
    // run across a buffer end.
    EXPECT_EQ(ar.GetBytesLeft(), 96u);
    // Has to come before the Seek: bytes still buffered from the old position would otherwise be
    // served after the move.
    ar.Flush();  // gives back what was read ahead
    ar.GetFile()->Seek(900, CFile::begin);
    EXPECT_EQ(ar.GetBytesLeft(), 100u);
    // Asks for 200 with 100 left, so the count must fall by what was read and stop at 0.
    EXPECT_EQ(ar.Read(big, 200), 100u);
    EXPECT_EQ(ar.GetBytesLeft(), 0u);
}

TEST_F(ArchiveTest, DestructorFlushesAStoringArchive) {
    {
        CFile file(m_dir.WinPath("a.bin").c_str(), CFile::modeCreate | CFile::modeWrite);
        // Destroyed before the file, in reverse order of declaration, so its last bytes can still
        // be written without a call to Close.
        CArchive ar(&file, CArchive::store);
        ar << 0x01020304;
    }
    EXPECT_EQ(ReadBytes(m_dir / "a.bin"), (ByteVec{4, 3, 2, 1}));
    {
        CFile file(m_dir.WinPath("a.bin").c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
        ar << 1;
    }
    // modeCreate emptied the file of the first block, and the flag made the destructor drop the
    // buffered int, so nothing is left.
    EXPECT_TRUE(ReadBytes(m_dir / "a.bin").empty());
    EXPECT_THROW(CArchive(nullptr, CArchive::load), CInvalidArgException);
}

}  // namespace
