// The main frame: menu bar, MDI client, command-line window, the message filters and
// the typed-input copy-data message.
#include "host/internal.h"
#include "platform/host/hostmsg.h"

#include <algorithm>

namespace zkhost {

namespace {

constexpr wchar_t kFrameTitle[] = L"结构绘图主机";
constexpr wchar_t kCmdLineClass[] = L"ZkCommandLine";
// The command line is 120 pixels high and its bottom 22 form the prompt row; the history edit gets
// what is left.
constexpr int kCmdLineHeight = 120;
constexpr int kPromptHeight = 22;
// Only the last 200 history lines are written to the history edit.
constexpr size_t kShownHistory = 200;

// Menu ids run on from here across every item of PullDowns in table order, counting pull-downs
// left off the reduced bar as well. ItemOfId and RebuildMenuBar count the same way and must stay
// in step: the first pull-down's three items get 0xE100 to 0xE102, the second's one item 0xE103.
enum : UINT { ID_FIRST_ENTRY = 0xE100 };

// The host's own menu bar: captions, and the command each entry types.
struct MenuItemDef {
    const wchar_t* caption;
    // Commands starting with '@' are acted on by the frame; any other command is sent as text to
    // the active drawing.
    const wchar_t* command;
};
struct PullDownDef {
    const wchar_t* caption;
    bool withoutDrawing;  // also on the reduced bar shown while no drawing is open
    std::vector<MenuItemDef> items;
};

// A function-local static, so pointers into it, such as those from ItemOfId, stay valid for the
// life of the process.
const std::vector<PullDownDef>& PullDowns()
{
    static const std::vector<PullDownDef> table = {
        {L"文件(&F)", true, {{L"新建(&N)", L"@new"}, {L"关闭(&C)", L"@close"}, {L"退出(&X)", L"@quit"}}},
        {L"编辑(&E)", false, {{L"放弃(&U)", L"_u "}}},
        {L"视图(&V)", true, {{L"重画(&R)", L"_redraw "}}},
        {L"插入(&I)", false, {{L"块(&B)", L"_insert "}}},
        {L"格式(&O)", false, {{L"标注样式(&D)", L"_dimstyle "}}},
        {L"工具(&T)", false, {{L"加载应用程序(&L)", L"_arx "}}},
        {L"绘图(&D)", false, {{L"直线(&L)", L"_line "}}},
        {L"标注(&N)", false, {{L"线性(&L)", L"_dimlinear "}}},
        {L"修改(&M)", false, {{L"阵列(&A)", L"_array "}}},
        {L"窗口(&W)", true, {{L"层叠(&C)", L"@cascade"}}},
        {L"帮助(&H)", true, {{L"关于(&A)", L"_about "}}},
    };
    return table;
}

// Returns null for ids outside the table, which lets such WM_COMMANDs go on to MFC.
const MenuItemDef* ItemOfId(UINT id)
{
    UINT next = ID_FIRST_ENTRY;
    for (const auto& pull : PullDowns()) {
        for (const auto& item : pull.items) {
            if (next++ == id) return &item;
        }
    }
    return nullptr;
}


// On WM_SIZE the history edit fills the top and the prompt takes the bottom row. At cy = 120 the
// history gets 98 pixels and the prompt starts at 98; below 22 the history gets no height and the
// prompt starts at 0.
LRESULT CALLBACK CmdLineProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l)
{
    if (msg == WM_SIZE) {
        Host* h = Current();
        if (h && h->historyEdit && h->promptEdit) {
            int cx = LOWORD(l), cy = HIWORD(l);
            ::MoveWindow(h->historyEdit, 0, 0, cx, std::max(0, cy - kPromptHeight), TRUE);
            ::MoveWindow(h->promptEdit, 0, std::max(0, cy - kPromptHeight), cx, kPromptHeight, TRUE);
        }
        return 0;
    }
    return ::DefWindowProcW(hwnd, msg, w, l);
}

// The edit control's own procedure, saved when CreateMainWindows subclasses the prompt; every
// message other than WM_CHAR goes on to it.
WNDPROC g_promptEditProc = nullptr;

// Keys typed into the prompt field go to the host's input, not into the field.
LRESULT CALLBACK PromptEditProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l)
{
    // WM_CHAR is swallowed, so the prompt's text only ever comes from RefreshCommandLineWindow.
    if (msg == WM_CHAR) {
        Host* h = Current();
        if (h) {
            wchar_t c = static_cast<wchar_t>(w);
            // Backspace (8) removes the last pending character of the active drawing; Escape (27)
            // is typed as character 3, and Enter's '\r' as '\n'.
            if (c == 8) {
                if (h->activeDoc && !h->activeDoc->pending.empty()) h->activeDoc->pending.pop_back();
                MarkCommandLineDirty();
            } else if (c == 27) {
                TypeText(std::wstring(1, 3), true);
            } else {
                TypeText(std::wstring(1, c == L'\r' ? L'\n' : c), true);
            }
            // Refreshed now, rather than at the next idle pass, so the keystroke shows at once.
            RefreshCommandLineWindow();
        }
        return 0;
    }
    return ::CallWindowProcW(g_promptEditProc, hwnd, msg, w, l);
}

}  // namespace

