// Modules: loading by path, the application messages, services and clean unloading.
#include "host/internal.h"

#include <algorithm>

namespace zkhost {

namespace {

using EntryFn = int (*)(int, void*);
using ApiVersionFn = int (*)();

// Tries the fully resolved path first, compared with SameText. Only a bare name (a path equal to
// its own file-name part) falls back to matching the file names of loaded modules.
Module* FindModule(const std::wstring& path)
{
    std::wstring full = FullPath(path);
    std::wstring name = FileNamePart(path);
    for (auto& module : H().modules) {
        if (SameText(module->path, full)) return module.get();
    }
    // A bare file name names the loaded module of that name.
    if (name == path) {
        for (auto& module : H().modules) {
            if (SameText(module->fileName, name)) return module.get();
        }
    }
    return nullptr;
}

// Passed through the LPARAM of the enumeration callbacks. found collects matching windows in
// enumeration order, nested ones included.
struct WindowSearch {
    HMODULE module;
    std::vector<HWND> found;
};

// Made from the module's image, or run by a framework object of the module's.
bool IsWindowOf(HWND hwnd, HMODULE module)
{
    if (reinterpret_cast<HMODULE>(::GetWindowLongPtrW(hwnd, GWLP_HINSTANCE)) == module) return true;
    CWnd* object = CWnd::FromHandlePermanent(hwnd);
    // Reads the first pointer-sized word of the framework object, its vtable pointer. A window
    // whose object's class lives in the module counts even when its instance handle names another
    // image. Only permanently attached objects are found.
    return object && AddressInModule(*reinterpret_cast<void* const*>(object), module);
}

BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM param)
{
    // Returns TRUE so the enumeration always goes on.
    auto* search = reinterpret_cast<WindowSearch*>(param);
    if (IsWindowOf(hwnd, search->module)) search->found.push_back(hwnd);
    return TRUE;
}

BOOL CALLBACK CollectTopWindow(HWND hwnd, LPARAM param)
{
    // EnumChildWindows visits every descendant, not just direct children, so each top-level
    // window's whole tree gets checked.
    CollectWindow(hwnd, param);
    ::EnumChildWindows(hwnd, CollectWindow, param);
    return TRUE;
}

// The module's outermost windows: a window inside another of its own goes with that one.
std::vector<HWND> WindowsOf(HMODULE module)
{
    // Only top-level windows of the calling thread are enumerated; their descendants come from
    // CollectTopWindow.
    WindowSearch search{module, {}};
    ::EnumThreadWindows(::GetCurrentThreadId(), CollectTopWindow, reinterpret_cast<LPARAM>(&search));
    std::vector<HWND> outermost;
    for (HWND hwnd : search.found) {
        // IsChild is true for descendants at any depth. If a module's dialog and its button are
        // both found, only the dialog is kept, and destroying it takes the button with it.
        if (std::none_of(search.found.begin(), search.found.end(), [hwnd](HWND other) { return ::IsChild(other, hwnd); }))
            outermost.push_back(hwnd);
    }
    return outermost;
}

std::wstring WindowName(HWND hwnd)
{
    wchar_t text[128] = {}, type[64] = {};
    ::GetWindowTextW(hwnd, text, 128);
    ::GetClassNameW(hwnd, type, 64);
    // The caption is cut to 127 characters. An untitled window is named by its class in
    // parentheses.
    return text[0] ? std::wstring(text) : L"(" + std::wstring(type) + L")";
}

// What a module leaves registered goes with it, so nothing calls into its unloaded
// image; but each leftover is a fault of the module that the real host would answer
// with a crash, so it is reported, never quietly cleaned.
void DropLeftovers(const Module& module)
{
    // Each Drop*Of helper removes its kind and returns the names removed. Filters have no names,
    // so each one found is reported as "filter message". Services are listed before they are
    // erased. Each item is printed and also appended to h.leftovers as "file kind name".
    Host& h = H();
    const HMODULE handle = module.handle;
    std::vector<std::wstring> items;
    auto add = [&items](const std::wstring& kind, const std::vector<std::wstring>& names) {
        for (const auto& name : names) items.push_back(kind + L" " + name);
    };
    add(L"timer", DropTimersOf(handle));
    // Filters are matched by whether the function's address lies in the module's image.
    const size_t filters = std::erase_if(h.filters, [handle](AcedFilterWinMsgFn f) {
        return AddressInModule(reinterpret_cast<const void*>(f), handle);
    });
    add(L"filter", std::vector<std::wstring>(filters, L"message"));
    add(L"command", DropCommandsOf(handle));
    add(L"lisp", DropLispFunctionsOf(handle));
    for (const auto& service : h.services) {
        if (service.owner == handle) items.push_back(L"service " + service.name);
    }
    std::erase_if(h.services, [handle](const Service& s) { return s.owner == handle; });
    add(L"hotkey", DropHotKeysOf(handle));
    for (HWND hwnd : WindowsOf(handle)) {
        items.push_back(L"window " + WindowName(hwnd));
        ::DestroyWindow(hwnd);
    }
    for (const auto& item : items) {
        PrintLine(module.fileName + L" 卸载后遗留：" + item);
        h.leftovers.push_back(module.fileName + L" " + item);
    }
}

}  // namespace

