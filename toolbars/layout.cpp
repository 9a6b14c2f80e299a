#include "toolbars/layout.h"

#include "core/files.h"
#include "core/modulestate.h"
#include "core/resources.h"
#include "core/settings.h"
#include "core/workenv.h"
#include "menus/menudlgbar.h"
#include "platform/host/arxhost.h"
#include "scalebar/dlgbarbl.h"
#include "toolbars/dispsel.h"
#include "toolbars/layoutfile.h"
#include "toolbars/presets.h"
#include "toolbars/toolbar.h"

#include <cwchar>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

constexpr int kDockOffset = 20;  // pixels beyond the reference bar's rectangle

struct SingleBarRow {
    const wchar_t* command;
    int number;
};
constexpr SingleBarRow kSingleBarTable[] = {
    {L"LTBSPEC", 2}, {L"LTBCOM", 3},  {L"LTBCE", 4},  {L"LTBZX", 6},  {L"LTBBAN", 7},
    {L"LTBTX", 8},   {L"LTBGJ", 9},   {L"LTBWZ", 10}, {L"LTBCC", 11}, {L"LTBED1", 12},
    {L"LTBJH", 13},  {L"LTBGJG", 14}, {L"LTBFH", 15}, {L"LTBFHE", 16}, {L"LTBBL", kScaleBarNumber},
};

// The preset last applied (0 to 4), or 99 once everything was hidden.
int g_curLayout = 0;
// 1 while a preset runs as a user's command: it builds everything and resets the show
// flags. QXBARPOS clears it: the preset then keeps the flags and builds only its group.
int g_resetSwitch = 1;

void ClearToolbarFlags(int* show)
{
    std::fill(show, show + kBarCount, 0);
}

// The window show flag 33 acts on; null while the module has no scale bar.
CControlBar* ScaleBarWindow()
{
    return ScaleBarControlBar();
}

// Shown only while "CurScrMenuType" is 0: with the other screen menu the scale bar
// stays as it is.
void ApplyScaleBarShow(CFrameWnd& frame, int flag)
{
    CControlBar* scaleBar = ScaleBarWindow();
    if (!scaleBar || !scaleBar->m_hWnd)
        return;
    if (!flag)
        frame.ShowControlBar(scaleBar, FALSE, FALSE);
    else if (ReadIniInt(IniKey::CurScrMenuType) == 0)
        frame.ShowControlBar(scaleBar, TRUE, TRUE);
}

std::wstring LayoutFilePath()
{
    return (g_strModulePath + L"VK50.BAR").GetString();
}

