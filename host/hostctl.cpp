// Driving the host: start and stop, documents, modules, input, clock and inspection;
// and the command-line entry points acutPrintf and acedCommand.
#include "host/internal.h"
#include "platform/host/hostmsg.h"

#include <clocale>
#include <cstdarg>
#include <cwchar>
#include <locale.h>

namespace zkhost {
// Owns the one running host: Start fills it, and Stop or a failed Start resets it, after which
// Current() reports that no host runs.
extern std::unique_ptr<Host> g_host;
}

using namespace zkhost;

namespace hostctl {

namespace {

// A copy of what the running host recorded, or nothing when no host runs.
template <class T>
T Recorded(T Host::*member)
{
    Host* h = Current();
    // Returns a copy, so callers never hold references into the host's state; with no host it is a
    // value-initialised T, so Clock() gives 0 and the record lists come back empty.
    return h ? h->*member : T{};
}

}  // namespace

bool Start(const Options& options)
{
    // One host per process: a second Start fails and leaves the running host untouched.
    if (Current()) return false;
    // Timing starts before the span below is opened, so the start-up itself is part of the
    // breakdown.
    if (options.timing) StartTiming();
    TimedSpan span(L"start");
    // The toolbox's text files are GBK; modules read them through the C runtime.
    _wsetlocale(LC_ALL, L".936");
    g_host = std::make_unique<Host>();
    Host& h = H();
    h.options = options;
    h.sysvars[L"DIMSTYLE"] = L"ISO-25";
    h.sysvars[L"TEXTSTYLE"] = L"Standard";
    InitProfiles();
    InstallModalLoop(options.scripted);
    // On failure the steps are undone in reverse (windows, modal loop, host), leaving no host, so
    // Start can be tried again.
    if (!CreateMainWindows()) {
        DestroyMainWindows();
        AfxSetModalLoop(nullptr);
        g_host.reset();
        return false;
    }
    return true;
}

void Stop()
{
    Host* h = Current();
    if (!h) return;
    TimedSpan span(L"quit");
    // As a user quits: the modules hear it, the drawings close, the modules unload.
    SendToModules(AcRx::kQuitMsg);
    while (!h->docs.empty()) {
        Document* doc = h->docs.back().get();
        // Closing from the back; a refused close leaves the list unchanged, so the loop stops
        // instead of spinning.
        if (!CloseDocument(doc)) break;
    }
    while (!h->modules.empty()) {
        std::wstring path = h->modules.back()->path;
        // The loop relies on a successful unload removing the module from the list; a failed one
        // is popped here so the loop still ends.
        if (zkhost::UnloadModule(path, false) != RTNORM) h->modules.pop_back();
    }
    // Messages posted while the drawings closed and the modules unloaded run now, before the
    // timers and filters they might use are dropped.
    Pump();
    DropAllTimers();
    h->filters.clear();
    // Modules whose freeing waited are released before the windows go.
    FlushPendingFree();
    // Runs while the host's records can still be read, before the windows and the host are
    // destroyed.
    if (h->beforeDestroy) h->beforeDestroy();
    DestroyMainWindows();
    AfxSetModalLoop(nullptr);
    g_host.reset();
}

bool IsRunning() { return Current() != nullptr; }

bool NewDrawing()
{
    Host* h = Current();
    if (!h) return false;
    // The counter only grows: the first new drawing is Drawing1.dwg, the next Drawing2.dwg, even
    // if Drawing1 was closed.
    std::wstring name = L"Drawing" + std::to_wstring(h->nextDrawingNumber++) + L".dwg";
    NewDocument(name, HostFolder(), DefaultStyles());
    return true;
}

bool OpenDrawing(const std::wstring& path)
{
    Host* h = Current();
    if (!h) return false;
    if (!FileExists(path)) {
        PrintLine(L"找不到文件 \"" + path + L"\"。");
        return false;
    }
    std::wstring full = FullPath(path);
    DrawingStyles styles = DefaultStyles();
    // The extension test ignores case and needs at least one character before it: "a.DXF" (5
    // characters) matches, ".dxf" alone does not.
    if (full.size() > 4 && SameText(full.substr(full.size() - 4), L".dxf")) {
        auto text = ReadTextFile(full);
        // An unreadable file and unreadable styles give the same message, and no document is
        // created.
        auto read = text ? ReadDxfStyles(*text) : std::nullopt;
        if (!read) {
            PrintLine(L"无效的 DXF 文件 \"" + path + L"\"。");
            return false;
        }
        styles = std::move(*read);
    }
    // Any other file opens with the default styles; the drawing's prefix is the folder of its full
    // path.
    NewDocument(full, FolderPart(full), std::move(styles));
    return true;
}

bool SwitchDrawing(int index)
{
    Host* h = Current();
    // Out-of-range indexes, negative ones included, fail without touching the documents.
    if (!h || index < 0 || index >= static_cast<int>(h->docs.size())) return false;
    return ActivateDocument(h->docs[static_cast<size_t>(index)].get());
}

bool CloseDrawing()
{
    Host* h = Current();
    // False when no drawing is active, without calling CloseDocument.
    return h && h->activeDoc && CloseDocument(h->activeDoc);
}

int DrawingCount()
{
    Host* h = Current();
    return h ? static_cast<int>(h->docs.size()) : 0;
}

bool LoadModule(const std::wstring& path)
{
    if (!Current()) return false;
    // The result is taken before pumping, so messages the module posted while loading run but
    // cannot change what is reported.
    bool ok = zkhost::LoadModule(path, true) == RTNORM;
    Pump();
    return ok;
}

bool UnloadModule(const std::wstring& path)
{
    if (!Current()) return false;
    bool ok = zkhost::UnloadModule(path, true) == RTNORM;
    Pump();
    return ok;
}

void Type(const std::wstring& text)
{
    if (Current()) TypeText(text, true);
}

void Pump()
{
    Host* h = Current();
    if (!h) return;
    // Bounded: a window that keeps posting to itself cannot hold the driver forever.
    for (int round = 0; round < 1000; ++round) {
        bool didWork = false;
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // The quit is posted again so the caller's own message loop still sees it; pumping
            // stops there.
            if (msg.message == WM_QUIT) {
                ::PostQuitMessage(static_cast<int>(msg.wParam));
                return;
            }
            DispatchOne(msg);
            didWork = true;
            // A dispatched message may have stopped the host; checking here keeps the loop from
            // touching destroyed state.
            if (!Current()) return;
        }
        // IdleWork takes didWork by reference and may set it, so a round that only did idle work
        // still runs another round; pumping ends on the first round where neither messages nor
        // idle work did anything.
        IdleWork(didWork);
        if (!didWork) break;
    }
}

