#pragma once
// The stand-in's process-wide state (the host's user-interface thread only).

#include <goxCmdMng/standin.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cmdmng::detail {

// Writes the attributes the drawing database owns.
struct EntityAccess {
    static void Stamp(qoiEntity& e, qoiObjectID id, qoiObjectID layer, qoiObjectID lineType, const qoiXDataDict& xdata)
    {
        e.m_id = id;
        e.m_layer = layer;
        e.m_lineType = lineType;
        e.m_xdata = xdata;
    }
};

struct Drawing {
    int openDepth = 0;
    int q3dMode = 0;
    int addsWhileClosed = 0;
    qoiObjectID nextId = 1;
    std::vector<LayerRecord> layers;
    std::vector<LineTypeRecord> lineTypes;
    std::vector<TextStyleRecord> styles;
    std::wstring currentStyle;
    qoiObjectID currentLayer = kQoiNullID;
    qoiObjectID overrideLineType = kQoiNullID;
    qoiXDataDict overrideXData;
    // Ascending ids (entities are appended with growing ids).
    std::vector<std::unique_ptr<qoiEntity>> entities;

    Drawing() { Reset(); }
    void Reset();
    qoiEntity* Find(qoiObjectID id) const;
    qoiObjectID Add(std::unique_ptr<qoiEntity> e);
    const LayerRecord* FindLayer(qoiObjectID id) const;
};

struct CommandEntry {
    std::wstring group;
    std::wstring name;
    std::wstring description;
    ruvULong flags = 0;
    CommandFunc::CommandProc proc;       // plug-in command
    std::function<int()> hostProc;       // host command
    bool host = false;
};

struct State {
    Console* console = nullptr;
    bool scriptRunning = false;
    bool lastAnswerConsent = false;  // the last ScriptMessageBox took consent that nobody gave

    std::vector<CommandEntry> commands;
    std::vector<std::wstring> running;   // names of the commands running, outermost first
    std::map<int, std::function<void(std::wstring_view)>> endListeners;
    std::map<int, std::function<void(std::wstring_view)>> startListeners;
    int nextListenerKey = 1;
    bool abortPending = false;
    int abortRequests = 0;

    std::vector<std::wstring> floorItems;
    int floorSel = -1;
    std::function<void(int)> floorHandler;

    int tabSelectMethod = 1;
    int zoomCount = 0;
    int usePdfDefaultColor = 1;
    std::optional<qoiColorTable> pdfColors;  // SetPDFColor's table
    std::vector<std::wstring> outputCalls;

    double aperture = 100.0;
    std::vector<qoiInputPointMoniter*> monitors;

    Drawing drawing;
};

State& S();

// ASCII case-insensitive equality of wide names.
bool EqualNoCase(std::wstring_view a, std::wstring_view b);
inline std::wstring_view View(const wchar_t* s) { return s ? std::wstring_view(s) : std::wstring_view(); }

// UTF-8 for the terminal, and back.
std::string ToUtf8(std::wstring_view text);
std::wstring FromUtf8(std::string_view text);

// Shape tests for picking (HitTest.cpp).
bool EntityNear(const qoiEntity& e, const gePoint2d& p, double aperture);

}  // namespace cmdmng::detail
