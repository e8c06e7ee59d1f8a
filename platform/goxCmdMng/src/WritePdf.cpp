// PDF output through cairo: A3 landscape pages (420 x 297 mm), white, the
// drawing fitted to its extents inside a 10 mm page margin, texts in
// WenQuanYi Micro Hei (embedded, so CJK text stays text).
//
// The host's PDF calls build one document: BeginRenderPDFFile opens it on a
// temporary file beside the target, every BeginPDFPage / RenderPDF /
// EndPDFPage adds one page holding the drawing as it stands at RenderPDF,
// and EndRenderPDFFile finishes it and renames it into place.
//
// cairo's own file output reports success on a disk that fills up (a PDF
// cut short, or empty, was renamed over the drawing before): the bytes go
// through a checked file instead, and a document replaces the old file
// only when every byte was written, the file's size agrees and its close
// succeeded.

#include "Paper.h"
#include "State.h"

#include <GoxGeo/xAngle.h>
#include <win/standin.h>

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <system_error>

namespace fs = std::filesystem;

namespace cmdmng::detail {
namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr double kPageWidth = 420.0 * kPointsPerMm;
constexpr double kPageHeight = 297.0 * kPointsPerMm;
constexpr double kPageMargin = 10.0 * kPointsPerMm;
constexpr double kHairline = 0.3;  // points
constexpr const char* kFontFamily = "WenQuanYi Micro Hei";

// Drawing units to page points (page y runs down).
struct Fit {
    Extents box;
    double scale = 1.0;
    double left = 0.0;
    double top = 0.0;

    explicit Fit(const Extents& b) : box(b)
    {
        const double w = std::max(box.Width(), 1e-9);
        const double h = std::max(box.Height(), 1e-9);
        scale = std::min((kPageWidth - 2.0 * kPageMargin) / w, (kPageHeight - 2.0 * kPageMargin) / h);
        left = (kPageWidth - w * scale) / 2.0;
        top = (kPageHeight - h * scale) / 2.0;
    }
    double X(double x) const { return left + (x - box.x0) * scale; }
    double Y(double y) const { return top + (box.y1 - y) * scale; }
};

void SetColor(cairo_t* cr, const Rgb& c) { cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0); }

void MoveTo(cairo_t* cr, const Fit& f, const gePoint2d& p) { cairo_move_to(cr, f.X(p.x), f.Y(p.y)); }
void LineTo(cairo_t* cr, const Fit& f, const gePoint2d& p) { cairo_line_to(cr, f.X(p.x), f.Y(p.y)); }

// Strokes the current path in the entity's colour and line type.
void Stroke(cairo_t* cr, const Fit& f, const qoiEntity& e, double width)
{
    SetColor(cr, PdfColor(cmdmng::ShownColor(e)));
    cairo_set_line_width(cr, std::max(width, kHairline));
    std::vector<double> dashes = DashArray(e);
    for (double& v : dashes)
        v *= f.scale;
    // The PDF output drops a dash of length 0: a dot is a dash one line
    // width long, taken from the gap after it.
    for (size_t i = 0; i + 1 < dashes.size(); i += 2) {
        if (dashes[i] == 0.0 && dashes[i + 1] > kHairline) {
            dashes[i] = kHairline;
            dashes[i + 1] -= kHairline;
        }
    }
    if (!dashes.empty())
        cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), 0.0);
    else
        cairo_set_dash(cr, nullptr, 0, 0.0);
    cairo_stroke(cr);
}

void DrawArc(cairo_t* cr, const Fit& f, const qoiArc& e)
{
    const geArc2d& a = e.Arc();
    const double start = a.StartAngle().Value();
    const double sweep = std::min(a.SweepAngle(), xAngle::PI2);
    const double cx = f.X(a.Center().x);
    const double cy = f.Y(a.Center().y);
    const double r = a.Radius() * f.scale;
    cairo_new_path(cr);
    // Page angles are the drawing's negated (y runs down).
    if (a.IsClockwise())
        cairo_arc(cr, cx, cy, r, -start, -start + sweep);
    else
        cairo_arc_negative(cr, cx, cy, r, -start, -start - sweep);
    Stroke(cr, f, e, 0.0);
}

