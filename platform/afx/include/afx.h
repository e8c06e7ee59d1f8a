// The class-library stand-in: strings, collections, exceptions, files,
// archives and the application object.
#pragma once

#include <windows.h>

#include <afxobj.h>
#include <afxstr.h>
#include <afxexc.h>
#include <afxcoll.h>
#include <afxfile.h>
#include <afxarch.h>
#include <afxwin.h>
