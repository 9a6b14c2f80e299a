// Script mode: lines typed at the command line, directives (what a user does with mouse
// and keyboard is in useractions.cpp), and the state printer.
#include "host/internal.h"

#include <algorithm>
#include <cwchar>
#include <sstream>
#include <utility>

namespace zkhost {

std::wstring Trim(const std::wstring& s)
{
    // Only spaces and tabs count as blanks, so other whitespace stays; an empty or all-blank
    // string gives an empty result, for example "  ab\t" gives "ab".
    size_t a = s.find_first_not_of(L" \t");
    if (a == std::wstring::npos) return {};
    size_t b = s.find_last_not_of(L" \t");
    return s.substr(a, b - a + 1);
}

// "word rest": the first blank-separated word and what follows it.
std::pair<std::wstring, std::wstring> SplitWord(const std::wstring& s)
{
    std::wstring t = Trim(s);
    size_t blank = t.find_first_of(L" \t");
    // One word alone yields an empty rest; "open   a b" yields {"open", "a b"}, since the rest is
    // trimmed again.
    if (blank == std::wstring::npos) return {t, L""};
    return {t.substr(0, blank), Trim(t.substr(blank))};
}

// Control characters in a stable, visible form: ^C for character 3, ^J for a line feed.
std::wstring Visible(const std::wstring& s)
{
    std::wstring out;
    for (wchar_t c : s) {
        // Each character below 32 becomes a caret and the character 64 above it: 0 gives ^@, 3
        // gives ^C, 10 gives ^J, 27 gives ^[. Characters from 32 up are copied as they are.
        if (c < 32) {
            out += L'^';
            out += static_cast<wchar_t>(L'@' + c);
        } else {
            out += c;
        }
    }
    return out;
}

// Splits "a > b > c" into its parts.
std::vector<std::wstring> Path(const std::wstring& s)
{
    // Always gives at least one part: "" gives one empty part, "a>>b" gives "a", "", "b", and a
    // trailing ">" gives a trailing empty part.
    std::vector<std::wstring> parts;
    size_t start = 0;
    for (;;) {
        size_t sep = s.find(L'>', start);
        parts.push_back(Trim(s.substr(start, sep == std::wstring::npos ? std::wstring::npos : sep - start)));
        if (sep == std::wstring::npos) break;
        start = sep + 1;
    }
    return parts;
}

namespace {

struct Folders {
    std::wstring host, root, sys;  // without trailing backslash
};

Folders TreeFolders()
{
    Folders f;
    f.host = HostFolder();
    // Drops the last character of HostFolder's result, which the Folders comment takes to be the
    // trailing backslash.
    if (!f.host.empty()) f.host.pop_back();
    // The root folder is a sibling named "root" beside the host folder, normalised by FullPath;
    // Sys lies inside it.
    f.root = FullPath(f.host + L"\\..\\root");
    f.sys = f.root + L"\\Sys";
    return f;
}

std::wstring ReplaceAll(std::wstring s, const std::wstring& from, const std::wstring& to, bool ignoreCase)
{
    // An empty needle would match at every position, so the string is returned unchanged.
    if (from.empty()) return s;
    // Matches are searched in hay and applied to s at the same positions, so the two copies are
    // edited in step.
    std::wstring hay = ignoreCase ? Upper(s) : s;
    std::wstring needle = ignoreCase ? Upper(from) : from;
    size_t pos = 0;
    while ((pos = hay.find(needle, pos)) != std::wstring::npos) {
        s.replace(pos, from.size(), to);
        hay.replace(pos, from.size(), ignoreCase ? Upper(to) : to);
        // Searching resumes after the inserted text, so a replacement that contains the needle is
        // not matched again.
        pos += to.size();
    }
    return s;
}

std::wstring ExpandPlaceholders(std::wstring s)
{
    Folders f = TreeFolders();
    // Case-sensitive, so only the exact uppercase placeholders expand; "$root" stays as written.
    s = ReplaceAll(s, L"$ROOT", f.root, false);
    s = ReplaceAll(s, L"$SYS", f.sys, false);
    s = ReplaceAll(s, L"$HOST", f.host, false);
    return s;
}

// The tree's folders back as placeholders, so that transcripts do not depend on the machine.
std::wstring FoldPlaceholders(std::wstring s)
{
    Folders f = TreeFolders();
    // Also as written inside LISP strings, with every backslash doubled.
    s = ReplaceAll(s, ReplaceAll(f.sys, L"\\", L"\\\\", false), L"$SYS", true);
    s = ReplaceAll(s, ReplaceAll(f.root, L"\\", L"\\\\", false), L"$ROOT", true);
    s = ReplaceAll(s, ReplaceAll(f.host, L"\\", L"\\\\", false), L"$HOST", true);
    s = ReplaceAll(s, f.sys, L"$SYS", true);
    s = ReplaceAll(s, f.root, L"$ROOT", true);
    s = ReplaceAll(s, f.host, L"$HOST", true);
    return s;
}

const wchar_t* SideName(const CControlBar& bar)
{
    // A floating bar is named before its dock side is consulted, and any side other than the four
    // edges also counts as floating.
    if (bar.IsFloating()) return L"float";
    switch (bar.DockSide()) {
    case AFX_IDW_DOCKBAR_TOP: return L"top";
    case AFX_IDW_DOCKBAR_BOTTOM: return L"bottom";
    case AFX_IDW_DOCKBAR_LEFT: return L"left";
    case AFX_IDW_DOCKBAR_RIGHT: return L"right";
    default: return L"float";
    }
}

void Lines(std::wostringstream& out, const std::wstring& prefix, const std::vector<std::wstring>& items)
{
    // Each item becomes one line "prefix: item", so an empty list prints nothing.
    for (const auto& item : items) out << prefix << L": " << item << L"\n";
}

}  // namespace

// The controls of a top-level window, as "controls" prints them: "#id class text", with
// the state of check boxes and radio buttons, and (disabled) or (hidden).
std::wstring ControlLines(const std::wstring& title)
{
    HWND window = FindTopWindow(title);
    if (!window) return L"controls: " + title + L" absent\n";
    std::wostringstream out;
    // Walks only the window's direct children, in Z order; controls nested inside a child control
    // are not listed.
    for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        // Class names longer than 63 characters and texts longer than 1023 are cut off by the
        // fixed buffers.
        wchar_t name[64] = {}, text[1024] = {};
        ::GetClassNameW(child, name, 64);
        ::GetWindowTextW(child, text, 1024);
        if (text[0] == 0xFFFF) text[0] = 0;  // a picture's resource number, not a text
        const int id = ::GetDlgCtrlID(child);
        // Ids 0, -1 and 0xFFFF are the usual ids of unnamed static controls; such a control is
        // listed only when it has text.
        if (!text[0] && (id == 0 || id == -1 || id == 0xFFFF)) continue;  // frames and pictures without a name
        out << L"controls: #" << id << L" " << name << (text[0] ? L" " : L"") << Visible(text);
        const LONG style = ::GetWindowLongW(child, GWL_STYLE);
        const LONG kind = style & BS_TYPEMASK;
        // In the button type range 2 to 9, leaving out the group box and user button keeps the
        // check boxes, three-state boxes and radio buttons, which alone report a check state.
        if (::lstrcmpiW(name, L"Button") == 0 && kind >= BS_CHECKBOX && kind <= BS_AUTORADIOBUTTON && kind != BS_GROUPBOX &&
            kind != BS_USERBUTTON) {
            // The third state of a three-state box is not BST_CHECKED, so it prints as unchecked.
            out << (::SendMessageW(child, BM_GETCHECK, 0, 0) == BST_CHECKED ? L" (checked)" : L" (unchecked)");
        }
        if (!::IsWindowEnabled(child)) out << L" (disabled)";
        // Tests the control's own visible style bit, so a control inside a hidden window still
        // prints as visible.
        if (!(style & WS_VISIBLE)) out << L" (hidden)";
        out << L"\n";
    }
    return out.str();
}