void DrawPolyCurve(cairo_t* cr, const Fit& f, const qoiPolyCurve& pc)
{
    const gePolyCurve& curve = pc.Curve();
    const int n = curve.GetSize();
    if (pc.StartWidths().empty() && pc.EndWidths().empty()) {
        MoveTo(cr, f, curve.PointAt(0));
        for (int i = 1; i < n; ++i)
            LineTo(cr, f, curve.PointAt(i));
        if (curve.IsClosed())
            cairo_close_path(cr);
        Stroke(cr, f, pc, pc.Width() * f.scale);
        return;
    }
    const int segments = pc.NumSegments();
    for (int i = 0; i < segments; ++i) {
        const gePoint2d p = curve.PointAt(i);
        const gePoint2d q = curve.PointAt((i + 1) % n);
        const auto idx = static_cast<size_t>(i);
        const double w0 = idx < pc.StartWidths().size() ? pc.StartWidths()[idx] : pc.Width();
        const double w1 = idx < pc.EndWidths().size() ? pc.EndWidths()[idx] : pc.Width();
        const double len = p.DistanceTo(q);
        if ((w0 <= 0.0 && w1 <= 0.0) || len <= 0.0) {
            MoveTo(cr, f, p);
            LineTo(cr, f, q);
            Stroke(cr, f, pc, 0.0);
            continue;
        }
        const double nx = -(q.y - p.y) / len;
        const double ny = (q.x - p.x) / len;
        MoveTo(cr, f, gePoint2d(p.x + nx * w0 / 2.0, p.y + ny * w0 / 2.0));
        LineTo(cr, f, gePoint2d(q.x + nx * w1 / 2.0, q.y + ny * w1 / 2.0));
        LineTo(cr, f, gePoint2d(q.x - nx * w1 / 2.0, q.y - ny * w1 / 2.0));
        LineTo(cr, f, gePoint2d(p.x - nx * w0 / 2.0, p.y - ny * w0 / 2.0));
        cairo_close_path(cr);
        SetColor(cr, PdfColor(cmdmng::ShownColor(pc)));
        cairo_fill(cr);
    }
}

void DrawText(cairo_t* cr, const Fit& f, const qoiEntity& e)
{
    const Rgb own = PdfColor(cmdmng::ShownColor(e));
    for (const TextLine& line : LayOutText(e)) {
        const double size = line.height * f.scale;
        if (line.Plain().empty() || !(size > 1e-3))
            continue;
        cairo_save(cr);
        cairo_translate(cr, f.X(line.anchor.x), f.Y(line.anchor.y));
        cairo_rotate(cr, -line.rotation);
        cairo_matrix_t font;
        cairo_matrix_init_scale(&font, size * line.widthFactor, size);
        cairo_set_font_matrix(cr, &font);
        std::vector<std::string> pieces;
        double width = 0.0;
        for (const TextRun& run : line.runs) {
            pieces.push_back(ToUtf8(run.text));
            cairo_text_extents_t ext;
            cairo_text_extents(cr, pieces.back().c_str(), &ext);
            width += ext.x_advance;
        }
        double x = line.horizontal == 1 ? -width / 2.0 : (line.horizontal == 2 ? -width : 0.0);
        for (size_t i = 0; i < line.runs.size(); ++i) {
            SetColor(cr, line.runs[i].color ? PdfColor(*line.runs[i].color) : own);
            cairo_move_to(cr, x, 0.0);
            cairo_show_text(cr, pieces[i].c_str());
            cairo_text_extents_t ext;
            cairo_text_extents(cr, pieces[i].c_str(), &ext);
            x += ext.x_advance;
        }
        cairo_restore(cr);
    }
}

// The drawing as it stands, on the current page.
void Render(cairo_t* cr)
{
    const Fit f(PaperExtents(DrawingExtents()));
    cairo_save(cr);
    cairo_select_font_face(cr, kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const qoiEntity* e : cmdmng::DrawingEntities()) {
        if (!IsDrawable(*e))
            continue;
        cairo_new_path(cr);
        switch (e->Type()) {
        case qoiEntity::Kind::Line: {
            const auto& l = static_cast<const qoiLine&>(*e);
            MoveTo(cr, f, l.StartPoint());
            LineTo(cr, f, l.EndPoint());
            Stroke(cr, f, l, 0.0);
            break;
        }
        case qoiEntity::Kind::Circle: {
            const auto& c = static_cast<const qoiCircle&>(*e);
            cairo_arc(cr, f.X(c.Center().x), f.Y(c.Center().y), c.Radius() * f.scale, 0.0, xAngle::PI2);
            Stroke(cr, f, c, 0.0);
            break;
        }
        case qoiEntity::Kind::Arc:
            DrawArc(cr, f, static_cast<const qoiArc&>(*e));
            break;
        case qoiEntity::Kind::PolyCurve:
            DrawPolyCurve(cr, f, static_cast<const qoiPolyCurve&>(*e));
            break;
        case qoiEntity::Kind::Text:
        case qoiEntity::Kind::MText:
            DrawText(cr, f, *e);
            break;
        }
    }
    cairo_restore(cr);
}

void WhitePage(cairo_t* cr)
{
    cairo_save(cr);
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_paint(cr);
    cairo_restore(cr);
}

// The file a PDF surface writes: cairo hands it the bytes, and the file
// keeps the first failure.
struct PdfSink {
    win::CheckedFile file;

    static cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length)
    {
        auto* sink = static_cast<PdfSink*>(closure);
        return sink->file.Write(data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
    }
    // A surface writing into the sink's file, once it is open.
    cairo_surface_t* Surface()
    {
        return cairo_pdf_surface_create_for_stream(&PdfSink::Write, this, kPageWidth, kPageHeight);
    }
};

// Why the document was not written: the file's own cause (a full disk, a
// file-size limit) before cairo's status, which then only says "error
// while writing to output stream".
std::string PdfError(const fs::path& file, cairo_status_t status, const win::CheckedFile& written)
{
    const std::string why = written.Error() != 0 ? written.Why() : cairo_status_to_string(status);
    return "cannot write " + file.string() + ": " + why;
}

