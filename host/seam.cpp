// The seam: timers (real, or on the virtual clock), pauses, message boxes, processes,
// shell opens, HTML help and hot keys (real, or recorded when scripted).
#include "host/internal.h"

#include <algorithm>
#include <shellapi.h>

namespace zkhost {

namespace {

// Looks up the record keyed by window and id with a linear scan. The pointer points into the
// host's timer vector, so it stays valid only until that vector next grows or loses an element.
Timer* FindTimer(HWND hwnd, UINT_PTR id)
{
    for (auto& timer : H().timers) {
        if (timer.hwnd == hwnd && timer.id == id) return &timer;
    }
    return nullptr;
}

void CallTimer(const Timer& timer, DWORD tick)
{
    BusyScope busy;
    // The callback gets the arguments a Windows timer procedure gets: its window, WM_TIMER, its id
    // and the tick. The call runs inside a BusyScope and under Guarded with the label "timer".
    Guarded(L"timer", [&] { timer.callback(timer.hwnd, WM_TIMER, timer.id, tick); });
}

// Real timers come here first, so that the callback is guarded and a dropped one stays quiet.
void CALLBACK RealTimerProc(HWND hwnd, UINT, UINT_PTR id, DWORD tick)
{
    Host* h = Current();
    // With no current host there is no record to match, so a real timer that still fires is
    // ignored.
    if (!h) return;
    if (Timer* timer = FindTimer(hwnd, id)) {
        // A copy is called because the callback may kill or re-set timers, which would leave a
        // pointer into the vector dangling.
        Timer copy = *timer;
        CallTimer(copy, tick);
    }
}

// Gives the owner label used in drop reports and timer lines: the frame's window is "main", a
// thread timer is "thread", and any other window goes by its title, or "window" when it has none.
std::wstring OwnerName(HWND hwnd)
{
    Host& h = H();
    if (hwnd && h.frame && hwnd == h.frame->m_hWnd) return L"main";
    if (!hwnd) return L"thread";
    // A title longer than 127 characters is cut short.
    wchar_t text[128] = {};
    ::GetWindowTextW(hwnd, text, 128);
    return text[0] ? std::wstring(text) : std::wstring(L"window");
}

// The buttons of a message box by its type, the first default first.
const int (&ButtonsOf(UINT type))[3]
{
    // There is one row per value of MB_TYPEMASK, from 0 to 6. Short rows repeat a button so that
    // every row has three entries.
    static const int buttons[][3] = {
        {IDOK, IDOK, IDOK},                // MB_OK
        {IDOK, IDCANCEL, IDCANCEL},        // MB_OKCANCEL
        {IDABORT, IDRETRY, IDIGNORE},      // MB_ABORTRETRYIGNORE
        {IDYES, IDNO, IDCANCEL},           // MB_YESNOCANCEL
        {IDYES, IDNO, IDNO},               // MB_YESNO
        {IDRETRY, IDCANCEL, IDCANCEL},     // MB_RETRYCANCEL
        {IDCANCEL, IDTRYAGAIN, IDCONTINUE} // MB_CANCELTRYCONTINUE
    };
    UINT kind = type & MB_TYPEMASK;
    // Types above 6 use the MB_OK row. For example, MB_YESNO is 4 and gives {IDYES, IDNO, IDNO}.
    return buttons[kind > 6 ? 0 : kind];
}

int DefaultButton(UINT type)
{
    // The default-button bits become a row index. MB_DEFBUTTON2 (0x100) gives 1, so
    // MB_YESNO|MB_DEFBUTTON2 gives IDNO, while MB_DEFBUTTON4 (0x300) gives 3 and falls back to the
    // first button.
    UINT which = (type & MB_DEFMASK) >> 8;
    return ButtonsOf(type)[which > 2 ? 0 : which];
}

// The answer a script gave for this box when the box has that button, else its default.
int Answer(Host& h, UINT type)
{
    if (h.messageBoxAnswers.empty()) return DefaultButton(type);
    // Each box uses up one scripted answer, in order, even when that answer is not one of its
    // buttons. For example, a queued IDYES on an MB_OKCANCEL box is dropped and the box returns
    // IDOK.
    const int wanted = h.messageBoxAnswers.front();
    h.messageBoxAnswers.pop_front();
    const auto& buttons = ButtonsOf(type);
    return std::find(std::begin(buttons), std::end(buttons), wanted) != std::end(buttons) ? wanted : DefaultButton(type);
}

}  // namespace

// Removes every timer whose callback address lies inside the module and reports each one as
// "owner:id". The Windows timer is killed only when not scripted, because scripted timers live
// only on the virtual clock.
std::vector<std::wstring> DropTimersOf(HMODULE module)
{
    Host& h = H();
    std::vector<std::wstring> dropped;
    std::erase_if(h.timers, [&](const Timer& t) {
        if (!AddressInModule(reinterpret_cast<const void*>(t.callback), module)) return false;
        dropped.push_back(OwnerName(t.hwnd) + L":" + std::to_wstring(t.id));
        if (!h.options.scripted) ::KillTimer(t.hwnd, t.id);
        return true;
    });
    return dropped;
}

// Matches hot keys by the module recorded as their owner when they were registered, and reports
// their ids.
std::vector<std::wstring> DropHotKeysOf(HMODULE module)
{
    Host& h = H();
    std::vector<std::wstring> dropped;
    std::erase_if(h.registeredHotKeys, [&](const Host::HotKey& k) {
        if (k.owner != module) return false;
        dropped.push_back(std::to_wstring(k.id));
        if (!h.options.scripted) ::UnregisterHotKey(k.hwnd, k.id);
        return true;
    });
    return dropped;
}

// Clears every record and, when not scripted, also kills each matching Windows timer.
void DropAllTimers()
{
    Host& h = H();
    if (!h.options.scripted) {
        for (const auto& timer : h.timers) ::KillTimer(timer.hwnd, timer.id);
    }
    h.timers.clear();
}

// Fires every timer that falls due up to the target time, in order of due time. Each fire moves
// the clock to that timer's due time.
void AdvanceVirtualClock(unsigned ms)
{
    Host& h = H();
    // The target is fixed before any callback runs, so pauses or new timers set during the
    // callbacks do not stretch this advance.
    const unsigned long long target = h.clock + ms;
    for (;;) {
        // A window's timers go with it, as Windows' own do.
        std::erase_if(h.timers, [](const Timer& t) { return t.hwnd && !::IsWindow(t.hwnd); });
        // The earliest due timer, first set first on a tie.
        Timer* next = nullptr;
        for (auto& timer : h.timers) {
            if (timer.due > target) continue;
            if (!next || timer.due < next->due || (timer.due == next->due && timer.order < next->order)) next = &timer;
        }
        if (!next) break;
        // The clock never moves backwards. A timer that fell due before the clock moved on (for
        // example, after HostPause) fires at the current clock time.
        h.clock = std::max(h.clock, next->due);
        // The timer is rescheduled before its call, so a kill or re-set inside the callback wins.
        // A period of 0 counts as 1 ms so the loop always ends. For example, advancing from 100 to
        // 150 fires a 20 ms timer due at 110 three times: at 110, 130 and 150.
        next->due = h.clock + std::max<UINT>(next->period, 1);
        Timer copy = *next;
        CallTimer(copy, static_cast<DWORD>(h.clock));
        // Pumping after each fire lets messages posted by the callback be handled before the next
        // timer runs.
        hostctl::Pump();
    }
    // The clock ends at the target even when nothing fired in between.
    h.clock = target;
    hostctl::Pump();
}

namespace {

std::vector<std::wstring> TimerLinesWhere(const std::function<bool(const Timer&)>& wanted)
{
    std::vector<std::wstring> lines;
    // First drops the timers of windows that no longer exist, so they are never listed.
    std::erase_if(H().timers, [](const Timer& t) { return t.hwnd && !::IsWindow(t.hwnd); });
    for (const auto& timer : H().timers) {
        if (!wanted(timer)) continue;
        lines.push_back(OwnerName(timer.hwnd) + L":" + std::to_wstring(timer.id) + L" " + std::to_wstring(timer.period));
    }
    // The lines are sorted as strings, so their order does not depend on the order in which the
    // timers were set.
    std::sort(lines.begin(), lines.end());
    return lines;
}

}  // namespace

std::vector<std::wstring> TimerLines()
{
    return TimerLinesWhere([](const Timer&) { return true; });
}

}  // namespace zkhost

