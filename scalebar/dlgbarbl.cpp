/*
 * The bar docked at the bottom of the host frame, holding a feed button, two style lists, buttons
 * for the style managers, a drawing switcher and three input-mode buttons around two tables that
 * share one CBiLiData record. Initialise must run after Create: it subclasses the buttons, binds
 * both tables to m_data, sets mode 1, fills the style lists, builds the feed text and registers
 * two hot keys. Every table edit, mode change or scale change ends in BuildCmdText, which renews
 * m_strCmdText and the feed button's caption, and FeedCmdLine types that text into the drawing.
 * CreateBLBar and DestroyBLBar own the bar and its handler through two globals.
 */
#include "scalebar/dlgbarbl.h"

#include "core/boundary.h"
#include "core/helpers.h"
#include "core/modulestate.h"
#include "core/resources.h"
#include "core/senders.h"
#include "core/settings.h"
#include "platform/host/arxhost.h"
#include "platform/host/seam.h"
#include "scalebar/feedtext.h"
#include "scalebar/stylename.h"
#include "toolbars/tbhandler.h"
#include "tools/help.h"

#include <iterator>
#include <memory>
#include <utility>

namespace {

constexpr wchar_t kBarTitle[] = L"澄岭比例设置";
constexpr int kHotKeyFeed = 5393;     // Ctrl+Shift+Z
constexpr int kHotKeyFeedF11 = 5394;  // Ctrl+Shift+F11
constexpr UINT kVkZ = 0x5A;
constexpr UINT kVkF11 = 0x7A;
constexpr UINT kMsgTableQuery = 0x1601;  // answered with 0, nothing else
constexpr int kTableStyle = kEasyStyleBorder | kEasyStyleScroll;
// Amount by which each button's pointer-inside background is offset from its normal colour.
constexpr short kHoverLighter = 30;
constexpr int kScaleBarId = IDD_SCALEBAR;
// ApplyStyle appends the style name and a newline, so the style "A" gives "-dimstyle\nr\nA\n".
constexpr wchar_t kDimStyleCommand[] = L"-dimstyle\nr\n";
constexpr wchar_t kTextStyleCommand[] = L"textstyle\n";

// A member pointer to the button lets one loop in Initialise set up all five buttons; flat false
// makes the button raised.
struct ButtonRow {
    COMMCONTROL::CButtonST CDlgBarBL::*button;
    UINT control;
    int icon;  // 0: the button shows its caption
    bool flat;
    const wchar_t* tooltip;
};

// Passed to SetIcon as (iconIn, iconOut), so each mode button shows a different icon while the
// pointer is over it.
struct ModeRow {
    UINT control;
    int iconIn;
    int iconOut;
    const wchar_t* tooltip;
};
// By mode: 0 length, 1 offset pair, 2 length and angle.
constexpr ModeRow kModeButtons[] = {
    {IDC_BL_MODE_LENGTH, IDI_BL_LENGTH_IN, IDI_BL_LENGTH_OUT, L"切换到“长度换算”状态"},
    {IDC_BL_MODE_OFFSET, IDI_BL_OFFSET_IN, IDI_BL_OFFSET_OUT, L"切换到“@ΔxΔy换算”状态"},
    {IDC_BL_MODE_POLAR, IDI_BL_POLAR_IN, IDI_BL_POLAR_OUT, L"切换到“@L<θ换算”状态"},
};

// Only the bar's own WS_VISIBLE bit counts here; whether its parents are visible does not.
bool IsShown(const CDlgBarBL& bar)
{
    return (::GetWindowLongW(bar.m_hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

// Lays the frame out again only when the bar's visibility changes.
void ShowBar(CDlgBarBL& bar, bool show)
{
    CMDIFrameWnd* frame = acedGetAcadFrame();
    // Returns without a frame, without a window, or when the bar is already in the wanted state,
    // so the frame is laid out only on a real change.
    if (!frame || !bar.m_hWnd || IsShown(bar) == show)
        return;
    frame->ShowControlBar(&bar, show ? TRUE : FALSE, FALSE);
    frame->RecalcLayout();
}

// Names go in the vector's order, so a list index is also an index into styles, which ApplyStyle
// relies on; current becomes the selection.
void FillList(HWND list, const std::vector<CAcadStyle>& styles, int current)
{
    ::SendMessageW(list, CB_RESETCONTENT, 0, 0);
    for (const CAcadStyle& style : styles)
        ::SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(style.strName.c_str()));
    ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(current), 0);
}

// The chosen style goes to the drawing as a command string (after cancelling what runs);
// a name the command line would not take as one answer goes nowhere, and the line says
// so. True when the command went.
bool ApplyStyle(HWND list, const std::vector<CAcadStyle>& styles, const wchar_t* command, StyleKind kind)
{
    const LRESULT chosen = ::SendMessageW(list, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL gives a negative value when nothing is chosen; the size check also catches a
    // list out of step with the vector.
    if (chosen < 0 || static_cast<size_t>(chosen) >= styles.size())
        return false;
    const std::wstring& name = styles[static_cast<size_t>(chosen)].strName;
    if (!IsPlainCommandAnswer(name)) {
        acutPrintf(L"%ls", StyleRefusalLine(kind, name).c_str());
        return false;
    }
    // For the text style "Standard" this sends "textstyle\nStandard\n".
    SendCommandString((command + name + L"\n").c_str());
    return true;
}

// The style managers are typed, as the user would, into the drawing that has the view.
void TypeIntoDrawing(const wchar_t* text)
{
    // Without a drawing view nothing is typed.
    if (acedGetAcadDwgView())
        SendTypedInput(text);
}

void PressKey(INPUT& input, WORD vk, bool up)
{
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
}

}  // namespace

// Both hot keys were registered against m_hWnd in Initialise, so they can only be unregistered
// while that window exists.
CDlgBarBL::~CDlgBarBL()
{
    if (m_hWnd) {
        HostUnregisterHotKey(m_hWnd, kHotKeyFeed);
        HostUnregisterHotKey(m_hWnd, kHotKeyFeedF11);
    }
}

LRESULT CDlgBarBL::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Every message runs inside RunGuarded under the bar's name.
    return RunGuarded(L"CDlgBarBL", [&]() -> LRESULT {
        switch (msg) {
        case kMsgTableChanged:
            return OnTableChanged(wParam, lParam);
        case kMsgTableQuery:
            return 0;
        case WM_HOTKEY:
            // Either hot-key id feeds the command line; any other hot key is swallowed with 0.
            if (wParam == kHotKeyFeed || wParam == kHotKeyFeedF11)
                FeedCmdLine();
            return 0;
        default:
            break;
        }
        return CDialogBar::WindowProc(msg, wParam, lParam);
    });
}

BOOL CDlgBarBL::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The bar's own buttons: feed to next drawing, the online button and the three mode buttons.
    const bool button = (nID >= IDC_BL_FEED && nID <= IDC_BL_NEXT_DRAWING) || nID == IDC_BL_ONLINE ||
                        (nID >= IDC_BL_MODE_LENGTH && nID <= IDC_BL_MODE_POLAR);
    // The framework's update request for these buttons carries no handler info; answering it here
    // keeps them enabled instead of leaving them to the default routing.
    if (nCode == CN_UPDATE_COMMAND_UI && !pHandlerInfo && button) {
        OnUpdateButton(static_cast<CCmdUI*>(pExtra));
        return TRUE;
    }
    return CDialogBar::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CDlgBarBL::OnUpdateButton(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}

void CDlgBarBL::Initialise()
{
    const ButtonRow buttons[] = {
        {&CDlgBarBL::m_btnFeed, IDC_BL_FEED, 0, true,
         L"点此按钮自动输入到AutoCAD命令行\n按组合键【Ctrl+Shift+Z】也可执行此命令"},
        {&CDlgBarBL::m_btnDimStyle, IDC_BL_DIMSTYLE_MANAGER, IDI_BL_DIMSTYLE_MANAGER, true, L"尺寸样式管理器"},
        {&CDlgBarBL::m_btnTextStyle, IDC_BL_TEXTSTYLE_MANAGER, IDI_BL_TEXTSTYLE_MANAGER, true, L"文字样式管理器"},
        {&CDlgBarBL::m_btnNextDrawing, IDC_BL_NEXT_DRAWING, IDI_BL_NEXT_DRAWING, false, L"图形窗口切换"},
        {&CDlgBarBL::m_btnOnline, IDC_BL_ONLINE, IDI_BL_ONLINE, true, L"澄岭结构工具箱乐园"},
    };
    for (const ButtonRow& row : buttons) {
        COMMCONTROL::CButtonST& button = this->*row.button;
        button.SubclassDlgItem(row.control, this);
        button.SetBtnCursor(IDC_BUTTON_CURSOR, TRUE);
        button.OffsetColor(COMMCONTROL::CButtonST::BTNST_COLOR_BK_IN, kHoverLighter, TRUE);
        if (row.icon)
            button.SetIcon(row.icon);
        if (!row.flat)
            button.SetFlat(FALSE, TRUE);
        button.SetTooltipText(row.tooltip, TRUE);
    }

    // Both tables point at the one m_data; each pointer is set before its table is created.
    m_tabBiLi.m_pData = &m_data;
    CreateEasyTable(this, &m_tabBiLi, IDC_BL_SCALE_TABLE, kTableStyle);
    m_tabDxDy.m_pData = &m_data;
    CreateEasyTable(this, &m_tabDxDy, IDC_BL_INPUT_TABLE, kTableStyle);
    // kFromBar makes OnTableChanged redraw the input table as well as build the feed text.
    SendMessage(kMsgTableChanged, kFromBar, 0);

    for (size_t mode = 0; mode < std::size(kModeButtons); ++mode) {
        COMMCONTROL::CButtonST& button = m_btnModes[mode];
        button.SubclassDlgItem(kModeButtons[mode].control, this);
        button.OffsetColor(COMMCONTROL::CButtonST::BTNST_COLOR_BK_IN, kHoverLighter, TRUE);
        button.SetIcon(kModeButtons[mode].iconIn, kModeButtons[mode].iconOut);
        button.SetTooltipText(kModeButtons[mode].tooltip, TRUE);
    }
    // Checks the offset button, refreshes the tables and gives focus back to the drawing view.
    SetInputMode(1);
    FillDimStyleList();
    FillTextStyleList();
    BuildCmdText();

    // Taken by another program: the feed button still works.
    HostRegisterHotKey(m_hWnd, kHotKeyFeed, MOD_CONTROL | MOD_SHIFT, kVkZ);
    HostRegisterHotKey(m_hWnd, kHotKeyFeedF11, MOD_CONTROL | MOD_SHIFT, kVkF11);

    // The bar stays hidden only when CurScrMenuType is 1.
    ShowBar(*this, ReadIniInt(IniKey::CurScrMenuType) != 1);
}

BOOL CDlgBarBL::OnCommand(WPARAM wParam, LPARAM)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    switch (id) {
    case IDC_BL_FEED: FeedCmdLine(); return true;
    // The trailing blank ends the typed command, so the host runs it at once.
    case IDC_BL_DIMSTYLE_MANAGER: TypeIntoDrawing(L"_DDIM "); return true;
    case IDC_BL_TEXTSTYLE_MANAGER: TypeIntoDrawing(L"STYLE "); return true;
    case IDC_BL_NEXT_DRAWING: SwitchToNextDrawing(); return true;
    case IDC_BL_ONLINE: HostShellOpen(m_hWnd, kOnlineManualUrl, nullptr, nullptr, SW_SHOWNORMAL); return true;
    case IDC_BL_MODE_LENGTH: SetInputMode(0); return true;
    case IDC_BL_MODE_OFFSET: SetInputMode(1); return true;
    case IDC_BL_MODE_POLAR: SetInputMode(2); return true;
    // Selecting a style applies it; focusing the list first refills it from the drawing.
    case IDC_BL_DIMSTYLES:
        if (code == CBN_SELCHANGE)
            ApplyDimStyle();
        else if (code == CBN_SETFOCUS)
            FillDimStyleList();  // the styles of the drawing current now
        return true;
    case IDC_BL_TEXTSTYLES:
        if (code == CBN_SELCHANGE)
            ApplyTextStyle();
        else if (code == CBN_SETFOCUS)
            FillTextStyleList();
        return true;
    default:
        // Ids not handled here report false.
        return false;
    }
}

