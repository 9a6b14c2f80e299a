// The stand-in host's inner state, shared by the files of hostapi.dll.
#pragma once

#include "host/dxf.h"
#include "host/hostctl.h"
#include "host/lisp/lisp.h"
#include "platform/framework/wfx.h"
#include "platform/host/seam.h"

#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zkhost {

// ---------------------------------------------------------------------------
// Small helpers

std::wstring Upper(std::wstring s);
std::wstring Lower(std::wstring s);
// Case-insensitive comparison without copies: look-ups run for every command the
// modules register and every token typed.
int CompareText(std::wstring_view a, std::wstring_view b);  // <0, 0, >0
inline bool SameText(std::wstring_view a, std::wstring_view b) { return CompareText(a, b) == 0; }
struct TextLess {
    using is_transparent = void;
    bool operator()(std::wstring_view a, std::wstring_view b) const { return CompareText(a, b) < 0; }
};
std::wstring FileNamePart(const std::wstring& path);
std::wstring FolderPart(const std::wstring& path);             // with trailing backslash
std::wstring FullPath(const std::wstring& path);
bool FileExists(const std::wstring& path);
std::optional<std::string> ReadFileBytes(const std::wstring& path);
// A text file in UTF-16 or UTF-8 (with or without mark), else code page 936.
std::optional<std::wstring> ReadTextFile(const std::wstring& path);
std::string ToUtf8(const std::wstring& s);
std::wstring FromUtf8(const std::string& s);
HMODULE ModuleOfAddress(const void* address);
bool AddressInModule(const void* address, HMODULE module);
std::wstring HostFolder();  // hostapi.dll's folder, with trailing backslash

// ---------------------------------------------------------------------------
// Command line: input, active built-in commands and output

class ActiveCommand {
public:
    virtual ~ActiveCommand() = default;
    virtual std::wstring Name() const = 0;
    virtual std::wstring Prompt() const = 0;
    // Takes one token (empty for Enter); true when the command has finished.
    virtual bool Answer(const std::wstring& token) = 0;
};

struct InputChunk {
    std::wstring text;
    bool echo = true;
    size_t next = 0;
};

// A function a module defined with acedDefun; each drawing keeps its own, as the
// real host's LISP environments do.
struct LispFunction {
    std::wstring name;  // upper case
    int code = 0;
    HMODULE owner = nullptr;
};

class Document : public AcApDocument {
public:
    const wchar_t* fileName() const override { return path.c_str(); }

    int serial = 0;
    std::wstring path;    // full path, or "DrawingN.dwg" for a new drawing
    std::wstring prefix;  // DWGPREFIX
    HWND window = nullptr;
    std::unique_ptr<CWnd> view;
    std::deque<InputChunk> input;
    std::wstring pending;  // characters of the token being typed
    bool pendingEcho = true;
    std::unique_ptr<ActiveCommand> active;
    std::unique_ptr<zklisp::Interpreter> lisp;
    std::map<std::wstring, bool> lispCommands;  // C: functions, upper case names
    std::vector<LispFunction> moduleFunctions;  // defined with acedDefun in this drawing
    int locks = 0;
    DrawingStyles styles;
    std::unique_ptr<AcDbDatabase> database;
};

struct Module {
    std::wstring path;      // full path as loaded
    std::wstring fileName;  // file name as loaded
    HMODULE handle = nullptr;
    int (*entry)(int, void*) = nullptr;
    int apiVersion = 0;
    bool unloading = false;
};

struct Command {
    std::wstring group, global, local;
    int32_t flags = 0;
    AcRxFunctionPtr function = nullptr;
    HMODULE owner = nullptr;
};

struct CommandGroup {
    std::wstring name;
    std::list<Command> commands;  // stable addresses: the name index points at them
};


struct Timer {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    UINT period = 0;
    TIMERPROC callback = nullptr;
    unsigned long long due = 0;
    unsigned long long order = 0;
};

