// The breakdown of what the modules cost (/timing, @print timing): spans the host opens
// around its work for a module, and inside each the windows created (a CBT hook), the DLL
// images mapped (the loader's notification) and the frame's layout passes, all timed with
// the performance counter; and where the thread was, sampled every millisecond: by module,
// and the innermost call from the program's own code (the host's, the modules') on its stack.
#include "host/internal.h"

#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <cwchar>
#include <map>
#include <unordered_map>

namespace zkhost {

namespace {

// The loader's notification record (ntdll; no SDK header of the toolchain declares it).
struct LoaderString {
    USHORT length, maximum;
    PWSTR buffer;
};
struct LoaderNotification {
    ULONG flags;
    const LoaderString* fullName;
    const LoaderString* baseName;
    void* base;
    ULONG size;
};
constexpr ULONG kImageLoaded = 1;
using LoaderCallback = VOID(CALLBACK*)(ULONG reason, const LoaderNotification* data, PVOID context);
using RegisterFn = LONG(NTAPI*)(ULONG flags, LoaderCallback callback, PVOID context, PVOID* cookie);

constexpr size_t kNone = static_cast<size_t>(-1);  // no line, no span

// Images are mapped at an instant: they have no time of their own.
constexpr double kNoTime = -2;

struct Line {
    int depth = 0;
    std::wstring text;  // what it is
    double ms = -1;     // its time; -1 while unknown (a window not created, a span still open)
    bool span = false;
    LONGLONG start = 0;  // counter ticks
};

struct Recorder {
    bool on = false;
    double ticksPerMs = 1;
    double processStart = 0;  // counter ticks when the process was created
    std::vector<Line> lines;
    std::vector<size_t> open;  // spans, innermost last
    // Windows being created: their line, their start and the procedure they were created with.
    struct Creating {
        size_t line;
        LONGLONG start;
        WNDPROC procedure;
    };
    std::unordered_map<HWND, Creating> creating;
    HHOOK cbt = nullptr;
    // The sampler: the span open when a sample is taken, the samples by span and module, and
    // by span and the return address (image and offset) of their innermost own call.
    std::atomic<size_t> sampled{kNone};
    std::atomic<bool> imagesChanged{true};
    const BYTE* stackBase = nullptr;  // of the host's thread
    CRITICAL_SECTION samplesLock;
    std::map<size_t, std::map<std::wstring, int>> samples;
    std::map<size_t, std::map<std::pair<std::wstring, ULONG_PTR>, int>> callers;
};

Recorder& R()
{
    static Recorder recorder;
    return recorder;
}

LONGLONG Now()
{
    LARGE_INTEGER counter;
    ::QueryPerformanceCounter(&counter);
    return counter.QuadPart;
}

double MsSince(LONGLONG start) { return static_cast<double>(Now() - start) / R().ticksPerMs; }

// Events belong to the innermost open span; outside spans nothing is recorded.
size_t AddEvent(std::wstring text, double ms)
{
    Recorder& r = R();
    r.lines.push_back({static_cast<int>(r.open.size()), std::move(text), ms, false, Now()});
    return r.lines.size() - 1;
}

std::wstring ClassOf(HWND h)
{
    wchar_t name[128] = L"";
    ::GetClassNameW(h, name, 128);
    return name;
}

// A window is made once its WM_CREATE has returned (or its creation failed). Its procedure is
// wrapped from the CBT hook until then: a hook on every returning message would cost a round
// trip to Wine's server for each message, many times what is measured.
LRESULT CALLBACK CreatingProc(HWND h, UINT msg, WPARAM w, LPARAM l)
{
    Recorder& r = R();
    auto found = r.creating.find(h);
    if (found == r.creating.end()) return ::DefWindowProcW(h, msg, w, l);
    const Recorder::Creating creating = found->second;  // the map may change during the call
    const LRESULT result = ::CallWindowProcW(creating.procedure, h, msg, w, l);
    const bool failed = (msg == WM_NCCREATE && !result) || (msg == WM_CREATE && result == -1);
    if (msg != WM_CREATE && !failed && msg != WM_NCDESTROY) return result;
    if (msg == WM_CREATE && !failed && creating.line != kNone) r.lines[creating.line].ms = MsSince(creating.start);
    // Unwrapped, unless the window was subclassed meanwhile: the wrapper then forwards for good.
    const bool unwrapped = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(h, GWLP_WNDPROC)) == &CreatingProc &&
                           ::SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(creating.procedure));
    if (unwrapped || msg == WM_NCDESTROY)
        r.creating.erase(h);
    else
        r.creating[h].line = kNone;  // timed already
    return result;
}