void CDlgBarBL::BuildCmdText()
{
    FeedText feed = ::BuildCmdText(m_data);
    m_strCmdText = std::move(feed.text);
    // The caption is set only once the feed button has a window.
    if (m_btnFeed.m_hWnd)
        m_btnFeed.SetWindowText(feed.caption.c_str());
}

void CDlgBarBL::FeedCmdLine()
{
    // Nothing is fed without a drawing view or with no text built.
    if (!acedGetAcadDwgView() || m_strCmdText.empty())
        return;
    wchar_t names[256] = {};
    // Any result other than 5100 leaves the names empty, so TextForCommandLine sees no running
    // command.
    if (GetVarString(L"CMDNAMES", names, std::size(names)) != 5100)
        names[0] = L'\0';
    SendTypedInput(TextForCommandLine(m_strCmdText, names).c_str());
}

void CDlgBarBL::SetInputMode(int mode)
{
    // The button whose index equals mode is checked and the others cleared.
    for (int m = 0; m < static_cast<int>(std::size(m_btnModes)); ++m)
        m_btnModes[m].SetCheck(m == mode ? 1 : 0, TRUE);
    m_data.nInputMode = mode;
    OnTableChanged(kFromBar, 0);
    // Focus goes back to the drawing so the next keys reach the host, not the bar.
    if (CWnd* view = acedGetAcadDwgView())
        ::SetFocus(view->m_hWnd);
}