std::optional<std::wstring> PrintSection(const std::wstring& what)
{
    Host& h = H();
    // Only the section name is lowercased; the rest keeps its case, since it can be a window
    // title, file or mapping name.
    auto [section, rest] = SplitWord(what);
    section = Lower(section);
    std::wostringstream out;
    if (section == L"menubar") {
        Lines(out, section, MenuCaptions());
    } else if (section == L"bars") {
        for (const hostctl::BarInfo& bar : hostctl::VisibleBars()) {
            out << L"bars: " << bar.title << L" | " << bar.side << L" | " << bar.x << L"," << bar.y << L" | "
                << bar.width << L"x" << bar.height;
            // The first tooltip follows " | ", later ones " / ", so a bar with no buttons ends
            // after its size.
            for (size_t i = 0; i < bar.tooltips.size(); ++i) out << (i ? L" / " : L" | ") << Visible(bar.tooltips[i]);
            out << L"\n";
        }
    } else if (section == L"timing") {
        Lines(out, section, TimingLines());
    } else if (section == L"heaps") {
        Lines(out, section, HeapLines(Lower(rest) == L"sizes"));
    } else if (section == L"gui") {
        const hostctl::GuiObjects objects = hostctl::CountGuiObjects();
        out << L"gui: windows " << objects.windows << L" user " << objects.user << L" gdi " << objects.gdi << L"\n";
    } else if (section == L"history") {
        Lines(out, section, h.history);
    } else if (section == L"sent") {
        for (const auto& s : h.sent) out << L"sent: " << Visible(s) << L"\n";
    } else if (section == L"typed") {
        for (const auto& s : h.typed) out << L"typed: " << Visible(s) << L"\n";
    } else if (section == L"modules") {
        for (const auto& m : h.modules) out << L"modules: " << m->fileName << L"\n";
    } else if (section == L"apiversions") {
        for (const auto& m : h.modules) {
            wchar_t hex[16];
            // Sixteen characters hold "0x" and eight hex digits with the terminating null.
            std::swprintf(hex, 16, L"0x%X", static_cast<unsigned>(m->apiVersion));
            out << L"apiversions: " << m->fileName << L" " << hex << L"\n";
        }
    } else if (section == L"commands") {
        for (const auto& g : h.groups) {
            // With a group name given, only that group is listed, compared by SameText; an empty
            // rest lists every group.
            if (!rest.empty() && !SameText(rest, g.name)) continue;
            for (const auto& c : g.commands) out << L"commands: " << g.name << L" " << c.global << L"\n";
        }
    } else if (section == L"sysvars") {
        for (const wchar_t* name : {L"ACADVER", L"CMDNAMES", L"DIMSTYLE", L"DWGNAME", L"DWGPREFIX", L"TEXTSTYLE"}) {
            // A variable without a value prints as "NAME=" with nothing after it.
            out << L"sysvars: " << name << L"=" << GetSysVar(name).value_or(L"") << L"\n";
        }
    } else if (section == L"env") {
        out << L"env: profile=" << CurrentProfileName() << L"\n";
        for (const auto& [name, value] : EnvValues()) out << L"env: " << name << L"=" << value << L"\n";
    } else if (section == L"profiles") {
        std::vector<std::wstring> names;
        ProfileManager()->ProfileListNames(names);
        Lines(out, section, names);
    } else if (section == L"ini") {
        auto [file, iniSection] = SplitWord(rest);
        // GetPrivateProfileSectionW fills the buffer with "key=value" entries, each ended by a
        // null, with an extra null after the last; n counts the characters written before that
        // final null.
        std::wstring buffer(32768, L'\0');
        DWORD n = ::GetPrivateProfileSectionW(iniSection.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()),
                                              ExpandPlaceholders(file).c_str());
        for (size_t start = 0; start < n;) {
            std::wstring entry(buffer.c_str() + start);
            // An empty entry is the double null at the end of the list.
            if (entry.empty()) break;
            out << L"ini: " << entry << L"\n";
            start += entry.size() + 1;
        }
    } else if (section == L"shm") {
        // The rest is used as the mapping name without placeholder expansion.
        HANDLE mapping = ::OpenFileMappingW(FILE_MAP_READ, FALSE, rest.c_str());
        if (!mapping) {
            out << L"shm: " << rest << L" absent\n";
        } else {
            out << L"shm: " << rest << L" exists";
            if (void* view = ::MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0)) {
                MEMORY_BASIC_INFORMATION info{};
                // VirtualQuery reports the mapped region in whole pages, so the size printed is a
                // multiple of the page size.
                if (::VirtualQuery(view, &info, sizeof(info))) out << L" size " << info.RegionSize;
                ::UnmapViewOfFile(view);
            }
            out << L"\n";
            ::CloseHandle(mapping);
        }
    } else if (section == L"timers") {
        Lines(out, section, TimerLines());
    } else if (section == L"leftovers") {
        Lines(out, section, h.leftovers);
    } else if (section == L"processes") {
        for (const auto& p : h.processes) out << L"processes: " << p.application << L" | " << p.commandLine << L" | " << p.folder << L"\n";
    } else if (section == L"messageboxes") {
        for (const auto& m : h.messageBoxes) {
            out << L"messageboxes: " << m.caption << L" | " << Visible(m.text) << L" | " << m.type << L" -> " << m.answer << L"\n";
        }
    } else if (section == L"shell") {
        Lines(out, section, h.shellOpens);
    } else if (section == L"help") {
        Lines(out, section, h.helpCalls);
    } else if (section == L"hotkeys") {
        Lines(out, section, h.hotKeys);
    } else if (section == L"menugroups") {
        for (const auto& [key, name] : h.menuGroups) out << L"menugroups: " << name << L"\n";
    } else if (section == L"styles") {
        if (h.activeDoc) {
            for (const auto& name : h.activeDoc->styles.dimStyles) out << L"styles: dim " << name << L"\n";
            for (const auto& t : h.activeDoc->styles.textStyles) {
                out << L"styles: text " << t.name << (t.shapeFile ? L" (shape)" : L"") << L"\n";
            }
        }
        // Printed even when no drawing is active.
        out << L"styles: open objects " << h.openObjects << L"\n";
    } else if (section == L"popup") {
        if (const Popup* popup = OpenPopup()) {
            for (const auto& e : popup->entries) {
                // Each depth level indents the caption by two spaces; a separator prints as
                // "----".
                out << L"popup: " << std::wstring(static_cast<size_t>(e.depth) * 2, L' ')
                    << (e.separator ? L"----" : e.caption) << (e.submenu ? L" >" : L"")
                    << (e.grey ? L" (grey)" : L"") << (e.image ? L" (image)" : L"") << L"\n";
            }
        }
    } else if (section == L"dialogs") {
        Lines(out, section, h.dialogs);
    } else if (section == L"controls") {
        out << ControlLines(rest);
    } else if (section == L"table") {
        out << TableLines(rest);
    } else if (section == L"list") {
        out << ListLines(rest);
    } else if (section == L"drawings") {
        for (const auto& d : h.docs) {
            // The active drawing is found by comparing pointers with h.activeDoc.
            out << L"drawings: " << FileNamePart(d->path) << (d.get() == h.activeDoc ? L" (active)" : L"") << L"\n";
        }
    } else {
        return std::nullopt;
    }
    return out.str();
}