// Candidates are the path and, when its file name has no dot, the path plus the extension: "tool"
// tries "tool" then "tool.arx", while "tool.v2" tries only itself. The result is a full path, or
// empty when nothing exists.
std::wstring ResolveFile(const std::wstring& path, const std::wstring& defaultExtension)
{
    std::vector<std::wstring> candidates{path};
    if (!defaultExtension.empty() && FileNamePart(path).find(L'.') == std::wstring::npos) {
        candidates.push_back(path + defaultExtension);
    }
    for (const auto& candidate : candidates) {
        if (FileExists(candidate)) return FullPath(candidate);
    }
    // A relative name is looked for along the support path, then in the host's folder.
    bool relative = path.size() < 2 || (path[1] != L':' && path[0] != L'\\' && path[0] != L'/');
    if (!relative) return {};
    std::vector<std::wstring> folders;
    if (auto support = GetEnv(L"ACAD")) {
        size_t start = 0;
        // Splits the ACAD variable on ';' and skips empty pieces: "a;;b" gives a and b. After the
        // last piece, start becomes size + 1 and the loop ends.
        while (start <= support->size()) {
            size_t end = support->find(L';', start);
            if (end == std::wstring::npos) end = support->size();
            if (end > start) folders.push_back(support->substr(start, end - start));
            start = end + 1;
        }
    }
    // The host's folder is searched after every support folder.
    folders.push_back(HostFolder());
    for (auto folder : folders) {
        if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
        for (const auto& candidate : candidates) {
            if (FileExists(folder + candidate)) return FullPath(folder + candidate);
        }
    }
    return {};
}

Module* FindModuleByHandle(HMODULE handle)
{
    for (auto& module : H().modules) {
        if (module->handle == handle) return module.get();
    }
    return nullptr;
}

// result starts as kRetOK and keeps that value unless the entry call returns. Each call is wrapped
// in a timed span named by message code and file.
int CallEntry(Module& module, AcRx::AppMsgCode code)
{
    int result = AcRx::kRetOK;
    BusyScope busy;
    TimedSpan span(L"message " + std::to_wstring(static_cast<int>(code)) + L" " + module.fileName);
    Guarded(module.fileName.c_str(), [&] { result = module.entry(code, &module); });
    return result;
}

// The entry's return value is dropped.
void SendToModule(Module& module, AcRx::AppMsgCode code) { CallEntry(module, code); }

void SendToModules(AcRx::AppMsgCode code)
{
    // A module may load or unload others while it is told: walk a snapshot of handles.
    std::vector<HMODULE> handles;
    for (auto& module : H().modules) handles.push_back(module->handle);
    // Each handle is looked up again: a module unloaded during the walk is gone or marked
    // unloading and is skipped. Modules loaded during the walk are not told.
    for (HMODULE handle : handles) {
        Module* module = FindModuleByHandle(handle);
        if (module && !module->unloading) CallEntry(*module, code);
    }
}

