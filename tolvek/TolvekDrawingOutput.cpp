// The batch output of the result drawings: the dialog that picks the drawing
// types and the output kinds, and the command "SaveDWYFiles" that saves the
// drawings storey by storey, optionally into one PDF of the project.
#include <goxCmdMng/CommandFunc.h>
#include <goxCmdMng/qoiColor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtProject.h>
#include <ruvsmw.h>
#include <windows.h>

#include <cwchar>

#include "TolvekDialogs.h"
#include "TolvekModule.h"
#include "qtPluginEntry.h"

// ---------------------------------------------------------------- dialog
BEGIN_MESSAGE_MAP(CDlgDWYOutput, CDialog)
ON_BN_CLICKED(CDlgDWYOutput::IDC_DWG, &CDlgDWYOutput::OnOutputKind)
ON_BN_CLICKED(CDlgDWYOutput::IDC_PDF, &CDlgDWYOutput::OnOutputKind)
ON_BN_CLICKED(CDlgDWYOutput::IDC_DWG_SETTINGS, &CDlgDWYOutput::OnDwgSettings)
ON_BN_CLICKED(CDlgDWYOutput::IDC_PDF_SETTINGS, &CDlgDWYOutput::OnPdfSettings)
END_MESSAGE_MAP()

CDlgDWYOutput::CDlgDWYOutput(CWnd* parent) : CDialog(IDD_DWY_OUTPUT, parent) {}

void CDlgDWYOutput::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_WALL_NO, m_nWallNo);
    DDX_Check(pDX, IDC_LOAD, m_nLoad);
    DDX_Check(pDX, IDC_SEIS, m_nSeis);
    DDX_Check(pDX, IDC_SHEAR, m_nShear);
    DDX_Check(pDX, IDC_COMPRESS, m_nCompress);
    DDX_Check(pDX, IDC_FORCE_N, m_nForceN);
    DDX_Check(pDX, IDC_GHB, m_nGHB);
    DDX_Check(pDX, IDC_LOC_PRESS, m_nLocPress);
    DDX_Check(pDX, IDC_OVERTURN, m_nOverturn);
    DDX_Check(pDX, IDC_WALL_BEAM, m_nWallBeam);
    DDX_Check(pDX, IDC_DWG, m_nDwg);
    DDX_Check(pDX, IDC_PDF, m_nPdf);
}

BOOL CDlgDWYOutput::OnInitDialog() {
    CDialog::OnInitDialog();
    if (!qtGlobalData::IsFrame()) {
        for (UINT id : {IDC_FRAME_GROUP, IDC_OVERTURN, IDC_WALL_BEAM})
            if (CWnd* item = GetDlgItem(static_cast<int>(id)))
                item->EnableWindow(FALSE);
    }
    EnableSettingButtons();
    return TRUE;
}

std::vector<int> CDlgDWYOutput::DrawingTypes(int frame) const {
    std::vector<int> types;
    const int boxes[] = {m_nWallNo, m_nLoad, m_nSeis, m_nShear, m_nCompress, m_nForceN, m_nGHB, m_nLocPress};
    for (int i = 0; i < 8; ++i)
        if (boxes[i])
            types.push_back(i + 1);
    if (frame) {
        if (m_nOverturn)
            types.insert(types.end(), {21, 22, 23, 24});
        if (m_nWallBeam)
            types.insert(types.end(), {31, 32});
    }
    return types;
}

void CDlgDWYOutput::EnableSettingButtons() {
    if (CWnd* item = GetDlgItem(IDC_DWG_SETTINGS))
        item->EnableWindow(m_nDwg ? TRUE : FALSE);
    if (CWnd* item = GetDlgItem(IDC_PDF_SETTINGS))
        item->EnableWindow(m_nPdf ? TRUE : FALSE);
}

void CDlgDWYOutput::OnOutputKind() {
    UpdateData(TRUE);
    EnableSettingButtons();
}

void CDlgDWYOutput::OnDwgSettings() { CommandFunc::SetDefaultDWGFilterIndexbyDlg(); }

void CDlgDWYOutput::OnPdfSettings() { CommandFunc::SetPDFParam(); }