namespace {

// Real time passes while the message loop runs, as for a host nobody works in; the
// virtual clock stands still, so no timer fires.
void WaitPumping(unsigned long ms)
{
    // The deadline is in real milliseconds from GetTickCount64, not the script's virtual clock.
    const ULONGLONG until = ::GetTickCount64() + ms;
    for (ULONGLONG now = ::GetTickCount64(); now < until; now = ::GetTickCount64()) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(until - now), QS_ALLINPUT);
        hostctl::Pump();
        MSG quit;
        // Stops early when the host has gone or a WM_QUIT is queued; PM_NOREMOVE leaves the quit
        // in the queue for the outer message loop.
        if (!Current() || ::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)) return;
    }
}

std::optional<int> ButtonId(const std::wstring& name)
{
    static const std::pair<const wchar_t*, int> kButtons[] = {
        {L"ok", IDOK},         {L"cancel", IDCANCEL}, {L"abort", IDABORT},       {L"retry", IDRETRY},
        {L"ignore", IDIGNORE}, {L"yes", IDYES},       {L"no", IDNO},             {L"tryagain", IDTRYAGAIN},
        {L"continue", IDCONTINUE},
    };
    for (const auto& [text, id] : kButtons) {
        // Names compare case-insensitively, "Yes" gives IDYES; an unknown name gives nullopt,
        // which @answer turns into a failure.
        if (Lower(name) == text) return id;
    }
    return std::nullopt;
}

