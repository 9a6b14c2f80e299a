// Objects, instance and resource handles, and the extension-module chain.
#include "internal.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

// Set in DllMain on process attach.
HINSTANCE g_frameworkInstance = nullptr;
HINSTANCE g_appInstance = nullptr;
// Null means AfxGetResourceHandle falls back to the instance handle.
HINSTANCE g_resourceInstance = nullptr;

std::mutex g_chainLock;
// A function-local static exists on first use, so a CDynLinkLibrary constructed during another
// module's static initialisation still finds it.
std::vector<CDynLinkLibrary*>& Chain()
{
    static std::vector<CDynLinkLibrary*> chain;
    return chain;
}

// Each thread's temporaries live behind a plain pointer, released on thread detach.
thread_local wfx::TempMaps* t_temps = nullptr;

bool HasResource(HINSTANCE inst, LPCWSTR name, LPCWSTR type)
{
    return inst && ::FindResourceW(inst, name, type) != nullptr;
}

}  // namespace

namespace wfx {

HINSTANCE FrameworkInstance() { return g_frameworkInstance; }

TempMaps& ThisThreadTemps()
{
    // Created lazily, one per thread; it stays until the idle pass or thread detach drops it.
    if (!t_temps) t_temps = new TempMaps;  // released in DropThisThreadTemps
    return *t_temps;
}

void DropThisThreadTemps()
{
    if (!t_temps) return;
    // Wrappers never own their handles: detach before they go.
    for (auto& [h, menu] : t_temps->menus) menu->m_hMenu = nullptr;
    for (auto& [h, wnd] : t_temps->windows) wnd->m_hWnd = nullptr;
    delete t_temps;
    t_temps = nullptr;
}

}  // namespace wfx

CObject::~CObject() = default;

HINSTANCE AfxGetInstanceHandle()
{
    // Falls back to the executable's module while no instance handle was set.
    return g_appInstance ? g_appInstance : ::GetModuleHandleW(nullptr);
}

void AfxSetInstanceHandle(HINSTANCE hInst) { g_appInstance = hInst; }

HINSTANCE AfxGetResourceHandle()
{
    return g_resourceInstance ? g_resourceInstance : AfxGetInstanceHandle();
}

void AfxSetResourceHandle(HINSTANCE hInst) { g_resourceInstance = hInst; }

HINSTANCE AfxFindResourceHandle(LPCWSTR name, LPCWSTR type)
{
    HINSTANCE current = AfxGetResourceHandle();
    // Search order is the current resource handle, then each chain library in registration order,
    // then the program's instance; when none has the resource, the current handle is returned so
    // the caller's load fails there.
    if (HasResource(current, name, type)) return current;
    {
        std::lock_guard lock(g_chainLock);
        for (CDynLinkLibrary* lib : Chain()) {
            if (HasResource(lib->m_hResource, name, type)) return lib->m_hResource;
        }
    }
    if (HasResource(AfxGetInstanceHandle(), name, type)) return AfxGetInstanceHandle();
    return current;
}

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule)
{
    if (!hModule) return FALSE;
    state.hModule = hModule;
    state.hResource = hModule;
    state.bInitialized = TRUE;
    return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state)
{
    if (!state.bInitialized) return;
    // Records are collected under the lock and deleted outside it, because each destructor takes
    // g_chainLock itself and std::mutex is not recursive.
    std::vector<CDynLinkLibrary*> mine;
    {
        std::lock_guard lock(g_chainLock);
        for (CDynLinkLibrary* lib : Chain()) {
            // Matched by resource handle, so every record made from a state with the same module
            // goes.
            if (lib->m_hResource == state.hResource) mine.push_back(lib);
        }
    }
    for (CDynLinkLibrary* lib : mine) delete lib;  // the records are the chain's to free
    state.bInitialized = FALSE;
}

void AfxOnIdle()
{
    wfx::UpdateFrames();
    // Dropped after the update pass, so wrappers made during that pass are released in the same
    // call.
    wfx::DropThisThreadTemps();
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state) : m_hResource(state.hResource)
{
    std::lock_guard lock(g_chainLock);
    Chain().push_back(this);
}

CDynLinkLibrary::~CDynLinkLibrary()
{
    std::lock_guard lock(g_chainLock);
    auto& chain = Chain();
    // Erase-remove drops every entry equal to this, duplicates included.
    chain.erase(std::remove(chain.begin(), chain.end(), this), chain.end());
}

extern "C" BOOL WINAPI DllMain(HINSTANCE inst, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) g_frameworkInstance = inst;
    // Thread detach runs on the exiting thread and frees its own temporaries; process detach frees
    // only those of the thread that runs it.
    if (reason == DLL_THREAD_DETACH || reason == DLL_PROCESS_DETACH) wfx::DropThisThreadTemps();
    return TRUE;
}