void AdvanceClock(unsigned ms)
{
    if (Current()) AdvanceVirtualClock(ms);
}

unsigned long long Clock()
{
    return Recorded(&Host::clock);
}

void ForgetRecords()
{
    Host* h = Current();
    if (!h) return;
    // Swapped with empty ones, so their storage goes too.
    std::vector<std::wstring>().swap(h->history);
    // The history is gone, so the next output must not continue an old line.
    h->lineOpen = false;
    std::vector<std::wstring>().swap(h->sent);
    std::vector<std::wstring>().swap(h->typed);
    std::vector<std::wstring>().swap(h->leftovers);
    std::vector<std::wstring>().swap(h->dialogs);
    std::vector<MessageBoxRecord>().swap(h->messageBoxes);
    std::vector<ProcessRecord>().swap(h->processes);
    std::vector<std::wstring>().swap(h->shellOpens);
    std::vector<std::wstring>().swap(h->helpCalls);
    std::vector<std::wstring>().swap(h->hotKeys);
    // The command-line window is redrawn from the emptied history.
    MarkCommandLineDirty();
}

std::vector<std::wstring> CommandLineHistory()
{
    return Recorded(&Host::history);
}

std::vector<std::wstring> SentStrings()
{
    return Recorded(&Host::sent);
}

std::vector<std::wstring> TypedInputs()
{
    return Recorded(&Host::typed);
}

std::vector<MessageBoxRecord> MessageBoxes()
{
    return Recorded(&Host::messageBoxes);
}