LRESULT CDlgBarBL::OnTableChanged(WPARAM wParam, LPARAM)
{
    // Only a change made by the bar itself redraws the input table; either way the feed text is
    // rebuilt.
    if (wParam == kFromBar)
        m_tabDxDy.UpdateTable();
    BuildCmdText();
    return 0;
}

void CDlgBarBL::FillDimStyleList()
{
    // GetDimStyles fills the vector and returns the current style's index, used as the list
    // selection.
    const int current = GetDimStyles(m_arrDimStyles);
    FillList(::GetDlgItem(m_hWnd, IDC_BL_DIMSTYLES), m_arrDimStyles, current);
}

void CDlgBarBL::FillTextStyleList()
{
    const int current = GetTextStyles(m_arrTextStyles);
    FillList(::GetDlgItem(m_hWnd, IDC_BL_TEXTSTYLES), m_arrTextStyles, current);
}

// A style not applied leaves the list showing the current one again.
void CDlgBarBL::ApplyDimStyle()
{
    // A style that is not applied makes the list show the drawing's current style again.
    if (!ApplyStyle(::GetDlgItem(m_hWnd, IDC_BL_DIMSTYLES), m_arrDimStyles, kDimStyleCommand, StyleKind::Dimension))
        FillDimStyleList();
}

