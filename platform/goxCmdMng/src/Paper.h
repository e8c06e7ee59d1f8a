#pragma once
// What the drawing writers (SVG, DXF, PDF) share: the file a drawing name is
// written to, writing beside the target and renaming into place, colours on
// paper, the nearest index colour, dash patterns, the extents of the drawing
// and the layout of texts line by line.

#include <goxCmdMng/qoiColor.h>
#include <goxCmdMng/qoiEntity.h>
#include <goxCmdMng/qoiTable.h>
#include <goxCmdMng/qoiText.h>

#include <GoxGeo/gePoint2d.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cmdmng::detail {

// ---------------------------------------------------------------- files

// A name as the system passes it (backslashes, possibly a doubled separator
// where a folder that ends in one was joined with "%s\%s") as a file-system
// path with single separators.
std::filesystem::path SystemPath(std::wstring_view name);

// Writes the bytes to a temporary file beside `file` and renames it into
// place. On failure the previous file is left as it was, the temporary is
// removed and `error` (when given) names the file and the reason. A
// read-only file is never replaced.
bool WriteFileReplacing(const std::filesystem::path& file, std::string_view bytes, std::string* error);

// A fresh temporary name beside `file` (the writers that stream, like the
// PDF surface, write to it themselves).
std::filesystem::path TemporaryBeside(const std::filesystem::path& file);
// Renames `temporary` onto `file`; on failure (and when `file` is
// read-only) removes the temporary.
bool ReplaceWith(const std::filesystem::path& temporary, const std::filesystem::path& file, std::string* error);

// ---------------------------------------------------------------- colours

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A colour on a white page: the foreground (entry 7 of the host colour
// table, white on the host's dark view) and white itself print black.
Rgb OnPaper(const qoiColor& color);
// The colour the PDF prints for a shown colour: a colour that is an entry
// of the host colour table takes the PDF table's entry (SetPDFColor) unless
// the PDF uses its default colours; then on paper as above.
Rgb PdfColor(const qoiColor& color);

// "#rrggbb".
std::string HexColor(const Rgb& c);

// The index colour of the exchange format nearest to the colour (1..255;
// the foreground gives 7, which CAD shows black on white and white on
// black).
int NearestIndexColor(const qoiColor& color);
// The colour of index 1..255 (others give the foreground's white).
Rgb IndexColorRgb(int index);

// ---------------------------------------------------------------- line types

// The line type an entity is drawn with: its override, else its layer's;
// null for a continuous line.
const qoiLineType* EntityLineType(const qoiEntity& e);
// The entity's dash pattern as alternate dash and gap lengths, dash first
// (drawing units; a dot is a dash of 0): consecutive dashes or gaps are
// joined, a leading gap moves to the end. Empty for a continuous line.
std::vector<double> DashArray(const qoiEntity& e);

// ---------------------------------------------------------------- extents

struct Extents {
    double x0 = 0.0;
    double y0 = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;
    bool empty = true;

    void Add(double x, double y);
    void Add(const gePoint2d& p) { Add(p.x, p.y); }
    double Width() const { return empty ? 0.0 : x1 - x0; }
    double Height() const { return empty ? 0.0 : y1 - y0; }
};

// Every coordinate of the entity is finite (the writers skip the others).
bool IsDrawable(const qoiEntity& e);
// The extents of every drawable entity, texts by their boxes.
Extents DrawingExtents();
// The extents widened by a margin of 5 % of the larger side (at least 1
// unit); an empty drawing gives the box 0..100 square.
Extents PaperExtents(const Extents& drawn);

// ---------------------------------------------------------------- texts

// A piece of one text line in one colour (none: the entity's colour).
struct TextRun {
    std::wstring text;
    std::optional<qoiColor> color;
};

// One line of a text, placed: the anchor lies on the line's baseline at the
// horizontal attachment (0 left end, 1 middle, 2 right end).
struct TextLine {
    gePoint2d anchor;
    double rotation = 0.0;     // radians, counter-clockwise
    double height = 0.0;       // drawing units
    double widthFactor = 1.0;  // horizontal scale of the characters
    int horizontal = 0;
    std::vector<TextRun> runs;

    std::wstring Plain() const;
    // The box the line fills (estimated character widths) as four corners.
    std::vector<gePoint2d> Corners() const;
};

// Estimated advance of a line: a CJK character as wide as the height, any
// other character 0.6 of it; times the width factor. Picking uses it too.
double EstimatedTextWidth(std::wstring_view line, double height, double widthFactor);
// Distance between the baselines of two lines of a multi-line text: the
// height x 5/3 x the line-spacing factor (1 when not positive).
double MTextLinePitch(const qoiMText& m, double height);

// The width factor a text is drawn with: its own times its style's.
double TextWidthFactor(const qoiEntity& e);

// The lines of a single-line or multi-line text with their runs (codes
// other than the paragraph break and the colour change removed), laid out
// as they are drawn; empty for other entities and texts of no height.
std::vector<TextLine> LayOutText(const qoiEntity& e);

// The runs of a multi-line text string, one list per paragraph; a colour
// change lasts until "\C*;" (back to the entity's colour), across
// paragraphs.
std::vector<std::vector<TextRun>> MTextRuns(std::wstring_view text);

// ---------------------------------------------------------------- numbers

// A number with at most `decimals` decimals, trailing zeros removed, never
// "-0"; locale-independent.
std::string Num(double v, int decimals = 3);

// ---------------------------------------------------------------- writers

bool WriteSvgFile(const std::filesystem::path& file, std::string* error);
bool WriteDxfFile(const std::filesystem::path& file, std::string* error);
// A PDF of one page holding the drawing as it stands.
bool WritePdfFile(const std::filesystem::path& file, std::string* error);

// The PDF document of the host's PDF calls.
int PdfBegin(const std::filesystem::path& file);
int PdfBeginPage();
int PdfRender();
int PdfEndPage();
int PdfEnd();
// Drops an unfinished document and its temporary file.
void PdfAbandon();

// The PDF writer lives in a module of its own (cairo and fontconfig, with
// the fifteen libraries they load, cost a process some 2.5 ms to start),
// loaded beside this library the first time a PDF is written. The
// functions above call it through this table, which the module's
// kPdfWriterEntry gives.
struct PdfWriter {
    bool (*writeFile)(const std::filesystem::path& file, std::string* error);
    int (*begin)(const std::filesystem::path& file);
    int (*beginPage)();
    int (*render)();
    int (*endPage)();
    int (*end)();
    void (*abandon)();
};
inline constexpr const char* kPdfWriterModule = "libgoxCmdMngPdf.so";
inline constexpr const char* kPdfWriterEntry = "goxCmdMngPdfWriter";

}  // namespace cmdmng::detail