void AnswerNextDialog(std::function<void(HWND)> handler)
{
    // Handlers queue in order; each modal dialog takes the oldest one left.
    if (Current()) H().dialogHandlers.push_back(std::move(handler));
}

std::vector<std::wstring> Dialogs()
{
    return Recorded(&Host::dialogs);
}

void AnswerNextMessageBox(int button)
{
    if (Current()) H().messageBoxAnswers.push_back(button);
}

std::vector<ProcessRecord> StartedProcesses()
{
    return Recorded(&Host::processes);
}

std::vector<std::wstring> RunningTimers() { return Current() ? TimerLines() : std::vector<std::wstring>{}; }

std::vector<std::wstring> CommandGroup(const std::wstring& group)
{
    std::vector<std::wstring> names;
    Host* h = Current();
    if (!h) return names;
    // Group names match case-insensitively, and every matching group adds its commands in turn.
    for (const auto& g : h->groups) {
        if (!SameText(g.name, group)) continue;
        for (const auto& c : g.commands) names.push_back(c.global);
    }
    return names;
}

std::vector<std::wstring> CommandGroups()
{
    std::vector<std::wstring> names;
    if (Host* h = Current()) {
        for (const auto& g : h->groups) names.push_back(g.name);
    }
    return names;
}

int OpenDatabaseObjects()
{
    return Recorded(&Host::openObjects);
}

bool HasCommand(const std::wstring& name) { return FindCommand(name) != nullptr; }

std::wstring ActiveCommand()
{
    if (!Current()) return {};
    return GetSysVar(L"CMDNAMES").value_or(L"");
}

std::wstring GetVariable(const std::wstring& name)
{
    if (!Current()) return {};
    return GetSysVar(name).value_or(L"");
}

void SetVariable(const std::wstring& name, const std::wstring& value)
{
    if (!Current()) return;
    // ACADVER is kept in the options, not among the settable variables; every other name is set as
    // the host's own change, not a module's.
    if (SameText(name, L"ACADVER")) H().options.acadver = value;
    else SetSysVar(name, value, false);
}

std::wstring GetEnvValue(const std::wstring& name)
{
    if (!Current()) return {};
    return GetEnv(name).value_or(L"");
}

void SetEnvValue(const std::wstring& name, const std::wstring& value)
{
    if (Current()) SetEnv(name, value);
}

std::vector<std::wstring> LoadedModules()
{
    std::vector<std::wstring> names;
    if (Host* h = Current()) {
        for (const auto& m : h->modules) names.push_back(m->fileName);
    }
    return names;
}

std::wstring EvalLisp(const std::wstring& expression)
{
    Host* h = Current();
    // Without an active drawing there is no interpreter, so an error line is returned in the same
    // form as other errors.
    if (!h || !h->activeDoc) return L"; 错误: 没有打开的图形";
    zklisp::Result result = h->activeDoc->lisp->evaluate(expression);
    // Messages posted by LISP code (such as sent command strings) run before the result is
    // returned.
    Pump();
    return result.ok() ? zklisp::toString(result.value) : result.error;
}

std::wstring InvokeFunctionCode(const std::wstring& modulePath, int code)
{
    Host* h = Current();
    if (!h) return L"";
    std::wstring full = FullPath(modulePath);
    for (auto& module : h->modules) {
        // A module matches by its full path or by its file name as given; the first match is
        // invoked and no other.
        if (!SameText(module->path, full) && !SameText(module->fileName, modulePath)) continue;
        zklisp::Result result = InvokeModuleFunction(*module, code, {});
        // A failure is printed on the command line as well as returned.
        if (!result.ok()) PrintLine(result.error);
        Pump();
        return result.ok() ? zklisp::toString(result.value) : result.error;
    }
    // No loaded module matched, so the code is reported as an unknown function named "#" and the
    // code.
    return zklisp::err::noFunction(L"#" + std::to_wstring(code));
}

std::vector<std::wstring> MenuBar() { return Current() ? MenuCaptions() : std::vector<std::wstring>{}; }

std::wstring Print(const std::wstring& what) { return Current() ? PrintSection(what).value_or(L"") : std::wstring(); }