void CDlgBarBL::ApplyTextStyle()
{
    if (!ApplyStyle(::GetDlgItem(m_hWnd, IDC_BL_TEXTSTYLES), m_arrTextStyles, kTextStyleCommand, StyleKind::Text))
        FillTextStyleList();
}

// Sets the current denominator N; with nBaseBiLi 100 and n 200 a typed 800 becomes 400 in the feed
// text.
void CDlgBarBL::SetScale(int n)
{
    m_data.nCurBiLi = n;
    m_tabBiLi.UpdateTable();
    BuildCmdText();
}

// The host activates its next drawing window on Ctrl+Tab, as a user would press it.
void CDlgBarBL::SwitchToNextDrawing()
{
    if (CMDIFrameWnd* frame = acedGetAcadFrame(); frame && frame->m_hWnd) {
        ::SetForegroundWindow(frame->m_hWnd);  // the keys go to the active window's thread
        ::SetFocus(frame->m_hWnd);
    }
    // Ctrl down, Tab down, Tab up, Ctrl up, sent as one batch so nothing comes between them.
    INPUT keys[4] = {};
    PressKey(keys[0], VK_CONTROL, false);
    PressKey(keys[1], VK_TAB, false);
    PressKey(keys[2], VK_TAB, true);
    PressKey(keys[3], VK_CONTROL, true);
    ::SendInput(static_cast<UINT>(std::size(keys)), keys, sizeof(INPUT));
}

