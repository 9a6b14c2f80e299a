/*
 * Builds the 33 toolbars as dialog bars. FillBar copies a catalogue row and its buttons into
 * record g_barRecords[k]. BuildBar then creates the hidden CDlgBarTY, attaches icons and tooltips,
 * and gives the bar a CTBHandler owner. It docks the bar at the top, and floats it at the record's
 * x, y if the record says so. FillBarOnce and CreateAllBars avoid rebuilding by checking the menu
 * bar window's created flags and g_allBarsBuilt. BarWindow reads a cache that RefreshBarPointers
 * fills from the records.
 */
#include "toolbars/toolbar.h"

#include "core/boundary.h"
#include "core/companions.h"
#include "core/modulestate.h"
#include "core/resources.h"
#include "core/senders.h"
#include "menus/menudlgbar.h"
#include "platform/host/arxhost.h"
#include "toolbars/layoutfile.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr short kHoverLighter = 30;
// LayoutFor caps at 15: a toolbar with more buttons still gets IDD_TOOLBAR0 + 15.
constexpr size_t kMaxButtons = 15;  // the largest layout, IDD_TOOLBAR0 + 15
constexpr UINT kLastBarButton = 30850;  // the command and update range of a toolbar's buttons
static_assert(kBarCount == kToolbarCount);

std::array<CBarDef, kBarCount> g_barRecords;
// Filled only by RefreshBarPointers; it lags behind the records until that runs.
std::array<CDlgBarTY*, kBarCount> g_barWindows{};
// Set by CreateAllBars and cleared only by DestroyAllBars.
bool g_allBarsBuilt = false;

bool InCatalogue(int toolbar)
{
    return toolbar >= 0 && toolbar < kBarCount;
}

// The created flags live in the menu bar window; without it no toolbar is built.
int* CreatedFlag(int toolbar)
{
    return g_pMenuDlgBar && InCatalogue(toolbar) ? &g_pMenuDlgBar->m_barCreated[toolbar] : nullptr;
}

// A toolbar with n buttons takes layout IDD_TOOLBAR0 + n, 30761 to 30775; IDD_TOOLBAR0 is
// carried with the others but no toolbar uses it.
UINT LayoutFor(size_t buttons)
{
    // Five buttons give IDD_TOOLBAR0 + 5; twenty give IDD_TOOLBAR0 + 15.
    return IDD_TOOLBAR0 + static_cast<UINT>(std::min(buttons, kMaxButtons));
}

}  // namespace

CBarDef::CBarDef() : x(kDefaultBarX), y(kDefaultBarY)
{
}

CBarDef::~CBarDef()
{
    Clear();
}

// Windows first, closed before their objects go.
void CBarDef::Clear()
{
    // Each window is sent WM_CLOSE before reset destroys its object.
    if (bar)
        bar->SendMessage(WM_CLOSE);
    bar.reset();
    if (handler)
        handler->SendMessage(WM_CLOSE);
    handler.reset();
    title.clear();
    items.clear();
    // A rebuilt record floats again at the default place, 153, 153.
    floating = 1;
    x = kDefaultBarX;
    y = kDefaultBarY;
    module.clear();
}

LRESULT CDlgBarTY::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    return RunGuarded(L"CDlgBarTY", [&]() -> LRESULT {
        if (msg == WM_COMMAND) {
            const UINT id = LOWORD(wParam);
            // Slot ids IDC_BAR_SLOT0 to IDC_BAR_SLOT0 + kBarSlots - 1 go to OnBarButton, and
            // CDialogBar never sees them.
            if (id >= IDC_BAR_SLOT0 && id < IDC_BAR_SLOT0 + kBarSlots) {
                OnBarButton(id);
                return 0;
            }
        }
        return CDialogBar::WindowProc(msg, wParam, lParam);
    });
}

BOOL CDlgBarTY::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Every update request in the button range without handler info is answered with Enable(TRUE),
    // so the buttons are never greyed.
    if (nCode == CN_UPDATE_COMMAND_UI && !pHandlerInfo && nID >= IDC_BAR_SLOT0 && nID <= kLastBarButton) {
        OnUpdateBarButton(static_cast<CCmdUI*>(pExtra));
        return TRUE;
    }
    return CDialogBar::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CDlgBarTY::OnUpdateBarButton(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}

void CDlgBarTY::AttachButtons()
{
    // Bounded by both the record's items and kBarSlots.
    for (size_t s = 0; s < m_def->items.size() && s < kBarSlots; ++s) {
        COMMCONTROL::CButtonST& button = m_buttons[s];
        button.SubclassDlgItem(IDC_BAR_SLOT0 + static_cast<UINT>(s), this);
        button.SetIcon(m_def->items[s].icon, 0);
        button.OffsetColor(COMMCONTROL::CButtonST::BTNST_COLOR_BK_IN, kHoverLighter, TRUE);
        button.SetTooltipText(m_def->items[s].caption.c_str(), TRUE);
    }
    if (CWnd* view = acedGetAcadDwgView())
        ::SetFocus(view->m_hWnd);
}

