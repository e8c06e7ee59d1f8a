// Test controls of the finite-element library stand-in: injected faults and
// counts of the objects the modules have handed out. The state lives in
// libruvfea_control.so, which both modules link, so a test that sets a fault
// here changes what a module loaded later through LoadLibraryW does.
// System code never includes this header.
#pragma once

#include <functional>
#include <string>

namespace ruvfea::standin {

// Faults, combined as bits. A missing entry point is one that GetProcAddress
// does not find while the fault is set (call the entry points only through
// GetProcAddress/dlsym, never by linking them).
enum Fault : unsigned {
    kNone = 0,
    kNoCreateEntry = 1u << 0,      // "GetRUVFeaInterfaceEx" is not exported
    kNoReleaseEntry = 1u << 1,     // "ReleaseRUVFeaInterface" is not exported
    kNoOldEntry = 1u << 2,         // "GetRUVFeaInterface" is not exported
    kNullInterface = 1u << 3,      // the creating entry points return null
    kRunFails = 1u << 4,           // Run returns -1 without reading the file
    kStateBelowOne = 1u << 5,      // GetSolveState returns 0
    kNullResult = 1u << 6,         // CreateResult and GetResult return null
    kResultFileUnreadable = 1u << 7  // OpenResultFile returns -1
};

void SetFaults(unsigned faults);
unsigned Faults();
inline bool HasFault(Fault f) { return (Faults() & f) != 0; }

// Objects handed out and not yet given back: interfaces made by
// GetRUVFeaInterfaceEx and result objects of CreateResult/GetResult.
int LiveInterfaces();
int LiveResults();
// Calls of Run since the last ResetCounts, and of Close.
int RunCalls();
int CloseCalls();
void ResetCounts();

// An edit of the model file's text as Run reads it (the file on disk stays
// as written), so that a test can damage what a run hands the library; an
// empty function, the default, leaves the text alone.
void SetModelTextEdit(std::function<void(std::string&)> edit);
void EditModelText(std::string& text);
// Whether an edit is set (Run then reads the whole text to hand it over).
bool HasModelTextEdit();

// An edit of the older library's result file "SFEA-RESULT.DAT" as its Run
// writes it (the file on disk holds the edited text), so that a test can
// damage the file the caller then opens; an empty function, the default,
// leaves it alone.
void SetResultTextEdit(std::function<void(std::string&)> edit);
void EditResultText(std::string& text);
bool HasResultTextEdit();

// For the modules: count an object handed out (+1) or given back (-1), a Run
// and a Close.
void NoteInterface(int delta);
void NoteResult(int delta);
void NoteRun();
void NoteClose();

}  // namespace ruvfea::standin
