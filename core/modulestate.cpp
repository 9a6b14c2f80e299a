/*
 * Defines the module's shared globals with their load-time values, and attaches the library to the
 * framework and detaches it.
 */
#include "core/modulestate.h"

ExtensionModule g_extensionModule;
HMODULE g_hModule = nullptr;

CString g_strModulePath;
CString g_strHostPath;
CString g_strHostName;

CMenuDlgBar* g_pMenuDlgBar = nullptr;
CTBHandler* g_pTBHandler = nullptr;
CDlgBarBL* g_pDlgBarBL = nullptr;
CTBHandler* g_pDlgBarBLHandler = nullptr;

int g_bDwgJustLoaded = 1;
int g_bBarsHiddenNoDoc = 0;
int g_nLispkitTicks = 0;

CQxMemFile g_quickDesMarker;

bool ExtensionModule::Attach(HINSTANCE instance)
{
    // A second Attach returns true without initializing again.
    if (attached)
        return true;
    if (!AfxInitExtensionModule(descriptor, instance))
        return false;
    defaultResource = AfxGetResourceHandle();
    moduleResource = instance;
    library = std::make_unique<CDynLinkLibrary>(descriptor);
    attached = TRUE;
    return true;
}

void ExtensionModule::Detach()
{
    if (!attached)
        return;
    // The resource-chain entry is destroyed while its descriptor is still initialized; only then
    // is the descriptor terminated.
    library.reset();
    AfxTermExtensionModule(descriptor);
    attached = FALSE;
}
