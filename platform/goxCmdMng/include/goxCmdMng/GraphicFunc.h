#pragma once
// The host's drawing services over the current drawing database: layers,
// line types, text styles, entities and their extended data.
//
// Every entity added gets the current layer, the override line type (0 =
// the layer's) and a copy of every set in the override extended-data
// dictionary; the database keeps its own copy of the entity. Results are 0
// on success and negative on failure unless stated. Entity ids count up
// from 1 and are never reused, not even after ClearCurrentMdl.

#include <goxCmdMng/qoiColor.h>
#include <goxCmdMng/qoiEntity.h>
#include <goxCmdMng/qoiSelection.h>
#include <goxCmdMng/qoiTable.h>
#include <goxCmdMng/qoiText.h>
#include <goxCmdMng/qoiTypes.h>
#include <goxCmdMng/qoiXData.h>

#include <GoxGeo/geCurve2d.h>
#include <GoxGeo/gePoint2d.h>
#include <GoxGeo/gePolygon2d.h>

#include <vector>

class GraphicFunc {
public:
    // Opens the current database for writing (openings nest); Close
    // returns -1 when it was not open. Entities added while it is closed
    // are still recorded (goxCmdMng/standin.h counts them).
    static int OpenCurrentDB(int forWrite);
    static int CloseCurrentDB();
    // Removes every entity; the layer, line-type and style tables, the
    // current layer and the overrides stay.
    static int ClearCurrentMdl();
    static int SetQ3dRendMode(int mode);

    // Adds a layer, or finds the one of that name (compared without regard
    // to ASCII case) and, when update is nonzero, gives it the new colour
    // and line type. *id (when given) receives the layer id. -1 for an
    // empty name.
    static int AddLayer(const qoiLayer& layer, int update, qoiObjectID* id);
    // Layer of the entities added next; 0 = the default layer "0". -1 (and
    // nothing changed) for an unknown id.
    static int SetCurrentLayer(qoiObjectID layerId);

    // Line types by name (without regard to ASCII case); 0 when none.
    static qoiObjectID GetLineTypeIDByName(const wchar_t* name);
    // Adds a line type and returns its id; the id of the existing one of
    // that name (left as it is); 0 for an empty name.
    static qoiObjectID AddLineType(const qoiLineType& def);
    // Line type of the entities added next, until changed; 0 = the layer's.
    // -1 (and nothing changed) for an unknown id.
    static int SetOverrideLineTypeID(qoiObjectID lineTypeId);

    // Creates the style or replaces the one of that name; makeCurrent != 0
    // also makes it the style of texts that name none. -1 for an empty
    // name.
    static int SetTextStyle(const qoiTextStyle& style, int makeCurrent, qoiObjectID* id);

    // Entities. id, when given, receives the new entity's id.
    static int AddText(const qoiText& text, qoiObjectID* id);
    static int AddMText(const qoiMText& text, qoiObjectID* id);
    // The boxes a text fills as it is drawn, one per line that shows a
    // character, each as its four corners in turn (estimated character
    // widths; the text's height above each baseline). The text need not be
    // in the drawing: one that names no style is measured in the current
    // style, as AddText would store it. Returns the number of boxes: 0 for
    // any other entity or a text that draws nothing.
    static int GetTextBoxes(const qoiEntity& text, std::vector<gePoint2d>& corners);
    static int AddLine2d(const gePoint2d& p1, const gePoint2d& p2, qoiObjectID* id);
    static int AddLine2d(const geLine2d& line, qoiObjectID* id);
    static int AddLine2d(const geLine2d& line, qoiObjectID& id) { return AddLine2d(line, &id); }
    // -1 for an arc of non-finite or non-positive radius.
    static int AddArc2d(const geArc2d& arc, qoiObjectID* id);
    // -1 for a negative or non-finite radius.
    static int AddCircle2d(const gePoint2d& centre, double radius, qoiObjectID* id);
    // width: constant width; startWidths/endWidths (may be null): one value
    // per segment. -1 for fewer than 2 points or a list of the wrong length.
    static int AddPolyCurve2d(const gePolyCurve& curve, qoiObjectID* id, double width,
                              const std::vector<double>* startWidths = nullptr,
                              const std::vector<double>* endWidths = nullptr);

    // Colour of a stored entity; -1 for an unknown id.
    static int SetEntColorAt(qoiObjectID entityId, const qoiColor& color);

    // The extended data attached to every entity added from now on.
    static qoiXDataDict& GetOverrideXDataDict();
    // 0 when the entity carries the set (copied into *values when given);
    // -1 when the entity or the set is missing.
    static int GetXDatasetAt(qoiObjectID entityId, const wchar_t* setName, qoiXData::Int* values);

    // Adds to the selection every entity of the drawing that passes its
    // filter (in the order they were added); returns how many it holds.
    static int FilterEntities(qoiSelection& selection);
    // The stored entity (null for an unknown id). It stays valid until the
    // entity is removed; cast by Type() (e.g. to qoiLine for a line).
    static qoiEntity* GetEntityAt(qoiObjectID entityId);

    // Saving the drawing in the host format (NAME.svg) and exporting it as a
    // drawing exchange file (NAME.dxf; a ".dwg" ending is replaced). Both
    // are recorded (goxCmdMng/standin.h); 0, or -1 when the file cannot be
    // written (the previous file is then left as it was).
    static int SaveAs(const wchar_t* name, const wchar_t* options);
    static int SaveDwg(const wchar_t* name);
};
