#include "menus/menudlgbar.h"

#include "core/boundary.h"
#include "core/modulestate.h"
#include "core/resources.h"
#include "core/senders.h"
#include "platform/host/arxhost.h"
#include "platform/host/seam.h"
#include "toolbars/tbhandler.h"
#include "toolbars/toolbar.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace {

constexpr UINT_PTR kIdleTimer = 1;
constexpr UINT kIdleTimerPeriodMs = 500;
constexpr int kFloatBeyondScreen = 10;  // pixels right of the screen's right edge
constexpr short kHoverLighter = 30;
constexpr UINT kFirstEntryId = 1025;
constexpr UINT kLastEntryId = 5120;
constexpr int kImageWidth = 16;
constexpr int kImageHeight = 15;
constexpr COLORREF kImageTransparent = RGB(0, 0, 0);
constexpr wchar_t kNullCommand[] = L"NULLCMD";
constexpr wchar_t kExitCommand[] = L"VK5QUIT ";
constexpr UINT kFirstToolbarButton = 30831;  // toolbar windows number their buttons from here

struct ButtonRow {
    UINT control;
    int icon;
    const wchar_t* tooltip;
};
// In the order of the bar's button members.
constexpr ButtonRow kButtons[] = {
    {IDC_MENUBAR_EXIT, IDI_MENUBAR_EXIT, L"退出澄岭结构快速设计"},
    {IDC_MENUBAR_AID, IDI_MENUBAR_AID, L"辅助功能"},
    {IDC_MENUBAR_MEMBERS, IDI_MENUBAR_MEMBERS, L"构件设计"},
    {IDC_MENUBAR_SPECIAL, IDI_MENUBAR_SPECIAL, L"专业绘图工具"},
    {IDC_MENUBAR_GENERAL, IDI_MENUBAR_GENERAL, L"通用绘图工具"},
    {IDC_MENUBAR_TOOLBARS, IDI_MENUBAR_TOOLBARS, L"工具条组合"},
    {IDC_MENUBAR_SETTINGS, IDI_MENUBAR_SETTINGS, L"设置"},
};

// The toolbar menu commands: which submenu drops under which toolbar button, with which
// image strip (0: none).
struct ToolbarMenuRow {
    const wchar_t* command;
    int group;
    int submenu;
    int toolbar;
    int button;
    UINT strip;
};
constexpr ToolbarMenuRow kToolbarMenuTable[] = {
    {L"QXSHEZHI", 1, 0, 0, 0, 0},
    {L"QXFUZHU", 1, 1, 0, 1, 0},
    {L"QXCKTK", 1, 2, 0, 2, 0},
    {L"QXHNTOOL", 2, 0, 1, 0, 0},
    {L"QXJCTOOL", 2, 1, 1, 1, 0},
    {L"QXQTTOOL", 2, 2, 1, 2, 0},
    {L"QXGJGTOOL", 2, 3, 1, 3, 0},
    {L"QXCOMZX", 3, 0, 2, 0, IDB_STRIP_AXIS},
    {L"QXLBTOOL", 3, 1, 2, 4, IDB_STRIP_SLAB},
    {L"QXPFZ", 3, 2, 2, 1, 0},
    {L"QXPFL", 3, 3, 2, 2, 0},
    {L"QXPFQ", 3, 4, 2, 3, 0},
    {L"QXPFJ", 3, 5, 2, 5, 0},
    {L"QXCOMTX", 4, 0, 3, 0, IDB_STRIP_LINE},
    {L"QXCOMGJ", 4, 1, 3, 1, IDB_STRIP_STEEL},
    {L"QXCOMWZ", 4, 2, 3, 2, IDB_STRIP_TEXT},
    {L"QXCOMCC", 4, 3, 3, 3, IDB_STRIP_DIM},
    {L"QXCOMBG", 4, 4, 3, 4, IDB_STRIP_TABLE},
    {L"QXCOMJH", 4, 5, 3, 5, IDB_STRIP_STEELWORK},
    {L"QXCOMFH", 4, 6, 3, 6, IDB_STRIP_SYMBOL},
    {L"QXCOMED", 4, 7, 3, 7, IDB_STRIP_EDIT},
    {L"QXHNTGJTOOL", 2, 0, 17, 0, 0},
    {L"QXJCGJTOOL", 2, 1, 18, 0, 0},
    {L"QXQTGJTOOL", 2, 2, 19, 0, 0},
    {L"QXLB_BARTWO", 3, 1, 20, 0, IDB_STRIP_SLAB},
    {L"QXZX_BARTWO", 3, 0, 21, 0, IDB_STRIP_AXIS},
    {L"QXZhu_BARTWO", 3, 2, 22, 0, 0},
    {L"QXLiang_BARTWO", 3, 3, 23, 0, 0},
    {L"QXQiang_BARTWO", 3, 4, 24, 0, 0},
    {L"QXLine_BARTWO", 4, 0, 25, 0, IDB_STRIP_LINE},
    {L"QXSteel_BARTWO", 4, 1, 26, 0, IDB_STRIP_STEEL},
    {L"QXTxt_BARTWO", 4, 2, 27, 0, IDB_STRIP_TEXT},
    {L"QXDim_BARTWO", 4, 3, 28, 0, IDB_STRIP_DIM},
    {L"QXBG_BARTWO", 4, 4, 29, 0, IDB_STRIP_TABLE},
    {L"QXGJG_BARTWO", 4, 5, 30, 0, IDB_STRIP_STEELWORK},
    {L"QXFH_BARTWO", 4, 6, 31, 0, IDB_STRIP_SYMBOL},
    {L"QXLayer_BARTWO", 4, 8, 32, 0, 0},
};
static_assert(std::size(kToolbarMenuTable) == 37);