int RunMessageLoop()
{
    MSG msg;
    for (;;) {
        const BOOL got = WaitForMessage(msg);
        // GetMessage's convention: 0 means WM_QUIT, whose wParam is the exit code; -1 means
        // failure and exits with 1.
        if (got == 0 || got == -1) return got == 0 ? static_cast<int>(msg.wParam) : 1;
        DispatchOne(msg);
    }
}

}  // namespace hostctl

int acutPrintf(const wchar_t* format, ...)
{
    // Nothing is printed and 0 is returned with no host or no format.
    if (!Current() || !format) return 0;
    va_list args;
    va_start(args, format);
    va_list copy;
    // Counting consumes a va_list, so the count runs on a copy and the formatting on the original.
    va_copy(copy, args);
    int length = _vscwprintf(format, copy);
    va_end(copy);
    if (length < 0) {
        va_end(args);
        return 0;
    }
    // One extra character for the terminator _vsnwprintf writes, trimmed afterwards: "%d" with 42
    // counts 2, fills 3, keeps 2.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    _vsnwprintf(text.data(), text.size(), format, args);
    va_end(args);
    text.resize(static_cast<size_t>(length));
    PrintText(text);
    return length;
}

int acedCommand(int rtype, ...)
{
    if (!Current()) return RTERROR;
    std::vector<std::wstring> tokens;
    va_list args;
    va_start(args, rtype);
    // Arguments come in pairs of a type code and its value; the list ends at RTNONE or 0.
    for (int type = rtype; type != RTNONE && type != 0; type = va_arg(args, int)) {
        wchar_t buffer[96];
        switch (type) {
        case RTSTR: {
            const wchar_t* s = va_arg(args, const wchar_t*);
            tokens.emplace_back(s ? s : L"");
            break;
        }
        case RTSHORT:
        case RTLONG:
            // Both are read as int, since a short is promoted to int when passed through the
            // variable arguments.
            tokens.push_back(std::to_wstring(va_arg(args, int)));
            break;
        case RTREAL:
        case RTANG:
            // Eight significant digits: 0.1 gives "0.1", 123456789.0 gives "1.2345679e+08".
            std::swprintf(buffer, 96, L"%.8g", va_arg(args, double));
            tokens.emplace_back(buffer);
            break;
        case RTPOINT:
        case RT3DPOINT: {
            const double* p = va_arg(args, const double*);
            // A point becomes one token "x,y" or "x,y,z", as a user types it.
            if (type == RTPOINT) std::swprintf(buffer, 96, L"%.8g,%.8g", p[0], p[1]);
            else std::swprintf(buffer, 96, L"%.8g,%.8g,%.8g", p[0], p[1], p[2]);
            tokens.emplace_back(buffer);
            break;
        }
        default:
            va_end(args);
            return RTERROR;  // an argument type the host cannot read: nothing runs
        }
    }
    va_end(args);
    // The collected tokens run as one command with its answers, synchronously.
    int result = RunCommandTokens(tokens);
    return result;
}

namespace hostctl {

std::vector<std::wstring> ShellOpens()
{
    return Recorded(&Host::shellOpens);
}

std::vector<std::wstring> HelpCalls()
{
    return Recorded(&Host::helpCalls);
}

std::vector<std::wstring> HotKeys()
{
    return Recorded(&Host::hotKeys);
}

std::vector<std::wstring> Leftovers()
{
    return Recorded(&Host::leftovers);
}

bool SendTypedInput(const std::wstring& text)
{
    // This checks only for the main window, not for a running host.
    HWND main = adsw_acadMainWnd();
    if (!main) return false;
    std::wstring data = text;
    // A local copy gives lpData a writable buffer; cbData counts the terminating null, so "LINE"
    // is 5 characters, 10 bytes.
    COPYDATASTRUCT cds{kCopyDataTypedInput, static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)), data.data()};
    ::SendMessageW(main, WM_COPYDATA, reinterpret_cast<WPARAM>(main), reinterpret_cast<LPARAM>(&cds));
    // The typed input is handled and the messages it posted run before returning.
    Pump();
    return true;
}

}  // namespace hostctl
