// The library's application object: its start-up is the platform's alone.
#include <afx.h>

namespace {

class SoreltApp : public CWinApp {
public:
    SoreltApp() : CWinApp(nullptr) {}
};

SoreltApp theSoreltApp;

}  // namespace