struct LibraryFreer {
    void operator()(HMODULE module) const { ::FreeLibrary(module); }
};
using UniqueLibrary = std::unique_ptr<std::remove_pointer_t<HMODULE>, LibraryFreer>;

// "Pictlib.dll", loaded again at each drop-down so that a library put in place while
// the host runs is seen; the new handle replaces the old one.
UniqueLibrary g_pictLib;

void LoadPictLib()
{
    g_pictLib.reset(::LoadLibraryW(G_strExePath + L"Pictlib.dll"));
}

// The window of a catalogue toolbar, or null while it is not built.
CWnd* ToolbarWindow(int toolbar)
{
    RefreshBarPointers();
    return BarWindow(toolbar);
}

// Screen rectangle of button `button` of a toolbar window; empty when it has no such button.
RECT ToolbarButtonRect(const CWnd& toolbar, int button)
{
    RECT rc{};
    if (HWND control = ::GetDlgItem(toolbar.m_hWnd, static_cast<int>(kFirstToolbarButton + button)))
        ::GetWindowRect(control, &rc);
    return rc;
}

MENUITEMINFOW ItemInfo(HMENU menu, int pos)
{
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU;
    if (!::GetMenuItemInfoW(menu, static_cast<UINT>(pos), TRUE, &info))
        info.fType = MFT_SEPARATOR;  // unreadable: treated as an entry that takes nothing
    return info;
}

std::wstring ItemCaption(HMENU menu, int pos)
{
    CString text;
    CMenu::FromHandle(menu)->GetMenuString(static_cast<UINT>(pos), text, MF_BYPOSITION);
    return text.GetString();
}

// Toolbar buttons name menu entries in any case of the Latin letters.
std::wstring LatinUpper(std::wstring text)
{
    for (wchar_t& c : text) {
        if (c >= L'a' && c <= L'z')
            c = static_cast<wchar_t>(c - L'a' + L'A');
    }
    return text;
}

// The bar's idle timer; it has nothing to do.
void CALLBACK OnIdleTimer(HWND, UINT, UINT_PTR, DWORD)
{
}

}  // namespace

CMenuDlgBar::CMenuDlgBar()
{
    std::fill(std::begin(m_barShow), std::end(m_barShow), 0);
    m_barShow[kScaleBarNumber] = 1;
}

LRESULT CMenuDlgBar::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    return RunGuarded(L"CMenuDlgBar", [&]() -> LRESULT {
        switch (msg) {
        case WM_INITMENUPOPUP:
            UpdateEntries(reinterpret_cast<HMENU>(wParam));
            return 0;
        case WM_MEASUREITEM:
            if (m_displayMenu.MeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)))
                return TRUE;
            break;
        case WM_DRAWITEM:
            if (m_displayMenu.DrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)))
                return TRUE;
            break;
        default:
            break;
        }
        return CDialogBar::WindowProc(msg, wParam, lParam);
    });
}