LRESULT CALLBACK CbtHook(int code, WPARAM w, LPARAM l)
{
    Recorder& r = R();
    if (code == HCBT_CREATEWND && !r.open.empty()) {
        HWND h = reinterpret_cast<HWND>(w);
        const CREATESTRUCTW* cs = reinterpret_cast<CBT_CREATEWNDW*>(l)->lpcs;
        std::wstring title = cs->lpszName && !IS_INTRESOURCE(cs->lpszName) ? cs->lpszName : L"";
        const size_t line = AddEvent(L"window " + ClassOf(h) + L" \"" + Visible(title) + L"\"", -1);
        const auto procedure = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CreatingProc)));
        if (procedure) r.creating[h] = {line, Now(), procedure};
    }
    return ::CallNextHookEx(nullptr, code, w, l);
}

VOID CALLBACK OnImage(ULONG reason, const LoaderNotification* data, PVOID)
{
    Recorder& r = R();
    if (reason != kImageLoaded || r.open.empty() || !data || !data->baseName) return;
    std::wstring name(data->baseName->buffer, data->baseName->length / sizeof(wchar_t));
    AddEvent(L"image " + name, kNoTime);
    r.imagesChanged = true;
}

std::wstring ModuleAt(DWORD64 address)
{
    HMODULE module = nullptr;
    if (!::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              reinterpret_cast<LPCWSTR>(address), &module)) {
        return L"?";
    }
    wchar_t path[MAX_PATH] = L"";
    ::GetModuleFileNameW(module, path, MAX_PATH);
    return FileNamePart(path);
}

// The executable sections of the program's own images: those outside the system's folder.
struct OwnCode {
    ULONG_PTR begin, end, base;
    std::wstring name;
};

std::vector<OwnCode> FindOwnCode()
{
    std::vector<OwnCode> code;
    HMODULE modules[1024];
    DWORD bytes = 0;
    if (!::K32EnumProcessModules(::GetCurrentProcess(), modules, sizeof modules, &bytes)) return code;
    wchar_t system[MAX_PATH] = L"";
    const UINT systemLength = ::GetSystemDirectoryW(system, MAX_PATH);
    for (DWORD i = 0; i < std::min<DWORD>(bytes / sizeof(HMODULE), 1024); ++i) {
        wchar_t path[MAX_PATH] = L"";
        if (!::GetModuleFileNameW(modules[i], path, MAX_PATH) || ::_wcsnicmp(path, system, systemLength) == 0) continue;
        const auto base = reinterpret_cast<ULONG_PTR>(modules[i]);
        const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
        const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
        for (WORD k = 0; k < nt->FileHeader.NumberOfSections; ++k, ++section) {
            if (section->Characteristics & IMAGE_SCN_MEM_EXECUTE) {
                code.push_back({base + section->VirtualAddress, base + section->VirtualAddress + section->Misc.VirtualSize,
                                base, FileNamePart(path)});
            }
        }
    }
    return code;
}

const OwnCode* OwnCodeAt(const std::vector<OwnCode>& code, ULONG_PTR address)
{
    for (const OwnCode& range : code) {
        if (address >= range.begin && address < range.end) return &range;
    }
    return nullptr;
}

// Every millisecond while a span is open: where the host's thread is, and the first address of
// the program's own code on its stack (the innermost own call, found by scanning the stack). The
// thread is held only to read its registers and copy its stack: it may hold the heap's or the
// loader's lock, so nothing is allocated or looked up until it runs again.
DWORD WINAPI Sampler(void* thread)
{
    Recorder& r = R();
    ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
    static ULONG_PTR stack[4096];
    std::vector<OwnCode> code;
    for (;;) {
        ::Sleep(1);
        const size_t span = r.sampled.load();
        if (span == kNone) continue;
        if (r.imagesChanged.exchange(false)) code = FindOwnCode();
        CONTEXT context{};
        context.ContextFlags = CONTEXT_CONTROL;
        if (::SuspendThread(thread) == static_cast<DWORD>(-1)) continue;
        const bool read = ::GetThreadContext(thread, &context) != FALSE;
        size_t words = 0;
        const auto* top = reinterpret_cast<const BYTE*>(context.Rsp);
        if (read && top < r.stackBase) {
            words = std::min<size_t>(std::size(stack), static_cast<size_t>(r.stackBase - top) / sizeof(ULONG_PTR));
            std::memcpy(stack, top, words * sizeof(ULONG_PTR));
        }
        ::ResumeThread(thread);
        if (!read) continue;
        const OwnCode* caller = OwnCodeAt(code, context.Rip);
        ULONG_PTR at = context.Rip;
        for (size_t i = 0; !caller && i < words; ++i) {
            caller = OwnCodeAt(code, stack[i]);
            at = stack[i];
        }
        const std::wstring module = ModuleAt(context.Rip);
        ::EnterCriticalSection(&r.samplesLock);
        ++r.samples[span][module];
        if (caller) ++r.callers[span][{caller->name, at - caller->base}];
        ::LeaveCriticalSection(&r.samplesLock);
    }
}

