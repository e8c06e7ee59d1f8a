// The text of the finite-element files (the model file and the mesher
// input), built in a byte buffer with std::to_chars and written to the file
// in large pieces.
//
// Each number comes out byte for byte as printf's conversion in the "C"
// locale gives it (the conversions the files have always been written with):
//   Int      "%d"
//   Fixed    "%.Nf"  (the correctly rounded decimal of the binary value, ties
//                     to even; a negative value that rounds to zero keeps its
//                     sign: "-0.00000")
//   General  "%g"    (six significant digits, trailing zeros dropped)
//   Sci      "%E"    (one digit, six decimals, "E", a signed exponent of at
//                     least two digits: "2.500000E-01"; "INF", "NAN")
// Non-finite values print as printf prints them ("inf", "-nan", ...).
//
// The files are text files: the buffer holds '\n' line ends and goes to the
// file through CStdioFile::Write, which writes CR LF in text mode, as
// WriteString does. The text is ASCII, the same bytes in any ANSI code page.
#pragma once
#include <afx.h>

#include <charconv>
#include <cstddef>
#include <string_view>
#include <vector>

class qtFeaText {
public:
    // A buffer written to file; without a file the text only collects
    // (Text() gives it).
    explicit qtFeaText(CStdioFile* file = nullptr);
    qtFeaText(const qtFeaText&) = delete;
    qtFeaText& operator=(const qtFeaText&) = delete;
    // Leaves what was not flushed unwritten: a writer flushes at the end of
    // its block, and a write that failed must not be tried again here.
    ~qtFeaText() = default;

    qtFeaText& Put(std::string_view text);
    qtFeaText& Put(char c);
    qtFeaText& Int(long long value);
    qtFeaText& Fixed(double value, int precision);
    qtFeaText& General(double value);
    qtFeaText& Sci(double value);

    // The bytes collected since the last flush.
    std::string_view Text() const { return {m_buf.data(), m_size}; }
    // The collected text as a wide string (ASCII widened).
    CString Wide() const;

    // Writes the collected bytes to the file and empties the buffer (without
    // a file the text stays). Throws what the file's Write throws.
    void Flush();
    // Flushes when the buffer has grown past its working size, so that a
    // frame of any size takes bounded memory; called at line ends.
    void FlushIfFull() {
        if (m_size >= kFlushSize)
            Flush();
    }

private:
    static constexpr std::size_t kFlushSize = 1u << 20;

    // Room for n more bytes at the end of the text.
    char* Room(std::size_t n);
    // Ends the text where to_chars stopped writing a number of the named
    // form; throws std::length_error when it had no room.
    void EndAt(std::to_chars_result r, const char* form);

    CStdioFile* m_file = nullptr;
    std::vector<char> m_buf;
    std::size_t m_size = 0;
};