class HostFrame : public CMDIFrameWnd {
public:
    void RecalcLayout(BOOL notify) override
    {
        TimedSpan pass(L"layout", false);
        CMDIFrameWnd::RecalcLayout(notify);
    }

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        switch (msg) {
        case WM_COPYDATA:
            // Only copy-data tagged kCopyDataTypedInput is handled and answered TRUE; any other
            // tag is answered FALSE without reaching MFC.
            if (auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam); cds && cds->dwData == kCopyDataTypedInput) {
                HandleTypedInputCopyData(cds);
                return TRUE;
            }
            return FALSE;
        case WM_COMMAND:
            // lParam 0 marks a menu or accelerator command rather than a control notification; ids
            // the table does not know fall through to MFC.
            if (lParam == 0) {
                if (const MenuItemDef* item = ItemOfId(LOWORD(wParam))) {
                    OnMenuItem(*item);
                    return 0;
                }
            }
            break;
        // Closing the main window only ends the message loop; tearing the windows down is left to
        // DestroyMainWindows.
        case WM_CLOSE:
            ::PostQuitMessage(0);
            return 0;
        default:
            break;
        }
        return CMDIFrameWnd::WindowProc(msg, wParam, lParam);
    }

protected:
    BOOL HasCommandHandler(UINT id) const override { return ItemOfId(id) != nullptr; }

    // The command line below the drawings takes part in the layout once it exists.
    std::vector<LONG_PTR> LayoutInputs() const override
    {
        std::vector<LONG_PTR> inputs = CMDIFrameWnd::LayoutInputs();
        Host* h = Current();
        inputs.push_back(reinterpret_cast<LONG_PTR>(h ? h->cmdWindow : nullptr));
        return inputs;
    }

    // The command line takes a strip of up to 120 pixels at the bottom and the MDI client gets the
    // rest. For rc.bottom = 700 the strip starts at 580; a client shorter than 120 pixels goes
    // wholly to the command line, leaving the drawings no height.
    void LayoutClient(const RECT& rc) override
    {
        RECT rest = rc;
        Host* h = Current();
        if (h && h->cmdWindow) {
            int height = std::min<LONG>(kCmdLineHeight, rc.bottom - rc.top);
            rest.bottom = rc.bottom - height;
            ::SetWindowPos(h->cmdWindow, nullptr, rc.left, rest.bottom, rc.right - rc.left, height,
                           SWP_NOZORDER | SWP_NOACTIVATE);
        }
        CMDIFrameWnd::LayoutClient(rest);
    }

private:
    // With no active drawing, a command that is not an '@' entry is dropped.
    void OnMenuItem(const MenuItemDef& item)
    {
        std::wstring command = item.command;
        if (command == L"@new") hostctl::NewDrawing();
        else if (command == L"@close") hostctl::CloseDrawing();
        else if (command == L"@quit") ::PostQuitMessage(0);
        else if (command == L"@cascade") ::SendMessageW(m_hWndMDIClient, WM_MDICASCADE, 0, 0);
        else if (Host* h = Current(); h && h->activeDoc) {
            DocManager()->sendStringToExecute(h->activeDoc, command.c_str());
        }
    }
};

void HandleTypedInputCopyData(const COPYDATASTRUCT* cds)
{
    // The text must be whole UTF-16 units and end inside the declared size.
    if (!cds->lpData || cds->cbData < sizeof(wchar_t) || cds->cbData % sizeof(wchar_t) != 0) return;
    const auto* text = static_cast<const wchar_t*>(cds->lpData);
    const size_t units = cds->cbData / sizeof(wchar_t);
    // A NUL must lie inside the buffer, and anything after the first one is ignored: cbData 8
    // holding "ab\0x" gives "ab".
    const wchar_t* nul = std::find(text, text + units, L'\0');
    if (nul == text + units) return;
    std::wstring input(text, nul);
    H().typed.push_back(input);
    TypeText(input, true);
}