using namespace zkhost;

// In real mode Windows calls RealTimerProc, which then finds this record. For a thread timer,
// Windows picks the id and that id becomes the key. A failed SetTimer returns 0 and records
// nothing.
UINT_PTR HostSetTimer(HWND hwnd, UINT_PTR id, UINT periodMs, TIMERPROC callback)
{
    Host* h = Current();
    if (!h || !callback) return 0;
    if (!h->options.scripted) {
        UINT_PTR real = ::SetTimer(hwnd, id, periodMs, &RealTimerProc);
        if (!real) return 0;
        if (!hwnd) id = real;
    } else if (!hwnd && (id == 0 || !FindTimer(nullptr, id))) {
        static UINT_PTR nextThreadTimer = 0x7000;
        id = ++nextThreadTimer;
    }
    // Like Windows, a timer is keyed by window and id: setting it again replaces it.
    Timer* timer = FindTimer(hwnd, id);
    if (!timer) {
        h->timers.push_back({});
        timer = &h->timers.back();
    }
    timer->hwnd = hwnd;
    timer->id = id;
    timer->period = periodMs;
    timer->callback = callback;
    // The due time counts from the virtual clock even in real mode.
    timer->due = h->clock + std::max<UINT>(periodMs, 1);
    timer->order = ++h->timerOrder;
    // A window timer returns its id, or 1 when that id is 0. A thread timer returns the id it was
    // given.
    return hwnd ? (id ? id : 1) : id;
}

