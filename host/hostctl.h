// Driving the stand-in host from a program: host.exe, the end-to-end tests and
// the benchmarks all go through this. One host per process.
#pragma once

#include "platform/host/arxhost.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hostctl {

struct Options {
    // Scripted: timers run on a virtual clock, message boxes are recorded and
    // answered with their default button, processes and shell opens are recorded.
    bool scripted = true;
    // A scripted host that also starts the processes it records, for stand-ins that
    // record what they were given.
    bool startProcesses = false;
    bool showWindow = false;
    // Message filters cannot be registered (acedRegisterFilterWinMsg fails), so that a
    // module's answer to a refusal can be seen.
    bool refuseFilters = false;
    // Where a script's picture goes (PNG): taken when its lines run out, while the dialogs
    // it left open still show, unless @screenshot took it before. Empty: no picture.
    std::wstring screenshot;
    // Key under HKEY_CURRENT_USER that holds the host's profiles and environment.
    std::wstring registryKey = L"Software\\ZembrikaHost";
    // Value of the "acadver" system variable.
    std::wstring acadver = L"19.1s (LMS Tech)";
    // Records the breakdown of what the modules cost (TimingBreakdown, @print timing).
    bool timing = false;
};

struct MessageBoxRecord {
    std::wstring caption;
    std::wstring text;
    UINT type = 0;
    int answer = 0;  // the button it was answered with (IDOK, IDYES, ...)
};

// One entry of a popup menu a module tracked, depth 0 being the popup itself.
struct PopupEntry {
    int depth = 0;
    std::wstring caption;
    bool separator = false;
    bool submenu = false;
    bool grey = false;   // disabled or greyed once the owner updated it
    bool image = false;  // an owner-drawn entry that paints an image left of its caption
};

struct ProcessRecord {
    std::wstring application;
    std::wstring commandLine;
    std::wstring folder;
};

// Creates the main frame, its menu bar, dock rows and command line. False when a host already runs.
ARXHOST_API bool Start(const Options& options);
// Quits as a user would: quitting message, the drawings close, the modules unload; then the windows go.
ARXHOST_API void Stop();
ARXHOST_API bool IsRunning();

// Documents. Index is the position in the host's document list (0 is the first opened).
ARXHOST_API bool NewDrawing();
// An ASCII DXF file (".dxf") gives the drawing its dimension and text styles and the current
// ones ($DIMSTYLE, $TEXTSTYLE); any other existing file opens as an empty drawing.
ARXHOST_API bool OpenDrawing(const std::wstring& path);
ARXHOST_API bool SwitchDrawing(int index);
ARXHOST_API bool CloseDrawing();  // the active one
ARXHOST_API int DrawingCount();

// Modules, by file path (any extension); failures are reported on the command line.
ARXHOST_API bool LoadModule(const std::wstring& path);
ARXHOST_API bool UnloadModule(const std::wstring& path);

// Text typed at the command line; a blank, "\n" or "\r" ends a token as Enter does.
ARXHOST_API void Type(const std::wstring& text);
// Runs queued command strings, posted messages and delayed layouts until nothing is left.
ARXHOST_API void Pump();
// Moves the virtual clock on, firing due timers in order (pumping between them).
ARXHOST_API void AdvanceClock(unsigned ms);
ARXHOST_API unsigned long long Clock();