// The document of the host's PDF calls.
struct Document {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    std::unique_ptr<PdfSink> sink;
    fs::path target;
    fs::path temporary;
    int pages = 0;
    bool inPage = false;

    bool IsOpen() const { return cr != nullptr; }
    // Finishes the surface and its file; its status (a write error when the
    // file is not whole).
    cairo_status_t Close()
    {
        cairo_status_t status = cr ? cairo_status(cr) : CAIRO_STATUS_SUCCESS;
        if (cr)
            cairo_destroy(cr);
        if (surface) {
            cairo_surface_finish(surface);
            if (status == CAIRO_STATUS_SUCCESS)
                status = cairo_surface_status(surface);
            cairo_surface_destroy(surface);
        }
        if (sink && !sink->file.Finish() && status == CAIRO_STATUS_SUCCESS)
            status = CAIRO_STATUS_WRITE_ERROR;
        sink.reset();
        cr = nullptr;
        surface = nullptr;
        inPage = false;
        return status;
    }
};

Document& Doc()
{
    static Document* doc = new Document();  // never destroyed, like the state
    return *doc;
}

void RemoveQuietly(const fs::path& p)
{
    std::error_code ec;
    fs::remove(p, ec);
}

void Abandon();

// cairo and fontconfig keep their font caches for the life of the process;
// at its end they are given back, after an unfinished document is dropped,
// so that a leak checker sees only real leaks.
void ReleaseFontCaches()
{
    Abandon();
    cairo_debug_reset_static_data();
    FcFini();
}

// Called before the first cairo drawing.
void UsingCairo()
{
    static const bool registered = [] {
        std::atexit(ReleaseFontCaches);
        return true;
    }();
    (void)registered;
}

bool WriteFile(const fs::path& file, std::string* error)
{
    UsingCairo();
    const fs::path tmp = TemporaryBeside(file);
    PdfSink sink;
    if (!sink.file.Open(tmp)) {
        if (error)
            *error = PdfError(file, CAIRO_STATUS_WRITE_ERROR, sink.file);
        return false;
    }
    cairo_surface_t* surface = sink.Surface();
    cairo_t* cr = cairo_create(surface);
    WhitePage(cr);
    Render(cr);
    cairo_show_page(cr);
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS)
        status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    const bool whole = sink.file.Finish();
    if (status != CAIRO_STATUS_SUCCESS || !whole) {
        if (error)
            *error = PdfError(file, status, sink.file);
        RemoveQuietly(tmp);
        return false;
    }
    return ReplaceWith(tmp, file, error);
}

int Begin(const fs::path& file)
{
    Abandon();
    if (file.empty() || !file.has_filename())
        return -1;
    UsingCairo();
    Document& d = Doc();
    d.target = file;
    d.temporary = TemporaryBeside(file);
    d.sink = std::make_unique<PdfSink>();
    if (!d.sink->file.Open(d.temporary)) {
        d.sink.reset();
        return -1;
    }
    d.surface = d.sink->Surface();
    if (cairo_surface_status(d.surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(d.surface);
        d.surface = nullptr;
        d.sink.reset();
        RemoveQuietly(d.temporary);
        return -1;
    }
    d.cr = cairo_create(d.surface);
    d.pages = 0;
    return 0;
}

int BeginPage()
{
    Document& d = Doc();
    if (!d.IsOpen() || d.inPage)
        return -1;
    d.inPage = true;
    WhitePage(d.cr);
    return 0;
}

int RenderPage()
{
    Document& d = Doc();
    if (!d.IsOpen() || !d.inPage)
        return -1;
    Render(d.cr);
    return cairo_status(d.cr) == CAIRO_STATUS_SUCCESS ? 0 : -1;
}

int EndPage()
{
    Document& d = Doc();
    if (!d.IsOpen() || !d.inPage)
        return -1;
    cairo_show_page(d.cr);
    d.inPage = false;
    ++d.pages;
    return cairo_status(d.cr) == CAIRO_STATUS_SUCCESS ? 0 : -1;
}

int End()
{
    Document& d = Doc();
    if (!d.IsOpen())
        return -1;
    if (d.inPage)
        EndPage();  // a page begun is a page
    const cairo_status_t status = d.Close();
    if (status != CAIRO_STATUS_SUCCESS || d.pages == 0) {
        RemoveQuietly(d.temporary);
        return -1;
    }
    return ReplaceWith(d.temporary, d.target, nullptr) ? 0 : -1;
}

void Abandon()
{
    Document& d = Doc();
    if (!d.IsOpen())
        return;
    d.Close();
    RemoveQuietly(d.temporary);
}

}  // namespace
}  // namespace cmdmng::detail

extern "C" __attribute__((visibility("default"))) const cmdmng::detail::PdfWriter* goxCmdMngPdfWriter()
{
    namespace d = cmdmng::detail;
    static const d::PdfWriter writer{d::WriteFile, d::Begin, d::BeginPage, d::RenderPage, d::EndPage, d::End, d::Abandon};
    return &writer;
}