// What a user can do while a modal dialog holds the host: work in the dialog and
// in the windows it does not disable, look, and let time pass.
bool AllowedInDialog(const std::wstring& directive)
{
    static const wchar_t* const kAllowed[] = {L"print", L"button", L"click", L"cell",   L"pick",      L"choose",
                                              L"drag",  L"wait",   L"clock", L"answer", L"screenshot"};
    // Line has already lowercased the directive name, so the table holds lowercase names only.
    return std::any_of(std::begin(kAllowed), std::end(kAllowed), [&](const wchar_t* d) { return directive == d; });
}

// One running script: its lines, run in turn by the outer loop and by the modal
// dialogs its lines open, which take the lines that follow until they end.
class ScriptRun {
public:
    ScriptRun(const std::wstring& path, std::wstring& transcript, const std::wstring& text)
        : path_(path), transcript_(transcript), lines_(text), flushed_(H().history.size())
    {
        // The host calls this before it is destroyed, so pending history is flushed first; Detach
        // clears the hook before the run object goes away.
        H().beforeDestroy = [this] { Flush(); };
    }

    // Runs lines while `more` holds, until the script ends, fails or quits.
    void RunLines(const std::function<bool()>& more)
    {
        std::wstring line;
        // The stream is shared by every nesting level, so when a dialog's ContinueModal turns
        // false the outer loop resumes with the next unread line.
        while (!exit_ && more()) {
            if (!std::getline(lines_, line)) {
                // AtEnd is guarded, so running out of lines inside a dialog and again in the outer
                // loop takes only one picture.
                AtEnd();
                return;
            }
            // Blank and comment lines are counted too, so error messages cite the line as it
            // stands in the file.
            ++number_;
            // Drops the carriage return of CRLF files.
            if (!line.empty() && line.back() == L'\r') line.pop_back();
            Line(line);
        }
    }