std::optional<std::string> ReadLayoutFile()
{
    std::ifstream in(LayoutFilePath().c_str(), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A floating toolbar may have been dragged since it was built: its record takes the
// place where its window is now, so the layout file brings it back there.
void TakeFloatingPositions()
{
    for (int k = 0; k < kBarCount; ++k) {
        CBarDef& def = BarRecord(k);
        if (def.bar && def.bar->m_hWnd && def.bar->IsFloating()) {
            // The floating frame's corner is where FloatControlBar put the bar. A bar
            // floated hidden and never shown has no frame yet, and stays where it was put.
            CFrameWnd* floatFrame = def.bar->GetDockingFrame();
            if (!floatFrame)
                continue;
            RECT rc{};
            floatFrame->GetWindowRect(&rc);
            def.x = rc.left;
            def.y = rc.top;
        }
    }
}

void ApplyPreset(const Preset& preset)
{
    int* show = ShowFlags();
    CMDIFrameWnd* frame = acedGetAcadFrame();
    if (!show || !frame)
        return;
    SetCurToolBarShow(1);
    if (g_resetSwitch == 1) {
        CreateAllBars();
        ClearToolbarFlags(show);
        show[kScaleBarNumber] = 1;
        for (int k : preset.shown)
            show[k] = 1;
    } else {
        for (int k : preset.built)
            FillBarOnce(k);
    }
    ApplyBarShow();
    for (const int* k = preset.shown.begin() + 1; k < preset.shown.end(); ++k)
        DockBarNextTo(BarWindow(*k), BarWindow(*(k - 1)));
    frame->RecalcLayout();
    g_curLayout = preset.number;
    RefreshDispSelValues();
}

}  // namespace

int* ShowFlags()
{
    return g_pMenuDlgBar ? g_pMenuDlgBar->m_barShow : nullptr;
}

void ApplyPresetCommand(const wchar_t* command)
{
    if (const Preset* preset = FindPresetCommand(command))
        ApplyPreset(*preset);
}

void QxSetBar8()
{
    int* show = ShowFlags();
    if (!show)
        return;
    SetCurToolBarShow(0);
    ClearToolbarFlags(show);
    ApplyBarShow();
    g_curLayout = kNoLayout;
    RefreshDispSelValues();
}

void QxBarPos()
{
    g_resetSwitch = 0;
    if (const Preset* preset = FindPreset(g_curLayout))
        ApplyPreset(*preset);
    else if (g_curLayout == kNoLayout)
        QxSetBar8();
    else
        ApplyBarShow();
    g_resetSwitch = 1;
}

void ShowBarCommand(const wchar_t* command)
{
    for (const SingleBarRow& row : kSingleBarTable) {
        if (std::wcscmp(row.command, command) == 0) {
            ShowOneBar(row.number);
            return;
        }
    }
}

void ShowOneBar(int number)
{
    int* show = ShowFlags();
    if (!show)
        return;
    CreateAllBars();
    show[number] = 1;
    ApplyBarShow();
}

void ApplyBarShow()
{
    const int* show = ShowFlags();
    CMDIFrameWnd* frame = acedGetAcadFrame();
    if (!show || !frame || !frame->m_hWnd)
        return;
    ModuleResourceScope resources;
    RefreshBarPointers();
    for (int k = 0; k < kBarCount; ++k) {
        if (CDlgBarTY* bar = BarWindow(k))
            frame->ShowControlBar(bar, show[k] ? TRUE : FALSE, show[k] ? TRUE : FALSE);
    }
    ApplyScaleBarShow(*frame, show[kScaleBarNumber]);
    frame->RecalcLayout();
    ::SetFocus(frame->m_hWnd);
}

void HideAllBars()
{
    CMDIFrameWnd* frame = acedGetAcadFrame();
    if (!g_pMenuDlgBar || !frame)
        return;
    g_pMenuDlgBar->StopIdleTimer();
    RefreshBarPointers();
    for (int k = 0; k < kBarCount; ++k) {
        CDlgBarTY* bar = BarWindow(k);
        if (bar && g_pMenuDlgBar->m_barCreated[k])
            frame->ShowControlBar(bar, FALSE, FALSE);
    }
    frame->RecalcLayout();
}

void DockBarNextTo(CControlBar* bar, CControlBar* reference)
{
    CMDIFrameWnd* frame = acedGetAcadFrame();
    if (!frame)
        return;
    ModuleResourceScope resources;
    frame->RecalcLayout();
    // Without both windows there is no place to dock at; the bar stays where it is.
    if (!bar || !bar->m_hWnd || !reference || !reference->m_hWnd)
        return;
    RECT rc{};
    ::GetWindowRect(reference->m_hWnd, &rc);
    ::OffsetRect(&rc, 1, 0);
    const DWORD style = reference->GetBarStyle();
    UINT side = 0;  // no particular side: the framework picks one
    if (style & CBRS_ALIGN_TOP) {
        side = AFX_IDW_DOCKBAR_TOP;
        ::OffsetRect(&rc, kDockOffset, 0);
    } else if (style & CBRS_ALIGN_BOTTOM) {
        side = AFX_IDW_DOCKBAR_BOTTOM;
        ::OffsetRect(&rc, kDockOffset, 0);
    } else if (style & CBRS_ALIGN_LEFT) {
        side = AFX_IDW_DOCKBAR_LEFT;
        ::OffsetRect(&rc, 0, kDockOffset);
    } else if (style & CBRS_ALIGN_RIGHT) {
        side = AFX_IDW_DOCKBAR_RIGHT;
        ::OffsetRect(&rc, 0, kDockOffset);
    }
    frame->DockControlBar(bar, side, &rc);
}

void LoadBarLayout()
{
    int* show = ShowFlags();
    if (!show)
        return;
    RefreshBarPointers();
    const std::optional<std::string> text = ReadLayoutFile();
    if (!text) {
        ClearToolbarFlags(show);
        show[kScaleBarNumber] = 1;
        g_curLayout = kNoLayout;
        return;
    }
    const BarLayout layout =
        ParseBarLayout(*text, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    for (int k = 0; k < kBarCount; ++k) {
        const BarPlace& place = layout.bars[static_cast<size_t>(k)];
        show[k] = place.show;
        BarRecord(k).x = place.x;
        BarRecord(k).y = place.y;
    }
    g_curLayout = layout.layout;
}

void SaveBarLayout()
{
    int* show = ShowFlags();
    if (!show)
        return;  // nothing is known about the toolbars: the last file stays
    RefreshBarPointers();
    if (GetCurToolBarShow() != 1) {
        ClearToolbarFlags(show);
        g_curLayout = kNoLayout;
    } else {
        for (int k : ForcedOnAtSave(g_curLayout))
            show[k] = 1;
    }
    TakeFloatingPositions();
    BarLayout layout;
    for (int k = 0; k < kBarCount; ++k)
        layout.bars[static_cast<size_t>(k)] = {show[k], BarRecord(k).x, BarRecord(k).y};
    layout.layout = g_curLayout;
    // Written beside the old file and swapped in whole: a failed write keeps the last layout.
    WriteFileReplacing(LayoutFilePath(), FormatBarLayout(layout));
}