BOOL CMenuDlgBar::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode == CN_UPDATE_COMMAND_UI && !pHandlerInfo && nID >= IDC_MENUBAR_EXIT && nID <= IDC_MENUBAR_SETTINGS) {
        OnUpdateButton(static_cast<CCmdUI*>(pExtra));
        return TRUE;
    }
    return CDialogBar::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CMenuDlgBar::OnUpdateButton(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}

void CMenuDlgBar::Fill()
{
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        COMMCONTROL::CButtonST& button = m_buttons[i];
        button.SubclassDlgItem(kButtons[i].control, this);
        button.SetBtnCursor(IDC_BUTTON_CURSOR, TRUE);
        button.SetIcon(kButtons[i].icon, 0);
        button.OffsetColor(COMMCONTROL::CButtonST::BTNST_COLOR_BK_IN, kHoverLighter, TRUE);
        button.SetTooltipText(kButtons[i].tooltip, TRUE);
    }

    const std::wstring file = (g_strModulePath + L"..\\Cfg\\QxJGHT.mnu").GetString();
    if (ReadMenuFile(file, m_commands, kMenuBarLineChars)) {
        m_builtMenu = BuildMenu(m_commands);
        m_commandIds = MenuIdIndex(m_commands);
    }
    ReadMenuFile(file, m_icons, kMenuBarLineChars);

    if (CWnd* view = acedGetAcadDwgView())
        ::SetFocus(view->m_hWnd);

    if (m_builtMenu && m_displayMenu.LoadMenu(m_builtMenu->m_hMenu))
        GreyNullCommandEntries();
    SetWindowText(ModuleString(IDS_MODULE_TITLE).c_str());
}

BOOL CMenuDlgBar::OnCommand(WPARAM wParam, LPARAM)
{
    const UINT id = LOWORD(wParam);
    if (id == IDC_MENUBAR_EXIT) {
        SendCommandString(kExitCommand);
        return true;
    }
    if (id >= IDC_MENUBAR_AID && id <= IDC_MENUBAR_SETTINGS) {
        DropDown(static_cast<int>(id - IDC_MENUBAR_EXIT) + 1);
        return true;
    }
    if (id >= kFirstEntryId && id <= kLastEntryId) {
        RunEntry(id);
        return true;
    }
    return false;
}

// Button n (2 to 7) drops down group n - 1 under itself.
void CMenuDlgBar::DropDown(int button)
{
    LoadPictLib();
    if (!m_builtMenu)
        return;
    ModuleResourceScope resources;
    if (!m_displayMenu.LoadMenu(m_builtMenu->m_hMenu))
        return;
    HMENU popup = ::GetSubMenu(m_displayMenu.m_hMenu, button - 1);
    if (!popup)
        return;
    GiveIcons(popup);
    RECT rc{};
    ::GetWindowRect(m_buttons[button - 1].m_hWnd, &rc);
    Track(popup, POINT{rc.left, rc.bottom});
}

// Each plain entry, submenus included, gets the library's bitmap named by the first
// icon record with its caption.
void CMenuDlgBar::GiveIcons(HMENU popup)
{
    const int count = ::GetMenuItemCount(popup);
    for (int pos = 0; pos < count; ++pos) {
        const MENUITEMINFOW info = ItemInfo(popup, pos);
        if (info.fType & MFT_SEPARATOR)
            continue;
        if (info.hSubMenu) {
            GiveIcons(info.hSubMenu);
            continue;
        }
        if (info.wID == 0)
            continue;  // built after the ids ran out: no command, and no id to give the icon by
        const std::wstring caption = ItemCaption(popup, pos);
        const CMyMenuItem* record = IconsByCaption().Find(caption);
        if (!record || record->name.IsEmpty() || !g_pictLib)
            continue;
        CBitmap bitmap;
        if (!bitmap.Attach(::LoadImageW(g_pictLib.get(), record->name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)))
            continue;
        CImageList images;
        if (!images.Create(kImageWidth, kImageHeight, ILC_COLOR24 | ILC_MASK, 1, 1) ||
            images.Add(&bitmap, kImageTransparent) < 0)
            continue;
        m_displayMenu.ModifyODMenu(caption.c_str(), info.wID, &images, 0);
    }
}

const MenuCaptionIndex& CMenuDlgBar::IconsByCaption()
{
    if (!m_iconCaptions)
        m_iconCaptions.emplace(m_icons);
    return *m_iconCaptions;
}

