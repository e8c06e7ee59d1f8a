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

// The project's PDF created empty for writing (as the renderer will write
// it), which fails while another program holds it. The path goes to
// `path`; false when the file cannot be created.
bool CreatePdfFile(const CString& folder, wchar_t (&path)[MAX_PATH]) {
    path[0] = L'\0';
    if (static_cast<size_t>(folder.GetLength()) >= MAX_PATH)
        return false;
    std::wcsncpy(path, folder.GetString(), MAX_PATH - 1);
    path[MAX_PATH - 1] = L'\0';
    if (!PathAppendW(path, kPdfName))
        return false;
    HANDLE file = CreateFileW(path, GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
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
    if (dialog.m_nPdf) {
        if (!CreatePdfFile(model->GetProject().GetProjectPath(), pdfPath)) {
            AfxMessageBox(L"PDF文件正被其他程序占用，无法打印！");
            written = 0;
        } else {
            CommandFunc::SetPDFColor(qoiColor::ColorCFG);
            CommandFunc::SetUsePDFDefaultColor(0);
            if (CommandFunc::BeginRenderPDFFile(pdfPath) == 0) {
                pdf = 1;
            } else {
                // The empty file made above is no PDF.
                PrintPdfNotWritten(pdfPath);
                DeleteFileW(pdfPath);
                written = 0;
            }
        }
    }

    for (int type : types)
        if (model->SaveDWYFile(type, -1, dialog.m_nDwg, pdf) != 1)
            written = 0;

    if (pdf && CommandFunc::EndRenderPDFFile() != 0) {
        PrintPdfNotWritten(pdfPath);
        DeleteFileW(pdfPath);
        written = 0;
    }

    model->SetCurrentFloorID(floor);
    model->SetDrawFlag(drawType);
    model->Draw(1);
    return written;
}