struct Service {
    std::wstring name;
    HMODULE owner = nullptr;
};

// A popup menu a module tracked in a scripted host: what it showed, until an entry is
// chosen or another popup opens.
struct Popup {
    HWND owner = nullptr;
    POINT at{};     // where the module asked for it
    POINT shown{};  // where the system shows it, on the screen
    std::vector<hostctl::PopupEntry> entries;
    std::vector<UINT> ids;  // command of each entry (0 for separators and submenus)
    // The top level as drawn, for the screenshot: 32-bit pixels, top-down.
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
};



struct Host {
    hostctl::Options options;
    std::unique_ptr<CMDIFrameWnd> frame;
    HWND cmdWindow = nullptr, historyEdit = nullptr, promptEdit = nullptr;
    HMENU menuBar = nullptr;
    std::vector<HMENU> ownPopups;  // the host's own pull-downs of the current bar
    bool cmdDirty = false;

    std::vector<std::unique_ptr<Document>> docs;
    Document* activeDoc = nullptr;
    Document* curDoc = nullptr;  // the document a message is about (usually the active one)
    int nextDrawingNumber = 1;
    int nextSerial = 1;

    std::vector<std::unique_ptr<Module>> modules;
    std::vector<HMODULE> pendingFree;
    std::vector<std::wstring> leftovers;  // "module kind name" of what unloaded modules left registered
    std::vector<CommandGroup> groups;
    std::map<std::wstring, Command*, TextLess> commandIndex;  // global and local names
    std::list<Service> services;  // stable addresses: a registration returns one
    std::vector<AcedFilterWinMsgFn> filters;
    std::map<std::wstring, std::wstring> menuGroups;  // lower-case name -> name as loaded

    std::vector<std::wstring> history;
    bool lineOpen = false;
    std::vector<std::wstring> sent, typed;
    std::vector<hostctl::MessageBoxRecord> messageBoxes;
    std::deque<int> messageBoxAnswers;  // for the next message boxes, in turn
    std::vector<std::wstring> dialogs;  // modal dialogs shown: "title -> result"
    std::deque<std::function<void(HWND)>> dialogHandlers;  // for the next modal dialogs, in turn
    std::vector<hostctl::ProcessRecord> processes;
    std::vector<std::wstring> shellOpens, helpCalls, hotKeys;
    struct HotKey {
        HWND hwnd;
        int id;
        UINT modifiers, vk;
        HMODULE owner;
    };
    std::vector<HotKey> registeredHotKeys;

    std::map<std::wstring, std::wstring> sysvars;  // settable ones, upper-case names
    std::wstring activeCommandName;                // a registered command while it runs

    std::optional<Popup> popup;
    // The window a script's mouse moved over last (a table cell's click); it hears that the
    // mouse left when the script's mouse goes to another window, as a real pointer tells it.
    HWND hovered = nullptr;

    std::vector<Timer> timers;
    unsigned long long clock = 0;
    unsigned long long timerOrder = 0;

    int busy = 0;  // > 0 while a handler of a module runs
    bool draining = false;

    // LISP invocation in progress
    int funCode = -1;
    resbuf* funArgs = nullptr;
    std::optional<zklisp::Value> funResult;
    std::optional<std::wstring> funFailure;

    std::vector<HINSTANCE> resourceStack;
    int openObjects = 0;  // database tables and records opened and not yet closed
    // Called by Stop before the host goes, while its state can still be read (script transcripts).
    std::function<void()> beforeDestroy;
};

Host* Current();  // null when no host runs
Host& H();        // the running host

