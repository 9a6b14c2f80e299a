// The library's entry points: the dynamic-library attach and detach, and the
// host's application messages with the start-up and teardown sequences.
#include "core/boundary.h"
#include "core/commands.h"
#include "core/companions.h"
#include "core/lispfuncs.h"
#include "core/modulestate.h"
#include "core/senders.h"
#include "core/settings.h"
#include "core/workenv.h"
#include "menus/menudlgbar.h"
#include "menus/pulldown.h"
#include "platform/host/seam.h"
#include "scalebar/dlgbarbl.h"
#include "tools/filter.h"
#include "tools/handoff.h"
#include "toolbars/dispsel.h"
#include "toolbars/layout.h"
#include "toolbars/toolbar.h"
#include "tools/help.h"
#include "tools/tipdlg.h"

#include <cstdlib>

namespace {

constexpr UINT_PTR kPullDownTimer = 3333;
constexpr UINT_PTR kMenuGroupTimer = 4444;
constexpr UINT kMenuTimerPeriodMs = 2000;
constexpr DWORD kQuickDesSize = 1024;
constexpr wchar_t kQuickDesName[] = L"KorvathQuickDes";
// Below this "acadver" the host also keeps entries under the module folder in its support path.
constexpr float kOldHostVersion = 16.19f;

// Unlocking lets the host unload the module later, and the MDI-aware registration lets it run with
// several drawings open. When no linker is found, nothing is registered.
void RegisterWithDynamicLinker(void* appId)
{
    AcRxObject* object = acrxSysRegistry()->at(ACRX_DYNAMIC_LINKER);
    if (!object || !object->isKindOf(AcRxDynamicLinker::desc()))
        return;
    auto* linker = static_cast<AcRxDynamicLinker*>(object);
    linker->unlockApplication(appId);
    linker->registerAppMDIAware(appId);
}

void StartUp()
{
    EnsureWorkFolder();
    InitHostAndModulePaths();
    DefineLispFunctions();
    ReadPullDownRecords();
    CreateMenuDlgBar();
    // With toolbars shown (flag 1), the saved layout is read and the bars are built before the
    // scale bar, and QxBarPos then applies the preset; otherwise only the scale bar is created.
    if (GetCurToolBarShow() == 1) {
        LoadBarLayout();
        BuildAllBarsAtLoad();
        CreateBLBar();
        QxBarPos();  // the current layout's preset, keeping the flags just read
    } else {
        CreateBLBar();
    }
    InstallMessageFilter();
    WriteIniString(IniKey::CurDesPath, g_strModulePath.GetString());
    RegisterCommands();
    HWND main = adsw_acadMainWnd();
    // Both menu timers tick every 2000 ms on the host's main window.
    HostSetTimer(main, kPullDownTimer, kMenuTimerPeriodMs, &OnPullDownTimer);
    HostSetTimer(main, kMenuGroupTimer, kMenuTimerPeriodMs, &OnMenuGroupTimer);
    // Companions load after the commands are registered and the timers are set.
    LoadCompanionModules();
    g_quickDesMarker.Create(kQuickDesName, kQuickDesSize);
}

void OnInitialise(void* appId)
{
    CreateModuleProfile();
    RegisterWithDynamicLinker(appId);
    StartUp();
    // Set so that the first companion load request sends INIDRAW and LREBL_BAR once.
    g_bDwgJustLoaded = 1;
    SigFileRegister();
}

void DeleteGeneratedMenuFiles()
{
    // Each generated menu file under Cfg is deleted; a file that is missing or cannot be deleted
    // is passed over.
    for (const wchar_t* name : {L"..\\Cfg\\vexo.mnr", L"..\\Cfg\\vexo.mnc", L"..\\Cfg\\vexo.cui"})
        DeleteFileW(g_strModulePath + name);
}

void TearDown()
{
    // The layout is saved before any bar window is destroyed.
    SaveBarLayout();
    DestroyDispSel();
    // The toolbar windows go with the module, not with the library's static records.
    DestroyAllBars();
    DestroyMenuDlgBar();
    DestroyBLBar();
    RemovePullDown();
    UndefineLispFunctions();
    HWND main = adsw_acadMainWnd();
    HostKillTimer(main, kPullDownTimer);
    // The menu-group timer normally stops itself; it must not outlive the module either.
    HostKillTimer(main, kMenuGroupTimer);
    StopLispkitLoader();
    RemoveMessageFilter();
    RemoveCommandGroups();
    // The unload command is sent only while the host's frame window exists.
    if (CMDIFrameWnd* frame = acedGetAcadFrame(); frame && frame->m_hWnd)
        SendCommandString(L"arx unload QxAcadMenuTool.arx\n");
    g_quickDesMarker.Close();
    DeleteGeneratedMenuFiles();
}

void OnDrawingLoaded()
{
    DefineLispFunctions();  // each drawing's LISP starts without them
    InstallPullDown();
    g_bDwgJustLoaded = 1;
    RefreshStyleLists();
    // Bars hidden when the last drawing closed come back with the next drawing.
    if (g_bBarsHiddenNoDoc == 1 && g_pMenuDlgBar) {
        g_bBarsHiddenNoDoc = 0;
        ShowMenuDlgBar(true);
        ApplyBarShow();
    }
    StartLispkitLoader();
    SendCommandString(L"(lsp_SetScreenPopWndDeep 1)");
}

void OnDrawingClosing()
{
    // Only the closing of the last open drawing hides the bars and sets g_bBarsHiddenNoDoc for
    // OnDrawingLoaded.
    if (acDocManagerPtr()->documentCount() != 1)
        return;
    HideAllBars();
    ShowMenuDlgBar(false);
    g_bBarsHiddenNoDoc = 1;
}

float HostVersion()
{
    resbuf value{};
    if (acedGetVar(L"acadver", &value) != RTNORM || value.restype != RTSTR)
        return 0.0f;
    // wcstod reads the leading number, so "16.2s" gives 16.2; a failed read gives 0.
    const float version = value.resval.rstring ? static_cast<float>(std::wcstod(value.resval.rstring, nullptr)) : 0.0f;
    acutDelString(value.resval.rstring);
    return version;
}

void OnQuit()
{
    RemoveSupportPathFolder(g_strModulePath.GetString());
    // Example: 16.1 is below 16.19, so the entry ending in "*" is removed too; a failed read (0)
    // also counts as an old host.
    if (kOldHostVersion > HostVersion())
        RemoveSupportPathFolder((g_strModulePath + L"*").GetString());
}

void Dispatch(AcRx::AppMsgCode message, void* appId)
{
    switch (message) {
    case AcRx::kInitAppMsg: OnInitialise(appId); break;
    case AcRx::kUnloadAppMsg:
        TearDown();
        SigFileRelease();
        break;
    case AcRx::kLoadDwgMsg: OnDrawingLoaded(); break;
    case AcRx::kUnloadDwgMsg: OnDrawingClosing(); break;
    case AcRx::kInvkSubrMsg: InvokeLispFunction(); break;
    case AcRx::kQuitMsg: OnQuit(); break;
    default: break;  // configuration, end and anything else
    }
}

}  // namespace

extern "C" __declspec(dllexport) AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId)
{
    // The host always gets kRetOK, even when a step threw and RunGuarded reported it.
    RunGuarded(L"acrxEntryPoint", [&] { Dispatch(message, appId); });
    return AcRx::kRetOK;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/)
{
    if (reason == DLL_PROCESS_ATTACH) {
        // The library then receives no thread attach or detach calls.
        DisableThreadLibraryCalls(instance);
        g_extensionModule.Attach(instance);
        g_hModule = instance;
    } else if (reason == DLL_PROCESS_DETACH) {
        g_extensionModule.Detach();
    }
    return TRUE;
}