BOOL HostKillTimer(HWND hwnd, UINT_PTR id)
{
    Host* h = Current();
    if (!h) return FALSE;
    // The return value reflects only the host's record. The Windows timer is killed in real mode
    // whether or not a record was found.
    size_t removed = std::erase_if(h->timers, [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (!h->options.scripted) ::KillTimer(hwnd, id);
    return removed ? TRUE : FALSE;
}

void HostPause(DWORD ms)
{
    Host* h = Current();
    if (h && h->options.scripted) {
        // Time passes, but nothing fires inside the handler: due timers run at the next advance.
        h->clock += ms;
        return;
    }
    ::Sleep(ms);
}

// When scripted, the box is recorded with its caption, text, type and answer, with null strings
// stored as empty, and nothing is shown.
int HostMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type)
{
    Host* h = Current();
    if (h && h->options.scripted) {
        const int answer = Answer(*h, type);
        h->messageBoxes.push_back({caption ? caption : L"", text ? text : L"", type, answer});
        return answer;
    }
    return ::MessageBoxW(owner, text, caption, type);
}

BOOL HostStartProcess(const wchar_t* application, const wchar_t* commandLine, const wchar_t* workFolder)
{
    Host* h = Current();
    // Processes start for real unless the run is scripted without the startProcesses option. In
    // that case the process is only recorded and reported as started.
    if (h && h->options.scripted && !h->options.startProcesses) {
        h->processes.push_back({application ? application : L"", commandLine ? commandLine : L"", workFolder ? workFolder : L""});
        return TRUE;
    }
    std::wstring line = commandLine ? commandLine : L"";
    line.push_back(L'\0');  // CreateProcessW may write into its command line
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_SHOW;
    PROCESS_INFORMATION pi{};
    // An empty application name is passed as null, so the command line's first token names the
    // program. An empty folder is also passed as null, so the new process gets this process's
    // current folder.
    BOOL ok = ::CreateProcessW(application && *application ? application : nullptr, line.data(), nullptr, nullptr, FALSE, 0,
                               nullptr, workFolder && *workFolder ? workFolder : nullptr, &si, &pi);
    // Both handles are closed at once, so the process is never waited on. It is recorded only when
    // it started and a host is current.
    if (ok) {
        ::CloseHandle(pi.hThread);
        ::CloseHandle(pi.hProcess);
        if (h) h->processes.push_back({application ? application : L"", commandLine ? commandLine : L"", workFolder ? workFolder : L""});
    }
    return ok;
}

INT_PTR HostShellOpen(HWND owner, const wchar_t* file, const wchar_t* parameters, const wchar_t* folder, int show)
{
    Host* h = Current();
    // The record is "file | parameters | folder", taken whether or not the call is scripted. The
    // owner and show values are not recorded.
    std::wstring record = std::wstring(file ? file : L"") + L" | " + (parameters ? parameters : L"") + L" | " +
                          (folder ? folder : L"");
    if (h) h->shellOpens.push_back(record);
    if (h && h->options.scripted) return 42;  // above 32: success
    return reinterpret_cast<INT_PTR>(::ShellExecuteW(owner, L"open", file, parameters, folder, show));
}

HWND HostHtmlHelp(HWND owner, const wchar_t* file, UINT command, DWORD_PTR data)
{
    Host* h = Current();
    if (h) h->helpCalls.push_back(std::wstring(file ? file : L"") + L" | " + std::to_wstring(command) + L" | " + std::to_wstring(data));
    // The call is recorded first. With no host or when scripted, null is returned without loading
    // the help library.
    if (!h || h->options.scripted) return nullptr;
    using HtmlHelpFn = HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR);
    // The library is loaded once, on the first real call, and kept for the rest of the process. A
    // failed load stays null, so later calls return null too.
    static HMODULE library = ::LoadLibraryW(L"hhctrl.ocx");
    auto fn = library ? reinterpret_cast<HtmlHelpFn>(reinterpret_cast<void*>(::GetProcAddress(library, "HtmlHelpW"))) : nullptr;
    return fn ? fn(owner, file, command, data) : nullptr;
}

