#include "kivelt/KiveltApp.h"

#include "kivelt/qtGlobalData.h"

// The library's one application object.
static KiveltApp theKiveltApp;

KiveltApp::KiveltApp() : CWinApp(nullptr) {}

BOOL KiveltApp::InitInstance() {
    if (!CWinApp::InitInstance())
        return FALSE;
    qtGlobalData::InitInstance();
    return TRUE;
}

int KiveltApp::ExitInstance() {
    qtGlobalData::ExitInstance();
    return CWinApp::ExitInstance();
}
