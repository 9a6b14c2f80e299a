/*
 * Keeps the toolbar-selection dialog in step with the menu bar window's show flags. One lazily
 * made CDlgDispSel owns a CTabDispSel whose check cells point into m_values, indexed by toolbar
 * number. QxSetBar builds every toolbar, copies the show flags into both m_values and
 * m_savedValues, creates the modeless window once, and then refreshes and shows it. Ticking a cell
 * or the select-all box writes the values back into the show flags and applies them at once.
 * Closing the window copies the flags into both arrays again.
 */
#include "toolbars/dispsel.h"

#include "core/boundary.h"
#include "core/resources.h"
#include "menus/menudlgbar.h"
#include "platform/host/arxhost.h"
#include "toolbars/layout.h"
#include "toolbars/toolbar.h"

#include <algorithm>
#include <memory>

namespace {

// Messages the dialog answers without acting: the table's change notices and the
// toolbox's query.
constexpr UINT kTableNotice = 0x1601;
constexpr UINT kScaleTableNotice = 0x1610;
constexpr UINT kToolboxQuery = 0x7101;

constexpr wchar_t kUnchecked[] = L"□";
constexpr wchar_t kChecked[] = L"√";
// FillTable puts kSelRows in rows 1 to 31 and blanks in row 32, which is kRowCount - 1.
constexpr int kRowCount = 33;
constexpr int kColumnEdges[] = {0, 65, 115, -1};
constexpr int kEasyTableStyle = 5;

// Rows 1 to 31: a label and the toolbar its check mark shows. Toolbars 7 and 20 have no row.
struct SelRow {
    const wchar_t* label;
    int toolbar;
};
constexpr SelRow kSelRows[] = {
    {L"辅助工具", 0},    {L"构件设计", 1},   {L"专业绘图", 2},   {L"通用绘图", 3},   {L"基本编辑", 4},
    {L"常用命令", 5},    {L"基本符号", 15},  {L"钢筋工具", 9},   {L"图线工具", 8},   {L"尺寸工具", 11},
    {L"文字工具", 10},   {L"轴线网工具", 6}, {L"表格工具", 12},  {L"几何工具", 13},  {L"符号编辑", 16},
    {L"钢结构工具", 14}, {L"砼结构2", 17},   {L"基础2", 18},     {L"砌体2", 19},     {L"轴线轴网2", 21},
    {L"平法柱2", 22},    {L"平法梁2", 23},   {L"平法墙2", 24},   {L"图线工具2", 25}, {L"钢筋工具2", 26},
    {L"文字工具2", 27},  {L"尺寸工具2", 28}, {L"表格工具2", 29}, {L"钢结构2", 30},   {L"符号2", 31},
    {L"图层2", 32},
};
// 31 label rows plus the blank row 32 must fit inside kRowCount.
static_assert(std::size(kSelRows) == 31);

// Made on the first DispSel call and dropped only by DestroyDispSel, so the object can exist
// without its window.
std::unique_ptr<CDlgDispSel> g_pDlgDispSel;
bool g_bDispSelCreated = false;  // set once the window exists, never cleared

CDlgDispSel& DispSel()
{
    if (!g_pDlgDispSel)
        g_pDlgDispSel = std::make_unique<CDlgDispSel>();
    return *g_pDlgDispSel;
}

// Values (and, when asked, the saved values) := show flags 0 to 32.
void CopyShowFlags(CTabDispSel& table, bool alsoSaved)
{
    const int* show = ShowFlags();
    if (!show)
        return;
    // Only kBarCount (33) entries are copied, so the scale bar's flag at index 33 never reaches
    // the table.
    std::copy(show, show + kBarCount, table.m_values);
    if (alsoSaved)
        std::copy(show, show + kBarCount, table.m_savedValues);
}

}  // namespace

