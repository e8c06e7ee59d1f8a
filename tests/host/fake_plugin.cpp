// A small plug-in module for the host program's tests: registers a few
// commands and reports its lifecycle on the command window. Like the real
// module it opens the project and fills the storey list when the masonry tab
// is entered from another tab (both ids given), and empties the override
// extended data when the tab is left for another one.
#include <windows.h>
#include <afx.h>
#include <afxdlgs.h>
#include <GoxData.h>
#include <goxCmdMng.h>
#include <RUVCad.h>
#include <ruvsmw.h>

#include <stdexcept>

namespace {

constexpr const wchar_t* kTab = L"IDQT_MASONRY";
constexpr UINT kOptionsDialog = 4901;
constexpr UINT kMessageDialog = 4902;
constexpr UINT kFormDialog = 4903;

bool Same(const wchar_t* a, const wchar_t* b) { return a && b && CString(a).CompareNoCase(b) == 0; }

void Print(const CString& line) { CommandFunc::RefPrint(line, 1); }

// A modal dialog with two check boxes.
class OptionsDialog : public CDialog {
public:
    OptionsDialog() : CDialog(kOptionsDialog) {}
    int m_first = 1;
    int m_second = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Check(pDX, 11, m_first);
        DDX_Check(pDX, 12, m_second);
    }
};

// A modal dialog with an edit and a combo box of three items.
class FormDialog : public CDialog {
public:
    FormDialog() : CDialog(kFormDialog) {}
    CString m_text = L"M5";
    int m_index = 0;

protected:
    BOOL OnInitDialog() override {
        if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(32)))
            for (const wchar_t* item : {L"烧结砖", L"蒸压砖", L"空心砌块"})
                combo->AddString(item);
        return CDialog::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, 31, m_text);
        DDX_CBIndex(pDX, 32, m_index);
    }
};

// A modeless window showing a text.
class MessageWindow : public CDialog {
public:
    CString m_text;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, 21, m_text); }
};

MessageWindow* g_message = nullptr;
bool g_unsaved = false;  // an edit of "Unsaved" waits to be saved

void CloseMessage() {
    delete g_message;
    g_message = nullptr;
}

