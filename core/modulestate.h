// Module-wide state shared by every part of the module. One instance each,
// created empty when the library loads; the windows live from start-up to unload.
#pragma once

#include "platform/framework/wfx.h"
#include "platform/maker/ZaZivuv3O.h"

#include <memory>
#include <string>

class CMenuDlgBar;  // the module's menu bar window
class CTBHandler;   // hidden owner window of the toolbars
class CDlgBarBL;    // the drawing-scale bar

// Ties the library into the framework so that its dialogs, icons and menus are
// found in the library's own resources.
struct ExtensionModule {
    BOOL attached = FALSE;
    HINSTANCE defaultResource = nullptr;  // the framework's resource handle found at attach
    HINSTANCE moduleResource = nullptr;   // this library
    AFX_EXTENSION_MODULE descriptor;
    std::unique_ptr<CDynLinkLibrary> library;  // puts this library on the resource chain

    bool Attach(HINSTANCE instance);
    void Detach();
};

extern ExtensionModule g_extensionModule;
extern HMODULE g_hModule;

extern CString g_strModulePath;  // folder of this library, with trailing backslash
extern CString g_strHostPath;    // folder of the host program, with trailing backslash
extern CString g_strHostName;    // host program file name without extension

extern CMenuDlgBar* g_pMenuDlgBar;
extern CTBHandler* g_pTBHandler;
extern CDlgBarBL* g_pDlgBarBL;
extern CTBHandler* g_pDlgBarBLHandler;  // hidden owner window of the scale bar

extern int g_bDwgJustLoaded;    // 1 after start-up and each drawing load, until a companion load request
extern int g_bBarsHiddenNoDoc;  // 1 while the bars are hidden because no drawing is open
extern int g_nLispkitTicks;     // tick counter of the script-loader timers

// "KorvathQuickDes": exists exactly while the module is loaded, so the toolbox's
// other programs can tell that a host with the module is running.
extern CQxMemFile g_quickDesMarker;