    void RunInDialog(const CDialog& dialog)
    {
        CString title;
        dialog.GetWindowText(title);
        // The title stack lets Line refuse directives while a dialog is open and name the
        // innermost dialog in the message.
        dialogs_.push_back(title.GetString());
        // A line run here can open another modal dialog, which comes back through
        // RunScriptInDialog and nests one level deeper.
        RunLines([&] { return dialog.ContinueModal() != FALSE; });
        dialogs_.pop_back();
    }

    // Set once the script failed (1) or quit (0).
    std::optional<int> Exit() const { return exit_; }

    void Flush()
    {
        Host* h = Current();
        if (!h) return;
        // Each new history line is appended once with machine folders folded to placeholders, and
        // flushed_ moves past it.
        for (; flushed_ < h->history.size(); ++flushed_) transcript_ += FoldPlaceholders(h->history[flushed_]) + L"\n";
        CloseOpenLine();
    }

    // Done with the transcript: nothing flushes into it any more.
    void Detach()
    {
        if (Current()) H().beforeDestroy = nullptr;
    }

private:
    // The picture shows what the script left, its dialogs still open.
    void AtEnd()
    {
        if (atEnd_) return;
        atEnd_ = true;
        // A final picture is taken only if no unnamed @screenshot was taken before.
        if (!pictureTaken_) Picture(L"");
    }