void CDlgBarTY::OnBarButton(UINT id)
{
    const size_t slot = id - IDC_BAR_SLOT0;
    if (slot >= m_def->items.size())
        return;  // only the record's items have controls
    const CBarItem& item = m_def->items[slot];
    if (item.kind == kMenuItem) {
        if (g_pMenuDlgBar)
            g_pMenuDlgBar->RunMenuItem(item.command);  // an unknown name does nothing
        return;
    }
    // The command is sent only if LoadCompanion returns true.
    if (LoadCompanion(item.module))
        SendCommandString(item.command.c_str());
}

void AddCommandItem(CBarDef& def, const std::wstring& command, const std::wstring& caption, int icon,
                    const std::wstring& module)
{
    // An empty module means the toolbar's own module, so def.module must be set before items are
    // added, as FillBar does.
    def.items.push_back({kCommand, icon, caption, command, module.empty() ? def.module : module});
}

void AddMenuItem(CBarDef& def, const std::wstring& name, const std::wstring& caption, int icon)
{
    def.items.push_back({kMenuItem, icon, caption, name, L""});
}

void BuildBar(CBarDef& def)
{
    CMDIFrameWnd* frame = acedGetAcadFrame();
    if (!frame || !frame->m_hWnd)
        return;
    ModuleResourceScope resources;
    frame->RecalcLayout();

    auto bar = std::make_unique<CDlgBarTY>(def);
    const UINT layout = LayoutFor(def.items.size());
    // The layout number serves as both the dialog template and the bar's id.
    if (!bar->Create(frame, layout, CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY, layout))
        return;
    // The framework shows a bar it creates; the show flags decide what is seen
    // (ApplyBarShow), so it is hidden before it is docked or floated: a hidden bar is
    // laid out and painted only once it is shown, and floats without a tool window until then.
    bar->ShowWindow(SW_HIDE);
    bar->AttachButtons();
    bar->SetWindowText(def.title.c_str());
    bar->EnableDocking(CBRS_ALIGN_ANY);

    std::unique_ptr<CTBHandler> handler = CreateTBHandler(frame);
    // The record keeps no bar, so BarWindow gives null for this toolbar.
    if (!handler)
        return;  // the bar goes with its object
    bar->SetOwner(handler.get());
    frame->DockControlBar(bar.get(), AFX_IDW_DOCKBAR_TOP);
    if (def.floating) {
        // Docking is switched off on the menu bar window while this bar floats, then set back to
        // CBRS_ALIGN_TOP.
        if (g_pMenuDlgBar)
            g_pMenuDlgBar->EnableDocking(0);
        frame->FloatControlBar(bar.get(), POINT{def.x, def.y}, CBRS_ALIGN_TOP);
    }
    if (g_pMenuDlgBar)
        g_pMenuDlgBar->EnableDocking(CBRS_ALIGN_TOP);
    // The record takes ownership only after every step has succeeded.
    def.bar = std::move(bar);
    def.handler = std::move(handler);
}

void FillBar(int toolbar)
{
    if (!InCatalogue(toolbar))
        return;
    // Items are appended, so a record is filled once between clears, which FillBarOnce ensures.
    CBarDef& def = g_barRecords[static_cast<size_t>(toolbar)];
    const CatalogueBar& row = CatalogueBars()[static_cast<size_t>(toolbar)];
    def.title = row.title;
    def.module = row.module;
    for (const CatalogueButton& button : ButtonsOf(toolbar)) {
        if (button.kind == kCommand)
            AddCommandItem(def, button.target, button.caption, button.icon, L"");
        else
            AddMenuItem(def, button.target, button.caption, button.icon);
    }
    BuildBar(def);
}

void FillBarOnce(int toolbar)
{
    int* created = CreatedFlag(toolbar);
    // Does nothing without a menu bar window or once the toolbar is marked created.
    if (!created || *created)
        return;
    FillBar(toolbar);
    *created = 1;
}

void CreateAllBars()
{
    if (g_allBarsBuilt || !g_pMenuDlgBar)
        return;
    for (int toolbar : FillOrder())
        FillBarOnce(toolbar);
    g_allBarsBuilt = true;
}

void BuildAllBarsAtLoad()
{
    if (!g_pMenuDlgBar)
        return;
    // Unlike CreateAllBars, this fills every toolbar without checking its created flag and leaves
    // g_allBarsBuilt unset.
    for (int toolbar : FillOrder()) {
        FillBar(toolbar);
        *CreatedFlag(toolbar) = 1;
    }
}

CBarDef& BarRecord(int toolbar)
{
    // at() throws std::out_of_range for a number outside 0 to 32.
    return g_barRecords.at(static_cast<size_t>(toolbar));
}

void RefreshBarPointers()
{
    for (size_t k = 0; k < g_barRecords.size(); ++k)
        g_barWindows[k] = g_barRecords[k].bar.get();
}

CDlgBarTY* BarWindow(int toolbar)
{
    return InCatalogue(toolbar) ? g_barWindows[static_cast<size_t>(toolbar)] : nullptr;
}

void DestroyAllBars()
{
    for (CBarDef& def : g_barRecords)
        def.Clear();
    // The cache and g_allBarsBuilt are reset so that CreateAllBars can build again.
    g_barWindows.fill(nullptr);
    g_allBarsBuilt = false;
}
