// The breakdown of what the modules cost (/timing, @print timing): spans the host opens
// around its work for a module, and inside each the windows created (a CBT hook), the DLL
// images mapped (the loader's notification) and the frame's layout passes, all timed with
// the performance counter; and where the thread was, by module, sampled every millisecond.
#include "host/internal.h"

#include <atomic>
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

// Images are mapped at an instant: they have no time of their own.
constexpr double kNoTime = -2;

constexpr size_t kNoSpan = static_cast<size_t>(-1);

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
    std::vector<size_t> open;                          // spans, innermost last
    std::unordered_map<HWND, std::pair<size_t, LONGLONG>> creating;  // line and start of a window
    HHOOK cbt = nullptr, callRet = nullptr;
    // The sampler: the span open when a sample is taken, and the samples by span and module.
    std::atomic<size_t> sampled{kNoSpan};
    CRITICAL_SECTION samplesLock;
    std::map<size_t, std::map<std::wstring, int>> samples;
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

LRESULT CALLBACK CbtHook(int code, WPARAM w, LPARAM l)
{
    Recorder& r = R();
    if (code == HCBT_CREATEWND && !r.open.empty()) {
        HWND h = reinterpret_cast<HWND>(w);
        const CREATESTRUCTW* cs = reinterpret_cast<CBT_CREATEWNDW*>(l)->lpcs;
        std::wstring title = cs->lpszName && !IS_INTRESOURCE(cs->lpszName) ? cs->lpszName : L"";
        r.creating[h] = {AddEvent(L"window " + ClassOf(h) + L" \"" + Visible(title) + L"\"", -1), Now()};
    } else if (code == HCBT_DESTROYWND) {
        r.creating.erase(reinterpret_cast<HWND>(w));
    }
    return ::CallNextHookEx(nullptr, code, w, l);
}

// A window is made once its WM_CREATE has returned.
LRESULT CALLBACK CallRetHook(int code, WPARAM w, LPARAM l)
{
    Recorder& r = R();
    const CWPRETSTRUCT* call = reinterpret_cast<CWPRETSTRUCT*>(l);
    if (code == HC_ACTION && call->message == WM_CREATE) {
        auto found = r.creating.find(call->hwnd);
        if (found != r.creating.end()) {
            r.lines[found->second.first].ms = MsSince(found->second.second);
            r.creating.erase(found);
        }
    }
    return ::CallNextHookEx(nullptr, code, w, l);
}

VOID CALLBACK OnImage(ULONG reason, const LoaderNotification* data, PVOID)
{
    Recorder& r = R();
    if (reason != kImageLoaded || r.open.empty() || !data || !data->baseName) return;
    std::wstring name(data->baseName->buffer, data->baseName->length / sizeof(wchar_t));
    AddEvent(L"image " + name, kNoTime);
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

// Every millisecond while a span is open: where the host's thread is. The thread is held
// only to read its instruction pointer: it may hold the heap's or the loader's lock, so
// nothing is allocated or looked up until it runs again.
DWORD WINAPI Sampler(void* thread)
{
    Recorder& r = R();
    ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
    for (;;) {
        ::Sleep(1);
        const size_t span = r.sampled.load();
        if (span == kNoSpan) continue;
        CONTEXT context{};
        context.ContextFlags = CONTEXT_CONTROL;
        if (::SuspendThread(thread) == static_cast<DWORD>(-1)) continue;
        const bool read = ::GetThreadContext(thread, &context) != FALSE;
        ::ResumeThread(thread);
        if (!read) continue;
        const std::wstring module = ModuleAt(context.Rip);
        ::EnterCriticalSection(&r.samplesLock);
        ++r.samples[span][module];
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
    r.callRet = ::SetWindowsHookExW(WH_CALLWNDPROCRET, &CallRetHook, nullptr, thread);
    if (auto registerFn = reinterpret_cast<RegisterFn>(reinterpret_cast<void*>(
            ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "LdrRegisterDllNotification")))) {
        PVOID cookie = nullptr;
        registerFn(0, &OnImage, nullptr, &cookie);  // for the life of the process
    }
    ::InitializeCriticalSection(&r.samplesLock);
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
    }
}

TimedSpan::~TimedSpan()
{
    Recorder& r = R();
    if (index_ == kNone) return;
    r.lines[index_].ms = MsSince(r.lines[index_].start);
    std::erase(r.open, index_);
    r.sampled = r.open.empty() ? kNoSpan : r.open.back();
}

std::vector<std::wstring> TimingLines()
{
    Recorder& r = R();
    std::vector<std::wstring> lines;
    if (!r.on) return lines;
    ::EnterCriticalSection(&r.samplesLock);
    const auto samples = r.samples;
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
    }
    return lines;
}

}  // namespace zkhost