    // The option's picture, or "<name>.png" beside it.
    void Picture(const std::wstring& name)
    {
        std::wstring path = H().options.screenshot;
        // Without the screenshot option, no picture is written and nothing fails.
        if (path.empty()) return;
        // A name replaces the file part of the option's path: option "out\a.png" with name "menu"
        // gives "out\menu.png"; with no separator, find_last_of gives npos, npos + 1 is 0, and the
        // result is "menu.png".
        if (!name.empty()) path = path.substr(0, path.find_last_of(L"\\/") + 1) + name + L".png";
        // Only an unnamed picture counts as the end picture.
        pictureTaken_ = pictureTaken_ || name.empty();
        hostctl::Pump();
        if (!hostctl::Screenshot(path)) Fail(L"无法写入截图 " + path);
    }

    void Fail(const std::wstring& message)
    {
        // History produced before the failure is written first, so the error follows it in the
        // transcript as "path:line: message".
        Flush();
        transcript_ += path_ + L":" + std::to_wstring(number_) + L": " + message + L"\n";
        Detach();
        // A set exit ends RunLines at every nesting level.
        exit_ = 1;
    }

    void Line(const std::wstring& line)
    {
        // Once the host has gone, every further line fails.
        if (!Current()) return Fail(L"主机已退出");
        if (!line.empty() && line[0] == L'#') return;
        const bool directive = !line.empty() && line[0] == L'@';
        auto [name, argument] = directive ? SplitWord(line.substr(1)) : std::pair<std::wstring, std::wstring>{};
        name = Lower(name);
        TimedSpan span(L"script " + line);
        // While a dialog is open, plain command lines and every directive outside AllowedInDialog
        // fail.
        if (!dialogs_.empty() && (!directive || !AllowedInDialog(name)))
            return Fail(L"对话框 " + dialogs_.back() + L" 仍打开：" + (directive ? L"@" + name : L"命令行") + L" 不可用");
        if (!directive) {
            // A plain line is typed with a line feed, as if entered at the command line.
            hostctl::Type(line + L"\n");
            hostctl::Pump();
            return;
        }
        // The raw argument is kept for messages; the expanded one has $SCRIPTDIR replaced first,
        // then the tree placeholders.
        Directive(name, argument, ExpandPlaceholders(WithScriptFolder(argument)));
    }

    // $SCRIPTDIR: the folder of this script, where a scenario keeps its fixtures.
    std::wstring WithScriptFolder(const std::wstring& argument) const
    {
        std::wstring folder = FolderPart(FullPath(path_));
        // Drops the last character of FolderPart's result, so $SCRIPTDIR carries no trailing
        // separator.
        if (!folder.empty()) folder.pop_back();
        return ReplaceAll(argument, L"$SCRIPTDIR", folder, false);
    }