void CMenuDlgBar::Track(HMENU popup, POINT at)
{
    HostTrackPopupMenu(popup, TPM_LEFTALIGN | TPM_LEFTBUTTON, at.x, at.y, m_hWnd);
}

void CMenuDlgBar::RunEntry(UINT id)
{
    if (const CMyMenuItem* record = m_commandIds.Find(id))
        SendCommandString(record->command + L" ");
}

// The framework's update of an opening popup: entries of disabled records are disabled.
void CMenuDlgBar::UpdateEntries(HMENU popup)
{
    const int count = ::GetMenuItemCount(popup);
    for (int pos = 0; pos < count; ++pos) {
        const UINT id = ::GetMenuItemID(popup, pos);
        if (id < kFirstEntryId || id > kLastEntryId)
            continue;
        const CMyMenuItem* record = m_commandIds.Find(id);
        if (record && record->disabled)
            ::EnableMenuItem(popup, static_cast<UINT>(pos), MF_BYPOSITION | MF_DISABLED | MF_GRAYED);
    }
}

// Entries of the third level (in a submenu of a group) captioned like a "NULLCMD" record.
void CMenuDlgBar::GreyNullCommandEntries()
{
    std::unordered_set<std::wstring> nullCaptions;
    for (INT_PTR i = 0; i < m_commands.GetSize(); ++i) {
        if (m_commands.GetAt(i)->command == kNullCommand)
            nullCaptions.insert(m_commands.GetAt(i)->text.GetString());
    }
    const int groups = ::GetMenuItemCount(m_displayMenu.m_hMenu);
    for (int g = 0; g < groups; ++g) {
        HMENU group = ::GetSubMenu(m_displayMenu.m_hMenu, g);
        const int entries = group ? ::GetMenuItemCount(group) : 0;
        for (int e = 0; e < entries; ++e) {
            HMENU submenu = ::GetSubMenu(group, e);
            const int count = submenu ? ::GetMenuItemCount(submenu) : 0;
            for (int pos = 0; pos < count; ++pos) {
                if (nullCaptions.contains(ItemCaption(submenu, pos)))
                    ::EnableMenuItem(submenu, static_cast<UINT>(pos), MF_BYPOSITION | MF_DISABLED | MF_GRAYED);
            }
        }
    }
}

int CMenuDlgBar::RunMenuItem(const std::wstring& name)
{
    const std::wstring wanted = LatinUpper(name);
    for (INT_PTR i = 0; i < m_commands.GetSize(); ++i) {
        const CMyMenuItem* record = m_commands.GetAt(i);
        if (LatinUpper(record->name.GetString()) == wanted) {
            // By id, as a chosen entry: the first record carrying it runs.
            RunEntry(record->id);
            return 1;
        }
    }
    return 0;
}

void CMenuDlgBar::StopIdleTimer()
{
    if (m_hWnd)
        HostKillTimer(m_hWnd, kIdleTimer);
}

void CMenuDlgBar::DropMenuAtButton(int group, int submenu, int button, UINT strip, int toolbar)
{
    const CWnd* toolbarWindow = ToolbarWindow(toolbar);
    if (!m_builtMenu || !toolbarWindow)
        return;
    ModuleResourceScope resources;
    if (!m_displayMenu.LoadMenu(m_builtMenu->m_hMenu))
        return;
    HMENU groupPopup = ::GetSubMenu(m_displayMenu.m_hMenu, group);
    HMENU popup = groupPopup ? ::GetSubMenu(groupPopup, submenu) : nullptr;
    if (!popup)
        return;
    if (strip != 0) {
        CImageList images;
        if (images.Create(kImageWidth, kImageHeight, ILC_COLOR24 | ILC_MASK, 8, 8) &&
            CNewMenu::AddBitmapToImageList(&images, strip))
            GiveStripImages(popup, images);
    }
    const RECT rc = ToolbarButtonRect(*toolbarWindow, button);
    Track(popup, POINT{rc.left, rc.bottom});
}

// Images in order to the entries that have a caption and are no submenu, while both last.
void CMenuDlgBar::GiveStripImages(HMENU submenu, CImageList& images)
{
    const int count = ::GetMenuItemCount(submenu);
    int image = 0;
    for (int pos = 0; pos < count && image < images.GetImageCount(); ++pos) {
        const MENUITEMINFOW info = ItemInfo(submenu, pos);
        const std::wstring caption = ItemCaption(submenu, pos);
        if ((info.fType & MFT_SEPARATOR) || info.hSubMenu || caption.empty())
            continue;
        // An entry built after the ids ran out keeps its place in the strip, but has no id
        // to take its image by.
        if (info.wID != 0)
            m_displayMenu.ModifyODMenu(caption.c_str(), info.wID, &images, image);
        ++image;
    }
}