class FakeEntry : public PluginBase {
public:
    ruvULong OnInit() override {
        CommandFunc::RefPrint(L"fake: init", 1);
        AfxDialogTemplate options;
        options.id = kOptionsDialog;
        options.caption = L"选项";
        options.items = {{11, AfxControlKind::CheckBox, L"第一项"},
                         {12, AfxControlKind::CheckBox, L"第二项"},
                         {IDOK, AfxControlKind::PushButton, L"确定"},
                         {IDCANCEL, AfxControlKind::PushButton, L"取消"}};
        AfxRegisterDialogTemplate(options);
        AfxDialogTemplate message;
        message.id = kMessageDialog;
        message.caption = L"提示";
        message.items = {{21, AfxControlKind::Edit, L"", WS_VISIBLE | ES_MULTILINE | ES_READONLY},
                         {IDCANCEL, AfxControlKind::PushButton, L"关闭"}};
        AfxRegisterDialogTemplate(message);
        AfxDialogTemplate form;
        form.id = kFormDialog;
        form.caption = L"材料";
        form.items = {{31, AfxControlKind::Edit, L""},
                      {32, AfxControlKind::ComboBox, L""},
                      {33, AfxControlKind::CheckBox, L"停用", WS_VISIBLE | WS_DISABLED},
                      {IDOK, AfxControlKind::PushButton, L"确定"},
                      {IDCANCEL, AfxControlKind::PushButton, L"取消"}};
        AfxRegisterDialogTemplate(form);
        QRegRibbonLabelSave(kTab, L"_Save", L"_Save");
        return PluginBase::OnInit();
    }
    ruvULong OnTerm() override {
        CloseMessage();
        return PluginBase::OnTerm();
    }
    int RegisterCommands() override {
        auto add = [](const wchar_t* name, CommandFunc::CommandProc proc) {
            CommandFunc::AddCommand(L"Masonry", name, std::move(proc), 0x1800000, L"", nullptr, -1, nullptr);
        };
        add(L"Hello", [] { CommandFunc::RefPrint(L"你好 from the plug-in", 1); });
        // A file shown with the program the system associates with it.
        add(L"OpenFile", [] { ShellExecuteW(nullptr, L"open", L"C:\\work\\qtMemInf.out", nullptr, nullptr, 5); });
        add(L"Ask", [] {
            const int answer = CommandFunc::ScriptMessageBox(L"继续吗？", 4, -1);
            CommandFunc::RefPrint(answer == 6 ? L"answer: yes" : L"answer: no", 1);
        });
        add(L"Boom", [] { throw std::runtime_error("boom"); });
        // Reports its failure to the host.
        add(L"Fail", [] {
            CommandFunc::RefPrint(L"fake: this command fails", 1);
            QSetCommandResult(1);
        });
        // Prints the script parameters it is given, until one does not parse.
        add(L"Params", [] {
            CString param, key, value;
            while (GetScriptParam(param)) {
                if (!ParseParm(param, key, value)) {
                    Print(L"fake: bad parameter " + param);
                    break;
                }
                Print(L"fake: " + key + L" -> " + value);
            }
        });
        // A window that closes when the command ends.
        add(L"Cleanup", [] {
            QRegisterCommandLifeCleaner([](void* data) { Print(static_cast<const wchar_t*>(data)); },
                                        const_cast<wchar_t*>(L"fake: cleaned up"));
            CommandFunc::RefPrint(L"fake: cleanup registered", 1);
        });
        add(L"Options", [] {
            OptionsDialog dlg;
            const INT_PTR r = dlg.DoModal();
            CString line;
            line.Format(L"fake: options %d (%d, %d)", static_cast<int>(r), dlg.m_first, dlg.m_second);
            Print(line);
        });
        add(L"Form", [] {
            FormDialog dlg;
            const INT_PTR r = dlg.DoModal();
            CString line;
            line.Format(L"fake: form %d (%s, %d)", static_cast<int>(r), dlg.m_text.GetString(), dlg.m_index);
            Print(line);
        });
        // Asks an integer, a point and a folder, and prints what it got.
        add(L"Input", [] {
            int value = -1;
            const int intCode = CommandFunc::GetInt(value, L"层号");
            gePoint3d point;
            qoiObjectIDVector picked;
            const int pickCode = CommandFunc::DragMove(nullptr, L"选择一点", &point, picked);
            wchar_t folder[CommandFunc::kBrowsePathCapacity] = {};
            const int folderCode = CommandFunc::BrowsePathDialog(L"选择文件夹", folder, 0, nullptr, nullptr);
            CString line;
            line.Format(L"fake: int %d %d, pick %d (%g, %g), folder %d %s", intCode, value, pickCode, point.x,
                        point.y, folderCode, folder);
            Print(line);
        });
        add(L"Message", [] {
            if (!g_message) {
                g_message = new MessageWindow;
                g_message->Create(kMessageDialog, QGetMainCWnd());
            }
            g_message->m_text = L"墙体高厚比不满足要求\r\n第2层";
            g_message->UpdateData(FALSE);
            g_message->ShowWindow(SW_SHOW);
        });
        add(L"Storey", [] {
            CString line;
            line.Format(L"fake: %d storeys listed", static_cast<int>(goxProjectInfo::NumFloor()));
            Print(line);
        });
        add(L"SaveAs", [] {
            CFileDialog dlg(FALSE, L"txt", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                            L"txt files (*.txt)|*.txt|all files (*.*)|*.*||");
            const INT_PTR r = dlg.DoModal();
            CString line;
            line.Format(L"fake: save %d [%s]", static_cast<int>(r), dlg.GetPathName().GetString());
            Print(line);
        });
        // A calculation that completed: it stores the module data state.
        add(L"Calc", [] {
            const int stored = ruvCommitModuleDataState();
            CString line;
            line.Format(L"fake: calculated, state stored %d", stored);
            Print(line);
            if (stored != 0)
                QSetCommandResult(1);
        });
        // An edit whose save fails when the tab is left.
        add(L"Unsaved", [] {
            g_unsaved = true;
            Print(L"fake: an edit that cannot be saved");
        });
        return QRegisterUICommand(L"qtt", [](void*) -> std::int64_t {
            CommandFunc::RefPrint(L"fake: qtt", 1);
            return 0;
        }, 0);
    }
    int UnregisterCommands() override {
        CommandFunc::RemoveCmdGroup(L"Masonry");
        return 0;
    }
    int OnRibbonTabEntered(const wchar_t* oldTab, const wchar_t* newTab) override {
        CString line(L"fake: entered ");
        line += newTab ? newTab : L"(none)";
        CommandFunc::RefPrint(line, 1);
        if (!oldTab || !newTab || !Same(newTab, kTab) || Same(oldTab, kTab))
            return 0;
        goxProjectInfo::ClearData();
        CommandFunc::FloorComboResetContent();
        if (goxProjectInfo::LoadProjectInfo(nullptr) != 0)
            return 0;
        for (int i = 1; i <= goxProjectInfo::NumFloor(); ++i) {
            CString item;
            item.Format(L"第%d层", i);
            CommandFunc::FloorComboAddString(item);
        }
        CommandFunc::FloorComboSetCurSel(0);
        return 0;
    }
    int OnRibbonTabLeaving(const wchar_t* oldTab, const wchar_t* newTab) override {
        CString line(L"fake: left ");
        line += oldTab ? oldTab : L"(none)";
        CommandFunc::RefPrint(line, 1);
        if (newTab && Same(oldTab, kTab) && !Same(newTab, kTab)) {
            GraphicFunc::GetOverrideXDataDict().Clear();
            CloseMessage();
            if (g_unsaved) {
                g_unsaved = false;
                Print(L"fake: the edit could not be saved");
                return 1;
            }
        }
        return 0;
    }
    int OnFloorComboChanged(int index) override {
        CString line;
        line.Format(L"fake: storey %d", index);
        Print(line);
        return 0;
    }
    int OnExitModule(const wchar_t* tab) override {
        CString line(L"fake: exit ");
        line += tab ? tab : L"(none)";
        Print(line);
        return 0;
    }
};

FakeEntry theEntry;

}  // namespace

RUV_PLUGIN_EXPORT ruvULong ruvPluginRegistry(ruvULong* version, ruvULong* second, const wchar_t** group) {
    if (!version || !second || !group)
        return kRuvErrNullArgument;
    *version = 20110101;
    *second = 0;
    *group = L"Masonry";
    return 0;
}

RUV_PLUGIN_EXPORT ruvULong ruvEntryPoint(ruvULong code, void* data) { return theEntry.EntryPoint(code, data); }

RUV_PLUGIN_EXPORT ruvULong ruvVMCL() { return 20110616; }