BOOL CTabDispSel::FillTable()
{
    ClearEasyTable();
    IniEasyTable(kRowCount, 0, kColumnEdges);
    // Every change notice reaches the dialog as kTableNotice, which WindowProc answers with 0.
    AddReact(kEasyReactNotifyParent, kTableNotice, 0, 0);
    int row = 1;
    for (const SelRow& sel : kSelRows) {
        AddText(row, 1, sel.label);
        // Each cell points at m_values[toolbar], so toolbars 7 and 20 keep a value but have no
        // cell.
        AddCheck(row, 2, &m_values[sel.toolbar], kUnchecked, kChecked);
        ++row;
    }
    AddText(kRowCount - 1, 1, L" ");
    AddText(kRowCount - 1, 2, L" ");
    return TRUE;
}

// The row and column are ignored; the whole array is copied, not just the cell that changed.
void CTabDispSel::AfterDataChange(int, int)
{
    int* show = ShowFlags();
    if (!show)
        return;
    std::copy(m_values, m_values + kBarCount, show);
    ApplyBarShow();
}

BOOL CDlgDispSel::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The window starts from the saved values, which QxSetBar filled from the show flags before
    // Create.
    std::copy(m_table.m_savedValues, m_table.m_savedValues + kBarCount, m_table.m_values);
    CreateEasyTable(this, &m_table, IDC_DISPSEL_TABLE, kEasyTableStyle);
    PutSelectAll();
    QxBarPos();
    return TRUE;
}

LRESULT CDlgDispSel::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // Only the cases that clear handled fall through to CDialog::WindowProc.
    bool handled = true;
    RunGuarded(L"工具条状态设置", [&] {
        switch (msg) {
        case WM_CLOSE:
            // The flags are copied, and handled becomes false so that CDialog still closes the
            // window.
            CopyShowFlags(m_table, true);
            handled = false;
            break;
        case WM_COMMAND:
            // Only a click on the select-all box is acted on; other commands go to the dialog.
            if (LOWORD(wParam) == IDC_DISPSEL_ALL && HIWORD(wParam) == BN_CLICKED)
                OnSelectAll();
            else
                handled = false;
            break;
        case kTableNotice:
        case kScaleTableNotice: result = 0; break;
        case kToolboxQuery: result = 1; break;
        default: handled = false; break;
        }
    });
    return handled ? result : CDialog::WindowProc(msg, wParam, lParam);
}

void CDlgDispSel::PutSelectAll()
{
    ::CheckDlgButton(m_hWnd, IDC_DISPSEL_ALL, m_selectAll ? BST_CHECKED : BST_UNCHECKED);
}

void CDlgDispSel::OnSelectAll()
{
    int* show = ShowFlags();
    // m_selectAll is read back after the click: 1 if the box is checked, 0 otherwise.
    m_selectAll = ::IsDlgButtonChecked(m_hWnd, IDC_DISPSEL_ALL) == BST_CHECKED ? 1 : 0;
    // All 33 values, and the show flags when they exist, get the same value; UpdateTable then
    // redraws the check marks.
    std::fill(m_table.m_values, m_table.m_values + kBarCount, m_selectAll);
    if (show)
        std::fill(show, show + kBarCount, m_selectAll);
    m_table.UpdateTable();
    ApplyBarShow();
}

void QxSetBar()
{
    CreateAllBars();
    ApplyBarShow();
    CDlgDispSel& dialog = DispSel();
    ModuleResourceScope resources;
    CopyShowFlags(dialog.m_table, true);
    // The window is created only once; if Create fails, the flag stays false so the next call
    // tries again.
    if (!g_bDispSelCreated) {
        if (!dialog.Create(IDD_DISPSEL, CWnd::FromHandle(adsw_acadMainWnd())))
            return;
        g_bDispSelCreated = true;
    }
    dialog.m_table.UpdateTable();
    dialog.PutSelectAll();
    dialog.ShowWindow(SW_SHOWNORMAL);
}

void RefreshDispSelValues()
{
    CDlgDispSel& dialog = DispSel();
    // alsoSaved is false, so the saved values that a new window would start from stay as they
    // were.
    CopyShowFlags(dialog.m_table, false);
    dialog.m_table.UpdateTable();
}

void DestroyDispSel()
{
    g_pDlgDispSel.reset();
}