int LoadModule(const std::wstring& path, bool report)
{
    Host& h = H();
    std::wstring resolved = ResolveFile(path, L".arx");
    if (resolved.empty()) {
        if (report) PrintLine(CannotLoad(path));
        return RTERROR;
    }
    // This is the first duplicate check, done by resolved path before the image is mapped.
    if (FindModule(resolved)) {
        if (report) PrintLine(FileNamePart(resolved) + L" 已经加载。");
        return RTERROR;
    }
    HMODULE handle = nullptr;
    {
        TimedSpan span(L"load " + FileNamePart(resolved));
        handle = ::LoadLibraryExW(resolved.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    }
    if (!handle) {
        if (report) PrintLine(CannotLoad(path));
        return RTERROR;
    }
    // GetProcAddress's result is cast through void* to reach the entry's type. A DLL without
    // acrxEntryPoint is released again.
    auto entry = reinterpret_cast<EntryFn>(reinterpret_cast<void*>(::GetProcAddress(handle, "acrxEntryPoint")));
    if (!entry) {
        ::FreeLibrary(handle);
        if (report) PrintLine(CannotLoad(path));
        return RTERROR;
    }
    if (FindModuleByHandle(handle)) {  // the same image under another spelling of its path
        ::FreeLibrary(handle);
        if (report) PrintLine(FileNamePart(resolved) + L" 已经加载。");
        return RTERROR;
    }
    auto module = std::make_unique<Module>();
    module->path = resolved;
    module->fileName = FileNamePart(resolved);
    module->handle = handle;
    module->entry = entry;
    // The version export is optional; without it, apiVersion keeps its default.
    if (auto version = reinterpret_cast<ApiVersionFn>(
            reinterpret_cast<void*>(::GetProcAddress(handle, "acrxGetApiVersion")))) {
        Guarded(L"acrxGetApiVersion", [&] { module->apiVersion = version(); });
    }
    Module* m = module.get();
    // The module is in the list while it handles kInitAppMsg, so lookups by handle during its init
    // find it.
    h.modules.push_back(std::move(module));

    if (CallEntry(*m, AcRx::kInitAppMsg) == AcRx::kRetError) {
        // A refused init is treated like an unload without kUnloadAppMsg: the module is marked,
        // its leftovers dropped, it is removed, and its handle is queued rather than freed.
        m->unloading = true;
        DropLeftovers(*m);
        std::erase_if(h.modules, [m](const auto& p) { return p.get() == m; });
        h.pendingFree.push_back(handle);
        if (report) PrintLine(CannotLoad(path));
        return RTERROR;
    }
    // Then the drawings already open, each as the current one.
    std::vector<int> serials;
    // Serials are taken as a snapshot, and each drawing and the module are looked up again per
    // step, since a reply may close drawings or unload the module. The loop stops as soon as
    // either is gone.
    for (auto& doc : h.docs) serials.push_back(doc->serial);
    for (int serial : serials) {
        Document* doc = FindDocument(serial);
        m = FindModuleByHandle(handle);
        if (!doc || !m) break;
        h.curDoc = doc;
        CallEntry(*m, AcRx::kLoadDwgMsg);
        h.curDoc = nullptr;
    }
    return RTNORM;
}

int UnloadModule(const std::wstring& path, bool report)
{
    Host& h = H();
    Module* m = FindModule(path);
    if (!m) {
        std::wstring resolved = ResolveFile(path, L".arx");
        if (!resolved.empty()) m = FindModule(resolved);
    }
    // A module already unloading counts as not loaded, so a nested unload of the same module from
    // its own kUnloadAppMsg handler fails.
    if (!m || m->unloading) {
        if (report) PrintLine(FileNamePart(path) + L" 未加载。");
        return RTERROR;
    }
    // The mark is set before the message, so SendToModules and acedArxLoaded skip the module from
    // then on. The module's reply to kUnloadAppMsg cannot stop the unload.
    m->unloading = true;
    HMODULE handle = m->handle;
    CallEntry(*m, AcRx::kUnloadAppMsg);
    DropLeftovers(*m);
    // Erasing destroys the Module and leaves m dangling, which is why the handle was copied first.
    std::erase_if(h.modules, [handle](const auto& p) { return p->handle == handle; });
    // The module's own code may be on the stack (it can unload itself): free it when
    // the host is back in its loop.
    h.pendingFree.push_back(handle);
    return RTNORM;
}

void FlushPendingFree()
{
    Host* h = Current();
    // Nothing is freed while busy is above zero or with no host.
    if (!h || h->busy > 0) return;
    std::vector<HMODULE> handles;
    // The queue is swapped out first, so anything queued during these frees waits for the next
    // flush.
    handles.swap(h->pendingFree);
    for (HMODULE handle : handles) {
        wchar_t path[MAX_PATH] = L"";
        ::GetModuleFileNameW(handle, path, MAX_PATH);
        TimedSpan span(L"free " + FileNamePart(path));
        ::FreeLibrary(handle);
    }
}

}  // namespace zkhost

