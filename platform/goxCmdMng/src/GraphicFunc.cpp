// The drawing database behind GraphicFunc, and the stand-in's read access.

#include "Paper.h"
#include "State.h"

#include <goxCmdMng/CommandFunc.h>
#include <goxCmdMng/GraphicFunc.h>

#include <algorithm>
#include <cmath>

using cmdmng::detail::Drawing;
using cmdmng::detail::EqualNoCase;
using cmdmng::detail::S;
using cmdmng::detail::View;

namespace cmdmng::detail {

void Drawing::Reset()
{
    openDepth = 0;
    q3dMode = 0;
    addsWhileClosed = 0;
    nextId = 1;
    layers.clear();
    layers.push_back({kQoiNullID, qoiLayer(L"0", qoiColor::ColorCFG[7])});
    lineTypes.clear();
    styles.clear();
    qoiTextStyle standard;
    standard.SetName(L"Standard");
    styles.push_back({nextId++, standard});
    currentStyle = L"Standard";
    currentLayer = kQoiNullID;
    overrideLineType = kQoiNullID;
    overrideXData.Clear();
    entities.clear();
}

qoiEntity* Drawing::Find(qoiObjectID id) const
{
    auto it = std::lower_bound(entities.begin(), entities.end(), id,
                               [](const std::unique_ptr<qoiEntity>& e, qoiObjectID v) { return e->Id() < v; });
    return (it != entities.end() && (*it)->Id() == id) ? it->get() : nullptr;
}

qoiObjectID Drawing::Add(std::unique_ptr<qoiEntity> e)
{
    const qoiObjectID id = nextId++;
    EntityAccess::Stamp(*e, id, currentLayer, overrideLineType, overrideXData);
    if (openDepth == 0)
        ++addsWhileClosed;
    entities.push_back(std::move(e));
    return id;
}

const LayerRecord* Drawing::FindLayer(qoiObjectID id) const
{
    for (const auto& l : layers)
        if (l.id == id)
            return &l;
    return nullptr;
}

}  // namespace cmdmng::detail