// ---------------------------------------------------------------- command
namespace {

const wchar_t* const kPdfName = L"\\砌体计算结果.pdf";

void PrintPdfNotWritten(const wchar_t* path) {
    CString line;
    line.Format(L"PDF文件未能写出：%s", path);
    PrintLine(line.GetString());
}

// The project's PDF opened for writing (as the renderer will write it),
// created empty when there is none; a PDF of an earlier run keeps its
// bytes until the renderer's whole document replaces it. The path goes to
// `path`, whether the file was there before to `existed`. On failure the
// message box text that names the cause goes to `why` and the result is
// false: another program holding the file is only one of the causes, and
// the user must know which one to act on (close that program, make the
// folder or the file writable, free the disk).
bool CreatePdfFile(const CString& folder, wchar_t (&path)[MAX_PATH], bool& existed, CString& why) {
    path[0] = L'\0';
    existed = false;
    why.Empty();
    if (static_cast<size_t>(folder.GetLength()) >= MAX_PATH) {
        why = L"PDF文件的路径过长，无法打印！";
        return false;
    }
    std::wcsncpy(path, folder.GetString(), MAX_PATH - 1);
    path[MAX_PATH - 1] = L'\0';
    if (!PathAppendW(path, kPdfName)) {
        why = L"PDF文件的路径过长，无法打印！";
        return false;
    }
    // A read-only PDF is kept as it is, whoever runs the program.
    const DWORD attributes = GetFileAttributesW(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        why.Format(L"PDF文件位置已有同名文件夹，无法打印：%s", path);
        return false;
    }
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        why.Format(L"PDF文件为只读文件，无法打印：%s", path);
        return false;
    }
    existed = attributes != INVALID_FILE_ATTRIBUTES;
    HANDLE file = CreateFileW(path, GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        switch (error) {
            case ERROR_SHARING_VIOLATION:
            case ERROR_LOCK_VIOLATION:
                why = L"PDF文件正被其他程序占用，无法打印！";
                break;
            case ERROR_ACCESS_DENIED:
                why.Format(L"项目文件夹不可写入（拒绝访问），PDF文件无法创建，无法打印：%s", path);
                break;
            case ERROR_DISK_FULL:
            case ERROR_HANDLE_DISK_FULL:
                why.Format(L"磁盘空间不足，PDF文件无法创建，无法打印：%s", path);
                break;
            case ERROR_PATH_NOT_FOUND:
            case ERROR_FILE_NOT_FOUND:
                why.Format(L"项目文件夹不存在，PDF文件无法创建，无法打印：%s", path);
                break;
            default:
                why.Format(L"PDF文件无法创建（错误码%lu），无法打印：%s", static_cast<unsigned long>(error), path);
                break;
        }
        return false;
    }
    CloseHandle(file);
    return true;
}

}  // namespace

int SaveResultDrawings() {
    if (CheckResultsReady())
        return 0;
    qtGlobalData* model = Model();
    if (!model)
        return 0;
    const int floor = model->GetCurrentFloorID();
    const int drawType = model->GetDrawFlag();

    CDlgDWYOutput dialog(QGetMainCWnd());
    {
        MasonryLocalResource resource;
        RegisterTolvekDialogTemplates();
        if (dialog.DoModal() != IDOK)
            return 1;  // cancelled: nothing saved, nothing changed
    }
    const std::vector<int> types = dialog.DrawingTypes(qtGlobalData::IsFrame());
    if (types.empty()) {
        // Nothing to save: the previous drawings and PDF stay as they are.
        PrintLine(L"未选择要保存的结果图，未写出任何文件。");
        return 0;
    }

    // From here on every way leads to the end, where the storey and the
    // drawing shown before are put back.
    int written = 1;
    int pdf = 0;
    wchar_t pdfPath[MAX_PATH] = {};
    bool pdfExisted = false;
    if (dialog.m_nPdf) {
        CString why;
        if (!CreatePdfFile(model->GetProject().GetProjectPath(), pdfPath, pdfExisted, why)) {
            AfxMessageBox(why.GetString());
            written = 0;
        } else {
            CommandFunc::SetPDFColor(qoiColor::ColorCFG);
            CommandFunc::SetUsePDFDefaultColor(0);
            if (CommandFunc::BeginRenderPDFFile(pdfPath) == 0) {
                pdf = 1;
            } else {
                // An empty file made above is no PDF; one of an earlier run
                // stays.
                PrintPdfNotWritten(pdfPath);
                if (!pdfExisted)
                    DeleteFileW(pdfPath);
                written = 0;
            }
        }
    }

    for (int type : types)
        if (model->SaveDWYFile(type, -1, dialog.m_nDwg, pdf) != 1)
            written = 0;

    if (pdf && CommandFunc::EndRenderPDFFile() != 0) {
        // The document replaced nothing: a PDF of an earlier run keeps its
        // bytes, an empty one made above goes.
        PrintPdfNotWritten(pdfPath);
        if (!pdfExisted)
            DeleteFileW(pdfPath);
        written = 0;
    }

    model->SetCurrentFloorID(floor);
    model->SetDrawFlag(drawType);
    model->Draw(1);
    return written;
}