    void Directive(const std::wstring& directive, const std::wstring& argument, const std::wstring& arg)
    {
        using namespace hostctl;
        if (directive == L"new") {
            NewDrawing();
        } else if (directive == L"open") {
            OpenDrawing(arg);
        } else if (directive == L"switch") {
            wchar_t* end = nullptr;
            long index = std::wcstol(arg.c_str(), &end, 10);
            // The end-pointer check rejects trailing text: "2" switches to drawing 2, "2x" fails.
            if (arg.empty() || *end || !SwitchDrawing(static_cast<int>(index))) return Fail(L"没有图形 " + argument);
        } else if (directive == L"close") {
            CloseDrawing();
        } else if (directive == L"load") {
            hostctl::LoadModule(arg);
        } else if (directive == L"unload") {
            hostctl::UnloadModule(arg);
        } else if (directive == L"clock") {
            wchar_t* end = nullptr;
            unsigned long ms = std::wcstoul(arg.c_str(), &end, 10);
            if (arg.empty() || *end) return Fail(L"时间无效 " + argument);
            // Moves the virtual clock, unlike @wait, which lets real time pass with the clock
            // standing still.
            AdvanceClock(static_cast<unsigned>(ms));
        } else if (directive == L"wait") {
            wchar_t* end = nullptr;
            unsigned long ms = std::wcstoul(arg.c_str(), &end, 10);
            if (arg.empty() || *end) return Fail(L"时间无效 " + argument);
            WaitPumping(ms);
        } else if (directive == L"print") {
            // Pending history is flushed before the section, so the transcript keeps the order in
            // which things happened.
            Flush();
            auto printed = PrintSection(arg);
            if (!printed) return Fail(L"未知的输出项 " + argument);
            transcript_ += FoldPlaceholders(*printed);
        } else if (directive == L"set") {
            auto [name, value] = SplitWord(arg);
            SetVariable(name, value);
        } else if (directive == L"env") {
            auto [name, value] = SplitWord(arg);
            SetEnvValue(name, value);
        } else if (directive == L"cancel") {
            // Character 3 is the one Visible prints as ^C.
            Type(std::wstring(1, L'\x03'));
            Pump();
        } else if (directive == L"type") {
            Type(arg);
            Pump();
        } else if (directive == L"copydata") {
            SendTypedInput(arg + L" ");
        } else if (directive == L"menu") {
            if (!PickMenu(argument)) return Fail(L"没有菜单项 " + argument);
            Pump();
        } else if (directive == L"button") {
            if (!PressButton(argument)) return Fail(L"没有可按的按钮 " + argument);
            Pump();
        } else if (directive == L"answer") {
            const std::optional<int> button = ButtonId(arg);
            if (!button) return Fail(L"没有这个按钮 " + argument);
            // The answer is given to the next message box.
            AnswerNextMessageBox(*button);
        } else if (directive == L"choose") {
            if (!ChoosePopupEntry(argument)) return Fail(L"没有菜单项 " + argument);
            Pump();
        } else if (directive == L"cell") {
            if (!EditCell(argument)) return Fail(L"无法编辑表格单元 " + argument);
            Pump();
        } else if (directive == L"click") {
            if (!ClickWindow(argument)) return Fail(L"无法点击 " + argument);
            Pump();
        } else if (directive == L"pick") {
            if (!PickListEntry(argument)) return Fail(L"无法选取列表项 " + argument);
            Pump();
        } else if (directive == L"drag") {
            if (!DragBar(argument)) return Fail(L"没有工具条 " + argument);
            Pump();
        } else if (directive == L"hotkey") {
            wchar_t* end = nullptr;
            long id = std::wcstol(arg.c_str(), &end, 10);
            if (arg.empty() || *end || !PressHotKey(static_cast<int>(id))) return Fail(L"没有热键 " + argument);
            Pump();
        } else if (directive == L"screenshot") {
            Picture(arg);
        } else if (directive == L"quit") {
            Stop();
            // An exit of 0 ends the loop; Run then returns 0 without another flush, and the
            // beforeDestroy hook is still set at that point.
            exit_ = 0;
        } else {
            Fail(L"未知指令 @" + directive);
        }
    }

    std::wstring path_;
    // A reference: the caller's transcript must outlive the run.
    std::wstring& transcript_;
    std::wistringstream lines_;
    int number_ = 0;
    size_t flushed_;
    std::vector<std::wstring> dialogs_;  // titles of the modal dialogs open, innermost last
    // Empty while the script runs; 1 after a failure, 0 after @quit.
    std::optional<int> exit_;
    bool atEnd_ = false, pictureTaken_ = false;
};

// The innermost running script; Run saves the outer one and restores it afterwards.
ScriptRun* g_running = nullptr;

}  // namespace