namespace {

Drawing& D() { return S().drawing; }

bool Finite(const gePoint2d& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

int Store(std::unique_ptr<qoiEntity> e, qoiObjectID* id)
{
    const qoiObjectID newId = D().Add(std::move(e));
    if (id)
        *id = newId;
    return 0;
}

template <class Text>
std::unique_ptr<Text> CopyText(const Text& text)
{
    auto copy = std::make_unique<Text>(text);
    if (View(copy->TextStyle()).empty())
        copy->SetTextStyle(D().currentStyle.c_str());
    return copy;
}

}  // namespace

int GraphicFunc::OpenCurrentDB(int /*forWrite*/)
{
    ++D().openDepth;
    return 0;
}

int GraphicFunc::CloseCurrentDB()
{
    if (D().openDepth <= 0)
        return -1;
    --D().openDepth;
    return 0;
}

int GraphicFunc::ClearCurrentMdl()
{
    D().entities.clear();
    return 0;
}

int GraphicFunc::SetQ3dRendMode(int mode)
{
    D().q3dMode = mode;
    return 0;
}

int GraphicFunc::AddLayer(const qoiLayer& layer, int update, qoiObjectID* id)
{
    if (View(layer.Name()).empty())
        return -1;
    for (auto& l : D().layers) {
        if (EqualNoCase(View(l.layer.Name()), View(layer.Name()))) {
            if (update) {
                l.layer.SetColor(layer.Color());
                l.layer.SetLineTypeId(layer.LineTypeId());
            }
            if (id)
                *id = l.id;
            return 0;
        }
    }
    const qoiObjectID newId = D().nextId++;
    D().layers.push_back({newId, layer});
    if (id)
        *id = newId;
    return 0;
}

int GraphicFunc::SetCurrentLayer(qoiObjectID layerId)
{
    if (!D().FindLayer(layerId))
        return -1;
    D().currentLayer = layerId;
    return 0;
}

qoiObjectID GraphicFunc::GetLineTypeIDByName(const wchar_t* name)
{
    if (View(name).empty())
        return kQoiNullID;
    for (const auto& lt : D().lineTypes)
        if (EqualNoCase(View(lt.def.Name()), View(name)))
            return lt.id;
    return kQoiNullID;
}

qoiObjectID GraphicFunc::AddLineType(const qoiLineType& def)
{
    if (View(def.Name()).empty())
        return kQoiNullID;
    if (const qoiObjectID existing = GetLineTypeIDByName(def.Name()))
        return existing;
    const qoiObjectID newId = D().nextId++;
    D().lineTypes.push_back({newId, def});
    return newId;
}

int GraphicFunc::SetOverrideLineTypeID(qoiObjectID lineTypeId)
{
    if (lineTypeId != kQoiNullID && !cmdmng::FindLineType(lineTypeId))
        return -1;
    D().overrideLineType = lineTypeId;
    return 0;
}

int GraphicFunc::SetTextStyle(const qoiTextStyle& style, int makeCurrent, qoiObjectID* id)
{
    if (View(style.Name()).empty())
        return -1;
    qoiObjectID styleId = kQoiNullID;
    for (auto& s : D().styles) {
        if (EqualNoCase(View(s.style.Name()), View(style.Name()))) {
            s.style = style;
            styleId = s.id;
            break;
        }
    }
    if (styleId == kQoiNullID) {
        styleId = D().nextId++;
        D().styles.push_back({styleId, style});
    }
    if (makeCurrent)
        D().currentStyle = style.Name();
    if (id)
        *id = styleId;
    return 0;
}

int GraphicFunc::AddText(const qoiText& text, qoiObjectID* id)
{
    if (!Finite(text.InsertPoint()) || !Finite(text.AlignPoint()) || !std::isfinite(text.Height()) ||
        !std::isfinite(text.Rotation()))
        return -1;
    return Store(CopyText(text), id);
}

int GraphicFunc::AddMText(const qoiMText& text, qoiObjectID* id)
{
    if (!Finite(text.Position()) || !std::isfinite(text.Height()) || !std::isfinite(text.Rotation()))
        return -1;
    return Store(CopyText(text), id);
}

int GraphicFunc::GetTextBoxes(const qoiEntity& text, std::vector<gePoint2d>& corners)
{
    corners.clear();
    std::unique_ptr<qoiEntity> styled;
    if (text.Type() == qoiEntity::Kind::Text)
        styled = CopyText(static_cast<const qoiText&>(text));
    else if (text.Type() == qoiEntity::Kind::MText)
        styled = CopyText(static_cast<const qoiMText&>(text));
    else
        return 0;
    int boxes = 0;
    for (const cmdmng::detail::TextLine& line : cmdmng::detail::LayOutText(*styled)) {
        if (line.Plain().empty())
            continue;
        // Corners() goes up each side in turn; round the box instead.
        const std::vector<gePoint2d> c = line.Corners();
        corners.insert(corners.end(), {c[0], c[2], c[3], c[1]});
        ++boxes;
    }
    return boxes;
}

int GraphicFunc::AddLine2d(const gePoint2d& p1, const gePoint2d& p2, qoiObjectID* id)
{
    if (!Finite(p1) || !Finite(p2))
        return -1;
    return Store(std::make_unique<qoiLine>(p1, p2), id);
}

int GraphicFunc::AddLine2d(const geLine2d& line, qoiObjectID* id) { return AddLine2d(line.Point1(), line.Point2(), id); }

int GraphicFunc::AddCircle2d(const gePoint2d& centre, double radius, qoiObjectID* id)
{
    if (!Finite(centre) || !std::isfinite(radius) || radius < 0.0)
        return -1;
    return Store(std::make_unique<qoiCircle>(centre, radius), id);
}

int GraphicFunc::AddArc2d(const geArc2d& arc, qoiObjectID* id)
{
    if (!Finite(arc.Center()) || !std::isfinite(arc.Radius()) || !(arc.Radius() > 0.0) ||
        !std::isfinite(arc.SweepAngle()))
        return -1;
    return Store(std::make_unique<qoiArc>(arc), id);
}

int GraphicFunc::AddPolyCurve2d(const gePolyCurve& curve, qoiObjectID* id, double width,
                                const std::vector<double>* startWidths, const std::vector<double>* endWidths)
{
    if (curve.GetSize() < 2 || !std::isfinite(width) || width < 0.0)
        return -1;
    for (const gePoint2d& p : curve.Points())
        if (!Finite(p))
            return -1;
    auto e = std::make_unique<qoiPolyCurve>(curve, width);
    if (!e->SetSegmentWidths(startWidths ? *startWidths : std::vector<double>(),
                             endWidths ? *endWidths : std::vector<double>()))
        return -1;
    return Store(std::move(e), id);
}

int GraphicFunc::SetEntColorAt(qoiObjectID entityId, const qoiColor& color)
{
    qoiEntity* e = D().Find(entityId);
    if (!e)
        return -1;
    e->SetColor(color);
    return 0;
}

qoiXDataDict& GraphicFunc::GetOverrideXDataDict() { return D().overrideXData; }

int GraphicFunc::GetXDatasetAt(qoiObjectID entityId, const wchar_t* setName, qoiXData::Int* values)
{
    const qoiEntity* e = D().Find(entityId);
    if (!e)
        return -1;
    const qoiXData::Int* set = e->XData().Find(setName);
    if (!set)
        return -1;
    if (values)
        *values = *set;
    return 0;
}

int GraphicFunc::FilterEntities(qoiSelection& selection)
{
    for (const auto& e : D().entities)
        if (selection.Filter().Test(*e))
            selection.Add(e->Id());
    return selection.size();
}

qoiEntity* GraphicFunc::GetEntityAt(qoiObjectID entityId) { return D().Find(entityId); }

namespace {

// A drawing file that could not be written is named by the host with its
// own extension and the cause (the caller knows only the name it gave).
int SaveResult(bool written, const std::string& why)
{
    if (written)
        return 0;
    CommandFunc::RefPrint(cmdmng::detail::FromUtf8("The drawing was not saved: " + why).c_str(), 1);
    return -1;
}

}  // namespace

// Saving writes NAME.svg, the host's own drawing format here; exporting
// writes the exchange file NAME.dxf (a name ending in ".dwg" has it
// replaced). Both write beside the target and rename into place.
int GraphicFunc::SaveAs(const wchar_t* name, const wchar_t* /*options*/)
{
    S().outputCalls.push_back(L"SaveAs(" + std::wstring(View(name)) + L")");
    if (View(name).empty())
        return -1;
    std::string why;
    const bool written = cmdmng::detail::WriteSvgFile(cmdmng::DrawingFilePath(View(name), L".svg"), &why);
    return SaveResult(written, why);
}

int GraphicFunc::SaveDwg(const wchar_t* name)
{
    S().outputCalls.push_back(L"SaveDwg(" + std::wstring(View(name)) + L")");
    if (View(name).empty())
        return -1;
    std::string why;
    const bool written = cmdmng::detail::WriteDxfFile(cmdmng::DrawingFilePath(View(name), L".dxf"), &why);
    return SaveResult(written, why);
}

// ---------------------------------------------------------------- stand-in: drawing

namespace cmdmng {

std::vector<const qoiEntity*> DrawingEntities()
{
    std::vector<const qoiEntity*> out;
    out.reserve(D().entities.size());
    for (const auto& e : D().entities)
        out.push_back(e.get());
    return out;
}

const qoiEntity* DrawingEntity(qoiObjectID id) { return D().Find(id); }
std::vector<LayerRecord> DrawingLayers() { return D().layers; }
std::vector<LineTypeRecord> DrawingLineTypes() { return D().lineTypes; }
std::vector<TextStyleRecord> DrawingTextStyles() { return D().styles; }

const qoiLayer* FindLayer(qoiObjectID id)
{
    const LayerRecord* l = D().FindLayer(id);
    return l ? &l->layer : nullptr;
}

const qoiLineType* FindLineType(qoiObjectID id)
{
    for (const auto& lt : D().lineTypes)
        if (lt.id == id)
            return &lt.def;
    return nullptr;
}

const qoiTextStyle* FindTextStyle(const wchar_t* name)
{
    for (const auto& s : D().styles)
        if (EqualNoCase(View(s.style.Name()), View(name)))
            return &s.style;
    return nullptr;
}

qoiObjectID CurrentLayer() { return D().currentLayer; }
qoiObjectID OverrideLineType() { return D().overrideLineType; }
std::wstring CurrentTextStyle() { return D().currentStyle; }
int OpenDepth() { return D().openDepth; }
int Q3dRendMode() { return D().q3dMode; }
int AddsWhileClosed() { return D().addsWhileClosed; }

qoiColor ShownColor(const qoiEntity& entity)
{
    if (!entity.Color().IsByLayer())
        return entity.Color();
    if (const qoiLayer* l = FindLayer(entity.LayerId()); l && !l->Color().IsByLayer())
        return l->Color();
    return qoiColor::ColorCFG[7];
}

double ShownTextHeight(const qoiEntity& entity)
{
    const wchar_t* style = nullptr;
    double own = 0.0;
    if (const auto* t = dynamic_cast<const qoiText*>(&entity)) {
        own = t->Height();
        style = t->TextStyle();
    } else if (const auto* m = dynamic_cast<const qoiMText*>(&entity)) {
        own = m->HasHeight() ? m->Height() : 0.0;
        style = m->TextStyle();
    } else {
        return 0.0;
    }
    if (own > 0.0)
        return own;
    const qoiTextStyle* s = FindTextStyle(style);
    return s ? s->Height() : 0.0;
}

void SetPickAperture(double aperture)
{
    if (std::isfinite(aperture) && aperture >= 0.0)
        S().aperture = aperture;
}

double PickAperture() { return S().aperture; }

qoiObjectIDVector EntitiesAt(const gePoint2d& point)
{
    qoiObjectIDVector out;
    if (!std::isfinite(point.x) || !std::isfinite(point.y))
        return out;
    for (const auto& e : D().entities)
        if (detail::EntityNear(*e, point, S().aperture))
            out.push_back(e->Id());
    return out;
}

std::vector<std::wstring> HoverAt(const gePoint2d& point)
{
    std::vector<std::wstring> tips;
    const qoiInputPoint input(gePoint3d(point), EntitiesAt(point));
    // A monitor may disable itself (or others) while it runs.
    const auto monitors = S().monitors;
    for (qoiInputPointMoniter* m : monitors) {
        if (!m->IsEnabled())
            continue;
        qoiInputPointMonitorResult result;
        m->Monitor(input, result);
        if (*result.TooltipString())
            tips.emplace_back(result.TooltipString());
    }
    return tips;
}

int EnabledMonitorCount() { return static_cast<int>(S().monitors.size()); }

void ResetDrawing() { D().Reset(); }

void ResetAll()
{
    detail::State& s = S();
    detail::PdfAbandon();
    s = detail::State();
    qoiColor::ColorCFG.ResetDefaults();
    s.drawing.Reset();
}

}  // namespace cmdmng

namespace cmdmng {

std::filesystem::path DrawingFilePath(std::wstring_view name, std::wstring_view extension)
{
    std::filesystem::path p = detail::SystemPath(name);
    if (p.empty() || !p.has_filename())
        return p;
    const std::wstring own = p.extension().wstring();
    for (const wchar_t* known : {L".svg", L".dxf", L".dwg"}) {
        if (detail::EqualNoCase(own, known)) {
            p.replace_extension();
            break;
        }
    }
    p += std::filesystem::path(std::wstring(extension));
    return p;
}

bool WriteDrawing(const std::filesystem::path& file, std::string* error)
{
    std::wstring ext = file.extension().wstring();
    for (wchar_t& c : ext)
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    std::string message;
    bool ok = false;
    if (ext == L".svg")
        ok = detail::WriteSvgFile(file, &message);
    else if (ext == L".dxf")
        ok = detail::WriteDxfFile(file, &message);
    else if (ext == L".pdf")
        ok = detail::WritePdfFile(file, &message);
    else
        message = "cannot write " + file.string() + ": a drawing is written as .svg, .dxf or .pdf";
    if (error)
        *error = ok ? std::string() : message;
    return ok;
}

}  // namespace cmdmng
