// The module-wide state and the functions that the entry object, the command
// table, the calculation driver, the script interface and the windows of the
// masonry module share. Everything runs on the host's user-interface thread.
#pragma once
#include <afx.h>

class qtGlobalData;
class qtProject;

// ---------------------------------------------------------------- module flags
// 1 while the masonry tab is current and the module has opened the project.
extern int gModuleActive;
// 1 after a full calculation in the current visit of the tab.
extern int gCalcedInSession;
// Toggle of the command "ShowT".
extern int gTestMenuShown;

// The module's command-group name, title and ribbon ids.
extern const wchar_t* const kMasonryGroupName;  // "Masonry"
extern const CString kModuleTitle;              // "砌体模块"
extern const CString RUV_M;
extern const CString IDQT_MASONRY;
extern const CString IDDSN_DSP_QT;
extern const CString IDDSN_DSP_QTCON;

// The current model object and its project record (the model object exists
// from the library's start-up on; callers check Model() for null).
qtGlobalData* Model();
qtProject* ModelProject();

// Tab ids compared without regard to case; a null id matches nothing.
bool SameTab(const wchar_t* id, const CString& tab);

// Prints one line in the host's command window.
void PrintLine(const wchar_t* text);
// A plain notice (message box of type 0).
void Notice(const wchar_t* text);
// Says in the command window that a part of the module is not built yet.
void PrintNotAvailable(const wchar_t* what);

// Redraws the plan of the current storey by the current drawing type; zoom
// is the host's zoom-to-extents request. 0 without a model.
int DrawPlan(int zoom);

// ---------------------------------------------------------------- ribbon and tab (TolvekEntry.cpp)
int RefreshRibbonState();
void UpdateResultTabs();
void ShowLayerButtons(int show);
void ShowTestMenu(int show);
void SetupModuleToolbars();
int SelectFloor(int index);
// SelectFloor's work: 1 when the storey was selected and drawn, else 0.
// Before the model's first conversion a storey of the host model is
// selected (the conversion keeps it) but nothing is drawn: 0.
int SelectFloorAndDraw(int index);
// Saves what the session changed on leaving; 0 when a due save failed.
int SaveResultsOnLeave();
void CloseModuleWindows();
void LoadProjectState();

// ---------------------------------------------------------------- guards and display (TolvekCommands.cpp)
int EnsureModelConverted();
int CheckResultsReady();
int CheckStrengtheningModel();
int PrepareDrawingWindows();
// The bottom-frame drawing of the type set; 1 for a bottom-frame model. With
// drawn, whether the frame storey was drawn.
int ShowFrameDrawing(int* drawn = nullptr);
int ShowAppraisalDrawing();
void BrowseProject();
// "SaveDWYFiles": the result drawings ticked in the dialog saved storey by
// storey (and into one PDF of the project); 0 when a file was not written.
int SaveResultDrawings();
// Registers the 62 commands of the group and the interface command; the
// result of the last registration.
int RegisterModuleCommands();
// Closes the column-bar list window of "ColBar" (the drawing type it saved
// put back) and deletes it; nothing when none is open.
void CloseColBarList();

// ---------------------------------------------------------------- calculation driver (TolvekCalc.cpp)
// 1 when the run completed, 0 when it stopped (refused, cancelled, or a
// step failed).
int RunMasonryCalculation(int masonry, int concrete, int frame);
int ConvertModelAndLoads();
int ConvertModel();
int EditParametersLoop();
void RunFrameDesign();
void RunConcreteDesign();
int RunAppraisalCalculation();

// ---------------------------------------------------------------- script interface and prompts (TolvekScript.cpp)
int RunScriptCommands();
int PromptIntegerRange(int* value, int max, CString what);
int PromptInteger(int min, int max, CString what);
// The project folder's "QTruvData_0.out" compared with "QTruvData_1.out"
// into "qtCompare_Model.txt"; 1 when the table was written.
int RunComparisonOutput();
