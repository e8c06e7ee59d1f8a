#pragma once
// The host's command services: command window, message boxes, prompts,
// picks, the command registry, the storey list and output settings.
//
// Every print, question, prompt and pick goes through the one console that
// the host program installs (goxCmdMng/standin.h). Results are plain codes;
// text arguments may be null (treated as a failure or as empty, as stated).

#include <goxCmdMng/qoiColor.h>
#include <goxCmdMng/qoiInput.h>
#include <goxCmdMng/qoiSelection.h>
#include <goxCmdMng/qoiTable.h>
#include <goxCmdMng/qoiTypes.h>

#include <GoxGeo/gePoint3d.h>

#include <functional>

class CommandFunc {
public:
    // A registered command's callback: no arguments, result ignored.
    using CommandProc = std::function<void()>;

    // Capacity, in wide characters, of the buffer BrowsePathDialog fills.
    static constexpr int kBrowsePathCapacity = 264;

    // One line in the command window. -1 for a null text, else 0.
    static int RefPrint(const wchar_t* text, int flags = 1);

    // Message box. type: 0 OK (answer 1), 1 OK/Cancel (1 or 2), 3
    // Yes/No/Cancel (6, 7 or 2), 4 Yes/No (6 or 7); icon bits above 0xF are
    // ignored and other button sets are shown as OK. While a host script
    // runs the box is answered with consent (OK or Yes) without asking.
    static int ScriptMessageBox(const wchar_t* text, unsigned type, int helpId = -1);
    // 1 when the last ScriptMessageBox took consent that nobody gave: no
    // terminal to ask, or a host script ran without an input line for it; 0
    // when the user or a script's input line answered it.
    static int IsLastAnswerConsent();
    static int IsScriptRunning();

    // Reads an integer: 0 = a number is in value; -1 nothing entered; -2
    // cancelled; -3 and -4 input failed; a positive code: no number yet.
    static int GetInt(int& value, const wchar_t* prompt);

    // Registers a command that the host runs by name (names and groups are
    // compared without regard to ASCII case). 0 on success; -1 for a
    // missing group, name or callback, or a name that is taken already.
    static int AddCommand(const wchar_t* group, const wchar_t* name, CommandProc proc, ruvULong flags,
                          const wchar_t* description, const void* icon, int iconIndex, const void* reserved);
    // Removes every command of the group: 0 when the group had commands,
    // -1 otherwise.
    static int RemoveCmdGroup(const wchar_t* group);
    // Runs a registered command or a command of the host, synchronously.
    // 0 when it ran; -1 unknown command; -2 commands nested too deeply; -3
    // the command failed with an exception (its message is printed). A host
    // command's own nonzero result is returned as it is.
    static int RunCommand(const wchar_t* name);

    // Folder dialog: writes the chosen folder into buffer (capacity
    // kBrowsePathCapacity, NUL-terminated) and returns 0; nonzero when
    // cancelled, and when the folder does not fit (nothing is written).
    static int BrowsePathDialog(const wchar_t* title, wchar_t* buffer, unsigned flags, const wchar_t* initialFolder,
                                void* owner);

    // The host's storey list. AddString returns the new index (-1 for a
    // null text); SetCurSel returns the index, or -1 for an index outside
    // the list, which then has no selection. A change by the user (not by
    // these calls) notifies the plug-in's OnFloorComboChanged.
    static int FloorComboResetContent();
    static int FloorComboAddString(const wchar_t* text);
    static int FloorComboSetCurSel(int index);

    // Ends the current interactive input: the pending or next prompt, pick
    // or drag of the running command returns -2. Returns 0.
    static int AbortCurrentInteractive();

    // Whether the Tab key switches the pick method; Enable returns the
    // previous setting.
    static int IsEnableChangeSelectMethodbyTab();
    static int EnableChangeSelectMethodbyTab(int enable);

    // The host's default definition of a line type ("实线", "虚线",
    // "虚线2", "虚线3", "点划线"), or null.
    static const qoiLineType* DefaultLineTypeByName(const wchar_t* name);

    // Zoom the drawing view to its extents. Returns 0.
    static int Zoome();

    // Drag with dynamic drawing: dyn->OnInit, OnDraw on every cursor move,
    // OnTerm with the result at the end. 0 = a click: its point goes to
    // *point (when given) and the entities under it to picked; otherwise the
    // negative code of the ending, picked empty. dyn may be null.
    static int DragMove(qoiDynamicDraw* dyn, const wchar_t* prompt, gePoint3d* point, qoiObjectIDVector& picked);
    static int DragMove(qoiDynamicDraw& dyn, const wchar_t* prompt, gePoint3d* point, qoiObjectIDVector& picked)
    {
        return DragMove(&dyn, prompt, point, picked);
    }

    // Multiple selection: the entities the user picks that pass the
    // selection's filter are added to it. 0 when done (Enter on nothing
    // ends it so, the selection unchanged); kQoiInputAgain when the pick
    // took nothing that passes the filter (a click beside every entity, or
    // on entities of other kinds): the caller may say so and ask again;
    // else the negative code of the ending (the selection unchanged).
    static int GetEntitiesM(qoiSelection& selection, const wchar_t* prompt);

    // PDF colours: whether the PDF output uses its own default colours
    // instead of the drawing's. Returns the previous setting.
    static int SetUsePDFDefaultColor(int useDefault);

    // Drawing-file and PDF output, each recorded (goxCmdMng/standin.h). The
    // settings dialogs have nothing to set (0). SetPDFColor keeps the colour
    // table the PDF prints with while the default colours are off.
    // BeginRenderPDFFile opens a document, each BeginPDFPage / RenderPDF /
    // EndPDFPage adds one page of the drawing as it stands at RenderPDF, and
    // EndRenderPDFFile writes the file (-1, and no file, without a page).
    // 0 on success, -1 on failure.
    static int SetDefaultDWGFilterIndexbyDlg();
    static int SetPDFParam();
    static int SetPDFColor(const qoiColorTable& colors);
    static int BeginRenderPDFFile(const wchar_t* path);
    static int EndRenderPDFFile();
    static int BeginPDFPage();
    static int RenderPDF(void* view);
    static int EndPDFPage();
};