// Drops what the host recorded so far (command-line history, sent and typed strings,
// message boxes, dialogs, processes, shell opens, help calls, hot keys, leftovers), so that a
// long run, such as a test that loads and unloads a module again and again, keeps none of it.
ARXHOST_API void ForgetRecords();
// What the host saw, for tests to inspect.
ARXHOST_API std::vector<std::wstring> CommandLineHistory();   // printed and echoed lines
ARXHOST_API std::vector<std::wstring> SentStrings();          // every sendStringToExecute text, as given
ARXHOST_API std::vector<std::wstring> TypedInputs();          // every copy-data kind 1 text, as given
ARXHOST_API std::vector<MessageBoxRecord> MessageBoxes();
ARXHOST_API std::vector<ProcessRecord> StartedProcesses();
ARXHOST_API std::vector<std::wstring> RunningTimers();        // "hwnd-owner:id period" lines, sorted
ARXHOST_API std::vector<std::wstring> CommandGroup(const std::wstring& group);  // commands, in order
ARXHOST_API std::vector<std::wstring> CommandGroups();
ARXHOST_API bool HasCommand(const std::wstring& name);         // case-insensitive look-up
// Database tables and records opened through the host and not closed yet.
ARXHOST_API int OpenDatabaseObjects();
ARXHOST_API std::wstring ActiveCommand();                      // CMDNAMES
ARXHOST_API std::wstring GetVariable(const std::wstring& name);
ARXHOST_API void SetVariable(const std::wstring& name, const std::wstring& value);
ARXHOST_API std::wstring GetEnvValue(const std::wstring& name);
ARXHOST_API void SetEnvValue(const std::wstring& name, const std::wstring& value);
ARXHOST_API std::vector<std::wstring> LoadedModules();
// Evaluates LISP text as if typed in parentheses; returns the printed result or the error line.
ARXHOST_API std::wstring EvalLisp(const std::wstring& expression);
// Invokes a LISP function of a loaded module by its function code, as the host does for
// a call of a defined function; returns the printed result or the error line. Lets tests
// reach codes no LISP name maps to.
ARXHOST_API std::wstring InvokeFunctionCode(const std::wstring& modulePath, int code);
// Captions of the main frame's menu bar, in order.
ARXHOST_API std::vector<std::wstring> MenuBar();
// The popup menu a module tracked last (HostTrackPopupMenu), with its submenus, while it
// is open; empty when none is. A scripted host opens it as a user would, every submenu
// included, so its owner updates and draws each entry.
ARXHOST_API std::vector<PopupEntry> OpenPopupMenu();
// A bar the frame shows: docked ("top", "bottom", "left", "right", with x, y in the frame's
// client area) or floating ("float", x, y on the screen); the bar's own size; the tooltips
// of its buttons from left to right.
struct BarInfo {
    std::wstring title;
    std::wstring side;
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<std::wstring> tooltips;
};
ARXHOST_API std::vector<BarInfo> VisibleBars();

// What the host process holds: its windows (top-level and child, counted here) and the
// system's counts of user and GDI objects (GetGuiResources; 0 where the system does not keep them).
struct GuiObjects {
    int windows = 0, user = 0, gdi = 0;
};
ARXHOST_API GuiObjects CountGuiObjects();

// The process's heaps walked: for each heap its busy blocks and their bytes. Nothing is
// allocated, so a census taken while an earlier one is kept sees the same heaps; and no host
// needs to run. Returns the number of heaps filled in (at most `capacity`).
struct HeapTotals {
    HANDLE heap = nullptr;
    size_t blocks = 0, bytes = 0;
};
ARXHOST_API size_t WalkHeaps(HeapTotals* heaps, size_t capacity);
// "process" for the process's default heap, "crt" for the C runtime's, else the handle in hex.
ARXHOST_API std::wstring HeapName(HANDLE heap);

// The breakdown recorded since the host started with Options::timing (see host/README.md).
ARXHOST_API std::vector<std::wstring> TimingBreakdown();

// The screen point the open popup was tracked at (its top-left corner); 0,0 when none is open.
ARXHOST_API POINT OpenPopupPoint();
// Puts a bar's top-left corner at a screen point as @drag does ("bar title > x,y").
ARXHOST_API bool DragBarTo(const std::wstring& target);
// Presses a control of a bar or a button of a dialog as @button does ("bar title > slot N,
// control text, tooltip or #id"; "dialog title > button text or #id").
ARXHOST_API bool PressBarButton(const std::wstring& target);

// Modal dialogs and message boxes of a scripted host. A modal dialog a module opens runs
// the next handler given here, with the dialog's window (it may read the dialog and press
// its buttons); without one, the running script's next lines (see RunScript); without a
// script, nothing. A dialog still open after that is closed as Escape closes it.
ARXHOST_API void AnswerNextDialog(std::function<void(HWND dialog)> handler);
// The modal dialogs shown, in order: "title -> result", with " (Esc)" when the host closed it.
ARXHOST_API std::vector<std::wstring> Dialogs();
// The next message box is answered with this button (IDYES, IDNO, ...) when it has it,
// else with its default button as every other message box.
ARXHOST_API void AnswerNextMessageBox(int button);
// Edits a cell of a module's table window as @cell does: "window title [> #id] > row,col
// click", "... type <text>" (clicks the cell, types into its editor, presses Enter) or
// "... pick <item>" (clicks the cell and picks the entry of its drop-down list). False
// when there is no such table, cell, editor or entry.
ARXHOST_API bool EditTableCell(const std::wstring& target);
// A list box or combo box of a bar or dialog, by "title > #id": its entries in order and
// the selected one (-1 when none is); nothing when there is no such list.
struct ListState {
    std::vector<std::wstring> entries;
    int selected = -1;
};
ARXHOST_API std::optional<ListState> ListOf(const std::wstring& target);
// Picks an entry of such a list as @pick does ("title > #id > entry text"): the list gets
// the focus (a combo box that fills itself on CBN_SETFOCUS does so first), the entry is
// selected and the parent gets the notifications of a pick by the mouse. False when there
// is no such list or entry, or the list cannot be clicked (hidden, disabled, under a
// modal dialog) or takes several selections.
ARXHOST_API bool PickListEntry(const std::wstring& target);
// Chooses an entry of the open popup by its captions ("submenu > entry"): the popup closes
// and its owner gets the entry's command. False when there is no such enabled entry.
ARXHOST_API bool ChoosePopupEntry(const std::wstring& captions);