using namespace zkhost;

int acedArxLoad(const wchar_t* path)
{
    if (!Current() || !path) return RTERROR;
    // Loads through this call print failures; unloads through acedArxUnload stay silent.
    return LoadModule(path, true);
}

int acedArxUnload(const wchar_t* path)
{
    if (!Current() || !path) return RTERROR;
    return UnloadModule(path, false);
}

resbuf* acedArxLoaded()
{
    Host* h = Current();
    if (!h) return nullptr;
    // The tail pointer-to-pointer appends without a special case for the first node. With no
    // modules, nullptr is returned. Names are lowercased.
    resbuf* head = nullptr;
    resbuf** tail = &head;
    for (auto& module : h->modules) {
        if (module->unloading) continue;
        resbuf* rb = acutNewRb(RTSTR);
        rb->resval.rstring = acutNewString(Lower(module->fileName).c_str());
        *tail = rb;
        tail = &rb->rbnext;
    }
    return head;
}

void* acrxRegisterService(const wchar_t* serviceName)
{
    // The owner is the image that holds the caller's return address, that is, the module whose
    // code made this call.
    HMODULE owner = ModuleOfAddress(__builtin_return_address(0));
    Host* h = Current();
    if (!h || !serviceName || !*serviceName) return nullptr;
    for (auto& service : h->services) {
        // Names are unique: a second registration of the same name fails.
        if (service.name == serviceName) return nullptr;  // the name is taken
    }
    h->services.push_back({serviceName, owner});
    return &h->services.back();
}

bool acrxUnregisterService(const wchar_t* serviceName)
{
    HMODULE owner = ModuleOfAddress(__builtin_return_address(0));
    Host* h = Current();
    if (!h || !serviceName) return false;
    // Only a registration made from the caller's own image is removed.
    return std::erase_if(h->services, [&](const Service& s) { return s.owner == owner && s.name == serviceName; }) > 0;
}

bool acrxServiceIsRegistered(const wchar_t* serviceName)
{
    Host* h = Current();
    if (!h || !serviceName) return false;
    return std::any_of(h->services.begin(), h->services.end(), [&](const Service& s) { return s.name == serviceName; });
}

void* acrxGetServiceSymbolAddr(const wchar_t* serviceName, const wchar_t* symbol)
{
    Host* h = Current();
    if (!h || !serviceName || !symbol) return nullptr;
    for (auto& service : h->services) {
        if (service.name != serviceName || !service.owner) continue;
        std::string narrow;
        for (const wchar_t* p = symbol; *p; ++p) {
            // The symbol is narrowed one character at a time. Any character above 0x7E rejects the
            // whole lookup.
            if (*p > 0x7E) return nullptr;  // export names are plain ASCII
            narrow += static_cast<char>(*p);
        }
        // The symbol is looked up among the owner module's exports. Services with no owner are
        // skipped.
        return reinterpret_cast<void*>(::GetProcAddress(service.owner, narrow.c_str()));
    }
    return nullptr;
}
