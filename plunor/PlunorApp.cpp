// The library's application object. It does nothing beyond the platform's
// start-up; the data set (PlunorData::s_instance) is a static object of its
// own.

#include <afx.h>

namespace
{
class CPlunorApp : public CWinApp
{
public:
    CPlunorApp() : CWinApp(L"Plunor") {}
};

CPlunorApp s_plunorApp;
} // namespace