// Creates the frame, its MDI client, the command-line window with its history and prompt edits,
// the subclassed prompt and the menu bar, in that order. It returns false at the first failure and
// leaves whatever already exists for DestroyMainWindows.
bool CreateMainWindows()
{
    Host& h = H();
    h.frame = std::make_unique<HostFrame>();
    // A window of 1024 by 768 pixels at 40, 40.
    RECT rc{40, 40, 1064, 808};
    DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    if (!h.frame->CreateEx(0, nullptr, kFrameTitle, style, rc, nullptr, 0)) return false;
    h.frame->EnableDocking(CBRS_ALIGN_ANY);
    if (!h.frame->CreateClient()) return false;

    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = &CmdLineProc;
        wc.hInstance = ModuleOfAddress(reinterpret_cast<const void*>(&CmdLineProc));
        // System-colour brushes are given as the colour index plus one.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = kCmdLineClass;
        return ::RegisterClassExW(&wc) != 0;
    }();
    if (!registered) return false;
    HINSTANCE inst = ModuleOfAddress(reinterpret_cast<const void*>(&CmdLineProc));
    h.cmdWindow = ::CreateWindowExW(0, kCmdLineClass, L"命令行", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 100,
                                    kCmdLineHeight, h.frame->m_hWnd, nullptr, inst, nullptr);
    h.historyEdit = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                                      WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
                                      0, 0, 100, 90, h.cmdWindow, nullptr, inst, nullptr);
    h.promptEdit = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"命令:", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 90,
                                     100, kPromptHeight, h.cmdWindow, nullptr, inst, nullptr);
    if (!h.cmdWindow || !h.historyEdit || !h.promptEdit) return false;
    g_promptEditProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(h.promptEdit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PromptEditProc)));
    // No drawing is open yet, so this builds the reduced bar.
    RebuildMenuBar();
    h.frame->RecalcLayout();
    // A hidden frame also means RefreshCommandLineWindow writes no text.
    if (h.options.showWindow) {
        ::ShowWindow(h.frame->m_hWnd, SW_SHOW);
        ::UpdateWindow(h.frame->m_hWnd);
    }
    return true;
}

void DestroyMainWindows()
{
    Host& h = H();
    if (h.frame && h.frame->m_hWnd) {
        ::SetMenu(h.frame->m_hWnd, nullptr);
        h.frame->DestroyWindow();
    }
    if (h.menuBar) ::DestroyMenu(h.menuBar);
    h.menuBar = nullptr;
    h.ownPopups.clear();
    h.cmdWindow = h.historyEdit = h.promptEdit = nullptr;
    h.frame.reset();
}

void RebuildMenuBar()
{
    Host& h = H();
    if (!h.frame || !h.frame->m_hWnd) return;
    // The full bar needs at least one open drawing.
    const bool full = !h.docs.empty();
    HMENU bar = ::CreateMenu();
    std::vector<HMENU> own;
    UINT id = ID_FIRST_ENTRY;
    for (const auto& pull : PullDowns()) {
        if (!full && !pull.withoutDrawing) {
            // Skipped pull-downs still use up their ids, so the ids match ItemOfId.
            id += static_cast<UINT>(pull.items.size());
            continue;
        }
        HMENU popup = ::CreatePopupMenu();
        for (const auto& item : pull.items) ::AppendMenuW(popup, MF_STRING, id++, item.caption);
        ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), pull.caption);
        own.push_back(popup);
    }
    HMENU old = h.menuBar;
    if (old) {
        // Entries a module put in are the module's: take them out, never destroy them.
        for (int pos = ::GetMenuItemCount(old) - 1; pos >= 0; --pos) {
            HMENU sub = ::GetSubMenu(old, pos);
            if (std::find(h.ownPopups.begin(), h.ownPopups.end(), sub) == h.ownPopups.end()) {
                ::RemoveMenu(old, static_cast<UINT>(pos), MF_BYPOSITION);
            }
        }
    }
    ::SetMenu(h.frame->m_hWnd, bar);
    h.menuBar = bar;
    h.ownPopups = own;
    // DestroyMenu also destroys submenus, so the module popups are removed first and only the
    // host's own popups are freed.
    if (old) ::DestroyMenu(old);
    ::DrawMenuBar(h.frame->m_hWnd);
}

// Reads the live bar, module entries included; each caption is cut to 255 characters.
std::vector<std::wstring> MenuCaptions()
{
    std::vector<std::wstring> captions;
    Host* h = Current();
    if (!h || !h->frame || !h->frame->m_hWnd) return captions;
    HMENU bar = ::GetMenu(h->frame->m_hWnd);
    if (!bar) return captions;
    int count = ::GetMenuItemCount(bar);
    for (int pos = 0; pos < count; ++pos) {
        wchar_t text[256] = {};
        ::GetMenuStringW(bar, static_cast<UINT>(pos), text, 256, MF_BYPOSITION);
        captions.emplace_back(text);
    }
    return captions;
}