// Ticks of the counter when the process was created: its creation time against the
// system time now, moved onto the counter.
double ProcessStartTicks()
{
    FILETIME created{}, exited{}, kernel{}, user{}, now{};
    const LONGLONG counter = Now();
    ::GetSystemTimePreciseAsFileTime(&now);
    if (!::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user)) return static_cast<double>(counter);
    auto value = [](const FILETIME& t) { return (static_cast<LONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    const double elapsedMs = static_cast<double>(value(now) - value(created)) / 10000.0;  // 100 ns units
    return static_cast<double>(counter) - elapsedMs * R().ticksPerMs;
}

std::wstring Ms(double ms)
{
    if (ms < 0) return L"-";
    wchar_t text[32];
    std::swprintf(text, 32, L"%.2f ms", ms);
    return text;
}

}  // namespace

void StartTiming()
{
    Recorder& r = R();
    if (r.on) return;
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    r.ticksPerMs = static_cast<double>(frequency.QuadPart) / 1000.0;
    r.processStart = ProcessStartTicks();
    const DWORD thread = ::GetCurrentThreadId();
    r.cbt = ::SetWindowsHookExW(WH_CBT, &CbtHook, nullptr, thread);
    if (auto registerFn = reinterpret_cast<RegisterFn>(reinterpret_cast<void*>(
            ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "LdrRegisterDllNotification")))) {
        PVOID cookie = nullptr;
        registerFn(0, &OnImage, nullptr, &cookie);  // for the life of the process
    }
    ::InitializeCriticalSection(&r.samplesLock);
    r.stackBase = static_cast<const BYTE*>(reinterpret_cast<NT_TIB*>(::NtCurrentTeb())->StackBase);
    HANDLE self = nullptr;
    ::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentThread(), ::GetCurrentProcess(), &self,
                      THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT, FALSE, 0);
    if (HANDLE sampler = ::CreateThread(nullptr, 0, &Sampler, self, 0, nullptr)) ::CloseHandle(sampler);
    r.on = true;
}

TimedSpan::TimedSpan(const std::wstring& what, bool span)
{
    Recorder& r = R();
    if (!r.on || (!span && r.open.empty())) return;
    r.lines.push_back({static_cast<int>(r.open.size()), what, -1, span, Now()});
    index_ = r.lines.size() - 1;
    if (span) {
        r.open.push_back(index_);
        r.sampled = index_;
        r.imagesChanged = true;  // a span may follow an unload
    }
}

TimedSpan::~TimedSpan()
{
    Recorder& r = R();
    if (index_ == kNone) return;
    r.lines[index_].ms = MsSince(r.lines[index_].start);
    std::erase(r.open, index_);
    r.sampled = r.open.empty() ? kNone : r.open.back();
}

std::vector<std::wstring> TimingLines()
{
    Recorder& r = R();
    std::vector<std::wstring> lines;
    if (!r.on) return lines;
    ::EnterCriticalSection(&r.samplesLock);
    const auto samples = r.samples;
    const auto callers = r.callers;
    ::LeaveCriticalSection(&r.samplesLock);
    for (size_t i = 0; i < r.lines.size(); ++i) {
        const Line& line = r.lines[i];
        wchar_t at[32];
        std::swprintf(at, 32, L"at %.2f ms", (static_cast<double>(line.start) - r.processStart) / r.ticksPerMs);
        const std::wstring indent(static_cast<size_t>(line.depth) * 2, L' ');
        std::wstring text = indent + line.text + L" ";
        if (line.ms != kNoTime) text += Ms(line.ms) + L" ";
        lines.push_back(text + at);
        if (auto found = samples.find(i); found != samples.end()) {
            for (const auto& [module, count] : found->second)
                lines.push_back(indent + L"  samples " + module + L" " + std::to_wstring(count));
        }
        if (auto found = callers.find(i); found != callers.end()) {
            for (const auto& [place, count] : found->second) {
                wchar_t offset[32];
                std::swprintf(offset, 32, L"+0x%llx ", static_cast<unsigned long long>(place.second));
                lines.push_back(indent + L"  caller " + place.first + offset + std::to_wstring(count));
            }
        }
    }
    return lines;
}

}  // namespace zkhost