// While a module's code runs: strings sent meanwhile wait, freed modules wait.
class BusyScope {
public:
    BusyScope();
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

// Runs module code; whatever it throws is reported on the command line.
void Guarded(const wchar_t* what, const std::function<void()>& body);

// Output
void PrintText(const std::wstring& text);          // as acutPrintf: "\n" starts a new line
void PrintLine(const std::wstring& text);          // on a line of its own
void AppendToPrompt(const std::wstring& text);     // after the open prompt line, or a new line
void CloseOpenLine();
void MarkCommandLineDirty();
void RefreshCommandLineWindow();

// Input
void TypeText(const std::wstring& text, bool echo);  // into the active document's input
void QueueString(Document* doc, const std::wstring& text, bool echo);
void Drain();
std::wstring CurrentPrompt(const Document& doc);
// Runs a command with its answers, synchronously (acedCommand, LISP command).
int RunCommandTokens(const std::vector<std::wstring>& tokens);
bool CancelDocumentInput(Document& doc);
bool IsCommandName(const std::wstring& name);
std::unique_ptr<ActiveCommand> StartBuiltin(const std::wstring& name);

// Commands
Command* FindCommand(const std::wstring& name);
void UnindexCommand(const Command& command);  // before the command itself goes
void RunRegisteredCommand(const Command& command);
std::vector<std::wstring> DropCommandsOf(HMODULE module);  // "group NAME" of each dropped
AcRxDictionary* SystemRegistry();

// Documents
Document* NewDocument(const std::wstring& path, const std::wstring& prefix, DrawingStyles styles);
bool CloseDocument(Document* doc);
bool ActivateDocument(Document* doc);
// Ctrl+Tab: the drawing after the active one (the first after the last) becomes active.
bool ActivateNextDocument();
Document* FindDocument(int serial);
AcApDocManager* DocManager();

// Database
std::unique_ptr<AcDbDatabase> MakeDatabase(int documentSerial);

// Frame and menus
bool CreateMainWindows();
void DestroyMainWindows();
void RebuildMenuBar();
std::vector<std::wstring> MenuCaptions();
void IdleWork(bool& didWork);
// Idle work while no message waits, then the next message, as GetMessage gives it.
BOOL WaitForMessage(MSG& msg);
// Filters first; false when a filter consumed it. A modal dialog's keys go to the dialog.
bool DispatchOne(MSG& msg, HWND modalDialog = nullptr);
void HandleTypedInputCopyData(const COPYDATASTRUCT* cds);

// Modules
int LoadModule(const std::wstring& path, bool report);
int UnloadModule(const std::wstring& path, bool report);
void FlushPendingFree();
void SendToModules(AcRx::AppMsgCode code);
int CallEntry(Module& module, AcRx::AppMsgCode code);
Module* FindModuleByHandle(HMODULE handle);
void SendToModule(Module& module, AcRx::AppMsgCode code);
std::wstring ResolveFile(const std::wstring& path, const std::wstring& defaultExtension);

// LISP
zklisp::Hooks MakeLispHooks(Document* doc);
zklisp::Result InvokeModuleFunction(Module& module, int code, const zklisp::List& args);
zklisp::Interpreter* CurrentLisp();
void RunLispCommand(Document& doc, const std::wstring& name);
void EvaluateTypedLisp(Document& doc, const std::wstring& text);
std::vector<std::wstring> DropLispFunctionsOf(HMODULE module);  // names dropped, each once

// Seam
std::vector<std::wstring> DropTimersOf(HMODULE module);  // "owner:id" of each dropped
std::vector<std::wstring> DropHotKeysOf(HMODULE module);  // ids unregistered
void DropAllTimers();
void AdvanceVirtualClock(unsigned ms);
std::vector<std::wstring> TimerLines();

// Variables and profiles
std::optional<std::wstring> GetSysVar(const std::wstring& name);
bool SetSysVar(const std::wstring& name, const std::wstring& value, bool fromModule);
void InitProfiles();
std::optional<std::wstring> GetEnv(const std::wstring& name);
bool SetEnv(const std::wstring& name, const std::wstring& value);
std::wstring CurrentProfileName();
std::vector<std::pair<std::wstring, std::wstring>> EnvValues();
AcApProfileManager* ProfileManager();

// Menu groups
bool LoadMenuGroup(const std::wstring& path);
bool UnloadMenuGroup(const std::wstring& name);

// Script text: "word rest", "a > b > c", control characters as ^C and ^J
std::wstring Trim(const std::wstring& s);
std::pair<std::wstring, std::wstring> SplitWord(const std::wstring& s);
std::vector<std::wstring> Path(const std::wstring& s);
std::wstring Visible(const std::wstring& s);

// Script actions: what a user does with the mouse and keyboard
bool PickMenu(const std::wstring& captions);
bool PressButton(const std::wstring& target);
// A click of the left button on a top-level window: "title > caption" or "title > client [x,y]".
bool ClickWindow(const std::wstring& target);
bool PressHotKey(int id);
bool DragBar(const std::wstring& target);
// The script's mouse goes to `window`: the window it hovered before, if another, gets
// WM_MOUSELEAVE; a window that hears WM_MOUSEMOVE is the one hovered now.
void MouseMovesTo(HWND window, bool hovers = false);
// The popup still open (its owner alive), or null.
const Popup* OpenPopup();

// Windows and controls by what a script names them: a top-level window of this thread
// by its title, a bar of the frame by its title, a child control by "#id", text or tooltip
// (useractions.cpp).
HWND FindTopWindow(const std::wstring& title);
CControlBar* FindBar(const std::wstring& title);
HWND FindControl(HWND parent, const std::wstring& wanted);
std::vector<HWND> BarButtons(const CControlBar& bar);  // its push buttons, left to right
std::wstring TooltipOf(HWND control);                   // the text its tooltip shows
std::wstring WithoutAmpersand(const std::wstring& s);   // a caption without its "&" marks
// Whether the mouse reaches the control: no window from it up to its top-level window (a
// floating bar's tool window, or the frame, both disabled while a modal dialog runs) is disabled.
bool MouseReaches(HWND control);

// List boxes and combo boxes of bars and dialogs, by "title > #id": "... > <entry text>"
bool PickListEntry(const std::wstring& target);
std::optional<hostctl::ListState> ListOf(const std::wstring& target);
std::wstring ListLines(const std::wstring& target);  // the "list" section

// Table windows of the modules, by "window title [> #id]": "... > row,col click|type <text>|pick <item>"
bool EditCell(const std::wstring& target);
std::wstring TableLines(const std::wstring& target);  // the "table" section

// Modal dialogs: the loop the framework runs them with (script-driven when scripted).
void InstallModalLoop(bool scripted);
// A modal dialog opened while a script runs takes the script's next lines until it ends,
// the script ends or a line fails; nothing happens without a running script.
void RunScriptInDialog(const CDialog& dialog);

// The breakdown of what modules cost (timing.cpp), recorded once StartTiming has run: a span
// is what the host does for a module (a load, a message, a command); the windows created,
// the images mapped and the frame's layout passes meanwhile are listed under the innermost
// open span. A span that is not a span (span false) is a timed event of the open span.
void StartTiming();
class TimedSpan {
public:
    explicit TimedSpan(const std::wstring& what, bool span = true);
    ~TimedSpan();
    TimedSpan(const TimedSpan&) = delete;
    TimedSpan& operator=(const TimedSpan&) = delete;

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);
    size_t index_ = kNone;
};
std::vector<std::wstring> TimingLines();  // the "timing" section, in the order things began

// The process heaps walked (heaps.cpp), as "heaps" prints them: for each heap its busy
// blocks and bytes; by size, also how many blocks of each size it holds.
std::vector<std::wstring> HeapLines(bool bySize);

// Printing state
std::optional<std::wstring> PrintSection(const std::wstring& what);  // nullopt: no such section

// The message shown for a failed module load, and its friends.
inline std::wstring CannotLoad(const std::wstring& name) { return L"无法加载 " + name + L"。"; }

}  // namespace zkhost
