// A module that tells what the host asks of it: every application message is printed on
// the command line ("[fx] ...") and, when ZK_FX_LOG names a file, appended to it (the
// quit sequence happens after the command line is gone). At start-up it leaves behind a
// command, LISP functions, a timer, a filter, a service, a hot key and a window, and never
// removes them, so that the host must, and reports them.
#include "platform/framework/wfx.h"
#include "platform/host/seam.h"

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

constexpr UINT kFilteredMessage = WM_APP + 0x77;

void Log(const std::wstring& line)
{
    acutPrintf(L"\n[fx] %ls", line.c_str());
    wchar_t path[MAX_PATH] = {};
    if (::GetEnvironmentVariableW(L"ZK_FX_LOG", path, MAX_PATH) == 0) return;
    if (FILE* f = _wfopen(path, L"a, ccs=UTF-8")) {
        std::fwprintf(f, L"%ls\n", line.c_str());
        std::fclose(f);
    }
}

std::wstring DrawingState()
{
    AcApDocument* doc = acDocManagerPtr()->curDocument();
    return std::wstring(doc ? doc->fileName() : L"-") + L" docs=" + std::to_wstring(acDocManagerPtr()->documentCount());
}

void Hello() { Log(L"hello"); }
void Throw() { throw std::runtime_error("boom"); }

void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) { Log(L"tick " + std::to_wstring(id)); }

bool Filter(MSG* msg)
{
    if (msg->message != kFilteredMessage) return false;
    Log(L"filtered");
    return true;
}

void Invoke()
{
    resbuf* args = acedGetArgs();
    if (acedGetFunCode() == 0) {
        if (args && args->restype == RTSTR) acedRetStr(args->resval.rstring);
        else acedRetNil();
    } else {
        acdbFail(L"fx failure");
    }
    acutRelRb(args);
}

}  // namespace

extern "C" __declspec(dllexport) int FxSymbol() { return 4711; }

// On the framework's resource chain while loaded, as an extension module is.
AFX_EXTENSION_MODULE g_extension;
HINSTANCE g_instance = nullptr;

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) g_instance = instance;
    if (reason == DLL_PROCESS_ATTACH && AfxInitExtensionModule(g_extension, instance)) {
        new CDynLinkLibrary(g_extension);  // the chain deletes it at AfxTermExtensionModule
    }
    if (reason == DLL_PROCESS_DETACH) AfxTermExtensionModule(g_extension);
    return TRUE;
}

extern "C" __declspec(dllexport) int acrxEntryPoint(int msg, void*)
{
    switch (msg) {
    case AcRx::kInitAppMsg: {
        Log(L"init " + DrawingState());
        auto* stack = static_cast<AcEdCommandStack*>(acrxSysRegistry()->at(ACRX_COMMAND_DOCK));
        stack->addCommand(L"FXGROUP", L"FXHELLO", L"FXHELLO", ACRX_CMD_MODAL, &Hello);
        stack->addCommand(L"FXGROUP", L"FXTHROW", L"FXTHROW", ACRX_CMD_MODAL, &Throw);
        acedDefun(L"fxecho", 0);
        acedDefun(L"fxfail", 1);
        HostSetTimer(adsw_acadMainWnd(), 4711, 100, &Tick);
        acedRegisterFilterWinMsg(&Filter);
        acrxRegisterService(L"FxService");
        HostRegisterHotKey(adsw_acadMainWnd(), 4712, MOD_CONTROL, 'Q');
        ::CreateWindowExW(0, L"STATIC", L"fx window", WS_CHILD, 0, 0, 10, 10, adsw_acadMainWnd(), nullptr, g_instance,
                          nullptr);
        break;
    }
    case AcRx::kUnloadAppMsg: Log(L"unload"); break;
    case AcRx::kLoadDwgMsg: Log(L"load-dwg " + DrawingState()); break;
    case AcRx::kUnloadDwgMsg: Log(L"close-dwg " + DrawingState()); break;
    case AcRx::kInvkSubrMsg: Invoke(); break;
    case AcRx::kQuitMsg: Log(L"quit"); break;
    default: break;
    }
    return AcRx::kRetOK;
}