BOOL HostRegisterHotKey(HWND hwnd, int id, UINT modifiers, UINT vk)
{
    Host* h = Current();
    if (h) {
        // Every call is logged. Any earlier key with the same window and id is replaced. The owner
        // stored is the module of the caller's return address, which is what DropHotKeysOf matches
        // against.
        h->hotKeys.push_back(L"register " + std::to_wstring(id) + L" " + std::to_wstring(modifiers) + L" " + std::to_wstring(vk));
        std::erase_if(h->registeredHotKeys, [&](const Host::HotKey& k) { return k.hwnd == hwnd && k.id == id; });
        h->registeredHotKeys.push_back({hwnd, id, modifiers, vk, ModuleOfAddress(__builtin_return_address(0))});
    }
    // With no host, or when scripted, registration always reports success.
    if (!h || h->options.scripted) return TRUE;
    return ::RegisterHotKey(hwnd, id, modifiers, vk);
}

BOOL HostUnregisterHotKey(HWND hwnd, int id)
{
    Host* h = Current();
    if (h) {
        h->hotKeys.push_back(L"unregister " + std::to_wstring(id));
        // Removes the key by window and id even when no such key was registered. The log line
        // names only the id.
        std::erase_if(h->registeredHotKeys, [&](const Host::HotKey& k) { return k.hwnd == hwnd && k.id == id; });
    }
    if (!h || h->options.scripted) return TRUE;
    return ::UnregisterHotKey(hwnd, id);
}