void CreateMenuDlgBar()
{
    CMDIFrameWnd* frame = acedGetAcadFrame();
    if (!frame || !frame->m_hWnd)
        return;
    ModuleResourceScope resources;
    frame->RecalcLayout();

    auto bar = std::make_unique<CMenuDlgBar>();
    g_pMenuDlgBar = bar.get();
    if (bar->Create(frame, IDD_MENUBAR, CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY, IDD_MENUBAR)) {
        HostSetTimer(bar->m_hWnd, kIdleTimer, kIdleTimerPeriodMs, &OnIdleTimer);
        bar->Fill();
    }

    std::unique_ptr<CTBHandler> handler = CreateTBHandler(frame);
    if (!handler) {
        g_pMenuDlgBar = nullptr;  // the bar object goes with `bar`
        return;
    }
    bar->SetOwner(handler.get());
    frame->EnableDocking(CBRS_ALIGN_TOP);
    bar->EnableDocking(CBRS_ALIGN_TOP);  // the framework docks only a bar that enabled docking
    frame->DockControlBar(bar.get(), AFX_IDW_DOCKBAR_TOP);
    bar->EnableDocking(0);
    frame->FloatControlBar(bar.get(), POINT{::GetSystemMetrics(SM_CXSCREEN) + kFloatBeyondScreen, 0},
                           CBRS_ALIGN_TOP);
    g_pTBHandler = handler.release();
    bar.release();  // now g_pMenuDlgBar's, until unload
}

void DestroyMenuDlgBar()
{
    if (g_pMenuDlgBar) {
        std::unique_ptr<CMenuDlgBar> bar(std::exchange(g_pMenuDlgBar, nullptr));
        bar->StopIdleTimer();
        bar->SendMessage(WM_CLOSE);
    }
    if (g_pTBHandler) {
        std::unique_ptr<CTBHandler> handler(std::exchange(g_pTBHandler, nullptr));
        handler->SendMessage(WM_CLOSE);
    }
    g_pictLib.reset();
}

void ShowMenuDlgBar(bool show)
{
    CMDIFrameWnd* frame = acedGetAcadFrame();
    if (!g_pMenuDlgBar || !frame)
        return;
    frame->ShowControlBar(g_pMenuDlgBar, show ? TRUE : FALSE, FALSE);
    frame->RecalcLayout(TRUE);
}

namespace {

// A floating bar that no monitor's work area shows any part of (it starts parked beyond
// the screen's right edge) comes whole into the top right of the work area of the
// monitor that holds the host's frame: showing it there is what the user asked for.
void BringFloatingBarIntoView(CMDIFrameWnd& frame, CControlBar& bar)
{
    const HWND floatWnd = ::GetParent(bar.m_hWnd);
    RECT rc{};
    if (!bar.IsFloating() || !floatWnd || !::GetWindowRect(floatWnd, &rc) ||
        ::MonitorFromRect(&rc, MONITOR_DEFAULTTONULL))
        return;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (!::GetMonitorInfoW(::MonitorFromWindow(frame.m_hWnd, MONITOR_DEFAULTTONEAREST), &monitor))
        return;
    const RECT& work = monitor.rcWork;
    frame.FloatControlBar(&bar, POINT{work.right - (rc.right - rc.left), work.top}, CBRS_ALIGN_TOP);
}

}  // namespace

void Vk5()
{
    CMDIFrameWnd* frame = acedGetAcadFrame();
    if (!g_pMenuDlgBar || !frame)
        return;
    ModuleResourceScope resources;
    frame->ShowControlBar(g_pMenuDlgBar, TRUE, TRUE);
    BringFloatingBarIntoView(*frame, *g_pMenuDlgBar);
}

void DropToolbarMenu(const wchar_t* command)
{
    if (!g_pMenuDlgBar)
        return;
    for (const ToolbarMenuRow& row : kToolbarMenuTable) {
        if (std::wcscmp(row.command, command) == 0) {
            g_pMenuDlgBar->DropMenuAtButton(row.group, row.submenu, row.button, row.strip, row.toolbar);
            return;
        }
    }
}