// The state printer of script mode: one section ("menubar", "bars", "history", "sent",
// "modules", "commands", "sysvars", "env", "ini <file> [section]", "shm <name>",
// "table <window title> [> #id]", "list <title> > #id", ...)
// in a stable text form, one item per line.
ARXHOST_API std::wstring Print(const std::wstring& what);

// Runs a host script; the transcript goes to `transcript`. Returns 0, or non-zero with a
// message naming the file and line when a directive is unknown or the file cannot be read.
ARXHOST_API int RunScript(const std::wstring& path, std::wstring& transcript);
// The same, then quits as @quit does (unless the script did), so the transcript ends with
// what the modules print while the host closes. host.exe runs scripts this way.
ARXHOST_API int RunScriptAndQuit(const std::wstring& path, std::wstring& transcript);
// Script directives: @new, @open <path>, @switch <n>, @close, @load <path>, @unload <path>,
// @clock <ms>, @wait <ms> (pumps the message loop for that many real milliseconds; the
// virtual clock stands still), @print <section>, @set <sysvar> <value>, @env <name> <value>, @cancel (types
// character 3), @type <text> (typed without Enter), @copydata <text> (typed input through the
// copy-data message, with a blank as Enter), @menu <caption> > <caption>... (picks a menu-bar
// entry; "&" or a trailing "(&X)" may be left out), @button <bar title> > <control text or #id> (presses a control
// of a control bar; also by its tooltip, or "slot N" for its N-th button from the left, from 0;
// of two bars with one title the visible one), @choose <caption> > <caption>... (picks an entry of
// the open popup menu), @drag <bar title> > <x>,<y> (moves a floating bar's tool window, or
// floats a docked bar, with its top-left corner at that screen point), @cell <window title>
// [> #<id>] > <row>,<col> click | type <text> | pick <item> (edits a cell of a table window, see
// EditTableCell), @pick <title> > #<id> > <entry text> (picks an entry of a list box or combo
// box of a bar or dialog, see PickListEntry), @click <window title> > caption | client [<x>,<y>] (a click of the left
// button on the middle of the caption bar of a top-level window of this thread, or on a point
// of its client area, its middle by default, taken by the child window under it; the window is
// activated and the messages are posted, so they pass the message loop's filters),
// @hotkey <id> (presses a registered hot key), @answer ok|cancel|yes|no|abort|retry|ignore
// (the answer of the next message box), @screenshot [<name>] (the picture of the
// option `screenshot` now, or with a name a picture "<name>.png" beside it; nothing when
// the option is empty), @quit; "#" starts a comment.
// A modal dialog that a line opens takes the lines that follow until it ends: there
// @button presses its buttons ("dialog title > text or #id") and @print controls <title>
// shows them; only @print, @button, @click, @cell, @pick, @choose, @drag, @wait, @clock,
// @answer and @screenshot may run then, as the dialog disables its owner. A dialog still open when the script ends
// is closed as Escape closes it; @print dialogs lists the dialogs shown and their results.
// Paths may use $ROOT, $SYS and $HOST, and $SCRIPTDIR for the running script's own folder
// (where its fixtures lie); the transcript shows the first three as the placeholders.

// The interactive message loop of host.exe; returns the exit code.
ARXHOST_API int RunMessageLoop();

// A PNG picture of the main frame, the windows it owns (floating bars, dialogs) and an open
// popup menu, over the rectangle of the screen that holds them all.
ARXHOST_API bool Screenshot(const std::wstring& path);

// What scripted hosts recorded besides processes and message boxes.
ARXHOST_API std::vector<std::wstring> ShellOpens();   // "file | parameters | folder"
ARXHOST_API std::vector<std::wstring> HelpCalls();    // "file | command | data"
ARXHOST_API std::vector<std::wstring> HotKeys();      // "register id modifiers vk" / "unregister id"
// What unloaded modules left registered ("Zembrika.arx timer main:3333"): the host
// drops it, but each line is a fault of that module.
ARXHOST_API std::vector<std::wstring> Leftovers();
// Sends the copy-data message of kind 1 to the main window, as another module would.
ARXHOST_API bool SendTypedInput(const std::wstring& text);

}  // namespace hostctl