void MarkCommandLineDirty()
{
    if (Host* h = Current()) h->cmdDirty = true;
}

void RefreshCommandLineWindow()
{
    Host* h = Current();
    if (!h || !h->cmdDirty || !h->historyEdit) return;
    // The flag is cleared even when the window is hidden, so the same change is not handled again.
    h->cmdDirty = false;
    if (!h->options.showWindow) return;  // nobody looks at a hidden command line
    std::wstring text;
    size_t first = h->history.size() > kShownHistory ? h->history.size() - kShownHistory : 0;
    for (size_t i = first; i < h->history.size(); ++i) {
        if (i > first) text += L"\r\n";
        text += h->history[i];
    }
    ::SetWindowTextW(h->historyEdit, text.c_str());
    ::SendMessageW(h->historyEdit, EM_SETSEL, text.size(), text.size());
    ::SendMessageW(h->historyEdit, EM_SCROLLCARET, 0, 0);
    // The prompt is the drawing's current prompt, a space and the text typed so far; with no
    // drawing it is the plain prompt.
    std::wstring prompt = h->activeDoc ? CurrentPrompt(*h->activeDoc) + L" " + h->activeDoc->pending : L"命令:";
    ::SetWindowTextW(h->promptEdit, prompt.c_str());
    ::SendMessageW(h->promptEdit, EM_SETSEL, prompt.size(), prompt.size());
}

// Returns false when a filter consumed the message, true when the host handled or dispatched it.
bool DispatchOne(MSG& msg, HWND modalDialog)
{
    Host* h = Current();
    if (h) {
        std::vector<AcedFilterWinMsgFn> filters = h->filters;  // a filter may remove itself
        for (AcedFilterWinMsgFn filter : filters) {
            // A filter removed by an earlier filter in this same pass is skipped.
            if (std::find(H().filters.begin(), H().filters.end(), filter) == H().filters.end()) continue;
            bool consumed = false;
            {
                BusyScope busy;
                Guarded(L"filter", [&] { consumed = filter(&msg); });
            }
            if (consumed) return false;
        }
    }
    // A negative GetKeyState means Ctrl is held down.
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB && ::GetKeyState(VK_CONTROL) < 0) {
        ActivateNextDocument();  // as the host's Ctrl+Tab accelerator does
        return true;
    }
    // Lets a modal dialog handle its own keyboard navigation.
    if (modalDialog && ::IsDialogMessageW(modalDialog, &msg)) return true;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
    return true;
}

BOOL WaitForMessage(MSG& msg)
{
    // Runs idle passes while the queue is empty and the last pass did work; a pass that did
    // nothing ends idling and GetMessage blocks. Current() is checked again on each pass, since
    // idle work may end the host.
    for (bool didWork = true; Current() && didWork && !::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);) {
        didWork = false;
        IdleWork(didWork);
    }
    return ::GetMessageW(&msg, nullptr, 0, 0);
}

// didWork is only ever set to true here; the caller resets it before each pass. Draining input and
// freeing deferred objects wait until busy is 0.
void IdleWork(bool& didWork)
{
    Host* h = Current();
    if (!h) return;
    if (h->frame && h->frame->IsLayoutPending()) {
        h->frame->OnIdleUpdate();
        didWork = true;
    }
    AfxOnIdle();
    if (h->busy == 0 && h->activeDoc && !h->activeDoc->input.empty()) {
        Drain();
        didWork = true;
    }
    if (h->busy == 0 && !h->pendingFree.empty()) {
        FlushPendingFree();
        didWork = true;
    }
    RefreshCommandLineWindow();
}

}  // namespace zkhost

using namespace zkhost;

CMDIFrameWnd* acedGetAcadFrame()
{
    Host* h = Current();
    return h ? h->frame.get() : nullptr;
}

HWND adsw_acadMainWnd()
{
    Host* h = Current();
    return h && h->frame ? h->frame->m_hWnd : nullptr;
}

bool acedRegisterFilterWinMsg(AcedFilterWinMsgFn pfn)
{
    Host* h = Current();
    // Every registration is refused when options.refuseFilters is set, and a function already
    // registered is refused as a duplicate.
    if (!h || !pfn || h->options.refuseFilters) return false;
    if (std::find(h->filters.begin(), h->filters.end(), pfn) != h->filters.end()) return false;
    h->filters.push_back(pfn);
    return true;
}

bool acedRemoveFilterWinMsg(AcedFilterWinMsgFn pfn)
{
    Host* h = Current();
    if (!h) return false;
    auto it = std::find(h->filters.begin(), h->filters.end(), pfn);
    if (it == h->filters.end()) return false;
    // Removal during DispatchOne is allowed, because that loop works on a copy of the list.
    h->filters.erase(it);
    return true;
}