void CreateBLBar()
{
    CMDIFrameWnd* frame = acedGetAcadFrame();
    // Does nothing when the bar already exists or the frame has no window.
    if (g_pDlgBarBL || !frame || !frame->m_hWnd)
        return;
    // Resources are looked up in this module while the scope lasts, so IDD_SCALEBAR and the icons
    // are found.
    ModuleResourceScope resources;
    auto bar = std::make_unique<CDlgBarBL>();
    // On failure the unique_ptr deletes the bar object.
    if (!bar->Create(frame, IDD_SCALEBAR, CBRS_BOTTOM | CBRS_TOOLTIPS | CBRS_FLYBY, kScaleBarId))
        return;
    bar->Initialise();
    bar->SetWindowText(kBarTitle);
    bar->EnableDocking(CBRS_ALIGN_TOP);

    std::unique_ptr<CTBHandler> handler = CreateTBHandler(frame);
    if (!handler) {
        bar->SendMessage(WM_CLOSE);
        return;  // the bar goes with its object
    }
    bar->SetOwner(handler.get());
    frame->EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    g_pDlgBarBLHandler = handler.release();
    // The globals own both objects from here until DestroyBLBar deletes them.
    g_pDlgBarBL = bar.release();  // until unload
}

void DestroyBLBar()
{
    if (g_pDlgBarBL) {
        // The global is cleared before WM_CLOSE, so calls made while closing find no bar; the
        // object is deleted when the scope ends.
        std::unique_ptr<CDlgBarBL> bar(std::exchange(g_pDlgBarBL, nullptr));
        bar->SendMessage(WM_CLOSE);
    }
    if (g_pDlgBarBLHandler) {
        std::unique_ptr<CTBHandler> handler(std::exchange(g_pDlgBarBLHandler, nullptr));
        handler->SendMessage(WM_CLOSE);
    }
}

CControlBar* ScaleBarControlBar()
{
    return g_pDlgBarBL;
}

void RefreshStyleLists()
{
    // Without a bar there are no lists to refill.
    if (!g_pDlgBarBL)
        return;
    g_pDlgBarBL->FillDimStyleList();
    g_pDlgBarBL->FillTextStyleList();
}

void ShowBLBar()
{
    if (g_pDlgBarBL)
        ShowBar(*g_pDlgBarBL, true);
}

void HideBLBar()
{
    if (g_pDlgBarBL)
        ShowBar(*g_pDlgBarBL, false);
}

// Exported with C linkage; a call with no bar does nothing, and RunGuarded wraps the update.
extern "C" __declspec(dllexport) void SetCurBiLi(int n)
{
    RunGuarded(L"SetCurBiLi", [n] {
        if (g_pDlgBarBL)
            g_pDlgBarBL->SetScale(n);
    });
}