void RunScriptInDialog(const CDialog& dialog)
{
    // Without a running script, or once it has ended, the dialog is left to run without script
    // lines.
    if (g_running && !g_running->Exit()) g_running->RunInDialog(dialog);
}

}  // namespace zkhost

using namespace zkhost;

namespace hostctl {

namespace {

int Run(const std::wstring& path, std::wstring& transcript, bool quitAtEnd)
{
    // Returns 2 when the host is not running or the script cannot be read, 1 after a failure, and
    // 0 otherwise.
    if (!Current()) {
        transcript += path + L": 主机未运行\n";
        return 2;
    }
    auto text = ReadTextFile(path);
    if (!text) {
        transcript += path + L": 无法读取脚本\n";
        return 2;
    }
    ScriptRun run(path, transcript, *text);
    // The run is registered before its first line, so a modal dialog opened by any line can take
    // the following lines.
    ScriptRun* outer = std::exchange(g_running, &run);
    run.RunLines([] { return true; });
    g_running = outer;
    // A failure has already flushed and detached inside Fail.
    if (run.Exit()) return *run.Exit();
    run.Flush();
    if (quitAtEnd)
        Stop();  // the quit's own output joins the transcript through beforeDestroy
    else
        run.Detach();
    return 0;
}

}  // namespace

int RunScript(const std::wstring& path, std::wstring& transcript) { return Run(path, transcript, false); }

bool PressBarButton(const std::wstring& target) { return PressButton(target); }

bool DragBarTo(const std::wstring& target) { return DragBar(target); }

std::vector<BarInfo> VisibleBars()
{
    std::vector<BarInfo> bars;
    Host* h = Current();
    if (!h || !h->frame) return bars;
    for (CControlBar* bar : h->frame->ControlBars()) {
        // Only bars with a window and the visible style bit are listed.
        if (!bar->m_hWnd || !(::GetWindowLongW(bar->m_hWnd, GWL_STYLE) & WS_VISIBLE)) continue;
        BarInfo info;
        info.title = bar->Title();
        info.side = SideName(*bar);
        POINT at{};
        // A floating bar is placed by its floating frame in screen coordinates, or at 0,0 if it
        // has none; a docked bar's position is relative to the main frame's client area.
        if (bar->IsFloating()) {
            RECT rc{};
            if (CFrameWnd* floatFrame = bar->GetDockingFrame()) floatFrame->GetWindowRect(&rc);
            at = {rc.left, rc.top};
        } else {
            RECT rc;
            ::GetWindowRect(bar->m_hWnd, &rc);
            at = {rc.left, rc.top};
            ::ScreenToClient(h->frame->m_hWnd, &at);
        }
        info.x = at.x;
        info.y = at.y;
        const SIZE size = bar->Size();
        info.width = size.cx;
        info.height = size.cy;
        for (HWND button : BarButtons(*bar)) info.tooltips.push_back(TooltipOf(button));
        bars.push_back(info);
    }
    return bars;
}

GuiObjects CountGuiObjects()
{
    GuiObjects objects;
    // Counts each top-level window of the calling thread and, through EnumChildWindows, every
    // descendant window of each.
    EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND top, LPARAM param) -> BOOL {
            auto* count = reinterpret_cast<int*>(param);
            ++*count;
            EnumChildWindows(top, [](HWND, LPARAM p) -> BOOL { ++*reinterpret_cast<int*>(p); return TRUE; }, param);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&objects.windows));
    // USER and GDI counts cover the whole process, not only this thread's windows.
    objects.user = static_cast<int>(::GetGuiResources(::GetCurrentProcess(), GR_USEROBJECTS));
    objects.gdi = static_cast<int>(::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS));
    return objects;
}

int RunScriptAndQuit(const std::wstring& path, std::wstring& transcript) { return Run(path, transcript, true); }

std::vector<std::wstring> TimingBreakdown() { return TimingLines(); }

}  // namespace hostctl
