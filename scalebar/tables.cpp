/*
 * Builds the scale bar's two tables on the shared scale record. CTabBiLi shows the scale as one
 * integer cell. CTabDxDy lays out the cells of the record's input mode, each with its common
 * values and hint. Both run their window procedure through RunGuarded, labelled with the class
 * name. Both ask through AddReact to notify the parent with kMsgTableChanged.
 */
#include "scalebar/tables.h"

#include "core/boundary.h"
#include "scalebar/feedtext.h"

namespace {

constexpr int kScaleEdges[] = {0, 65, 105, -1};
constexpr int kInputEdges[] = {0, 1, 60, 120, -1};
constexpr wchar_t kScaleList[] = L"5,10,20,25,30,40,50,60,75,80,90,100,125,150,200,250,300";
constexpr wchar_t kScaleHint[] = L"按Shift+Enter，能够对命令行的数据进行比例变换";
// SetLimit keeps the scale cell between 1 and 100000. The angle cell uses -360 to 360.
constexpr double kLowestScale = 1.0, kHighestScale = 100000.0;
constexpr double kLowestAngle = -360.0, kHighestAngle = 360.0;
// The bar sits at the bottom of the frame: hints go above their cells.
constexpr POINT kScaleHintPos{10, -40};
constexpr POINT kInputHintPos{10, -60};

// The hints of the input cells end in blanks that belong to them.
const std::wstring kLengthHint = L"【提示】:输入后，用组合键Ctrl+Shift+Z，相当于右边的按钮\nL常用值:" + std::wstring(43, L' ');
const std::wstring kDeltaXHint = L"【提示】:输入后，用组合键Ctrl+Shift+Z，相当于右边的按钮\nΔx常用值:" + std::wstring(41, L' ');
const std::wstring kDeltaYHint = L"Δy常用值:" + std::wstring(41, L' ');
const std::wstring kAngleHint = L"θ常用值:" + std::wstring(18, L' ');
constexpr wchar_t kAutoEnterHint[] = L"数字输入命令行后,是否直接回车";

void Decorate(CETCell* cell, const wchar_t* list, const std::wstring& hint)
{
    // The Add calls can return null, as the checked calls below show, so a missing cell is
    // skipped. A null list leaves the cell with only its hint, which is how the check box is
    // decorated.
    if (!cell)
        return;
    if (list)
        cell->SetSelectList(list);
    cell->SetTiShi(hint.c_str());
    cell->SetTiShiPos(kInputHintPos.x, kInputHintPos.y);
}

using SetDrawBiLiFn = int (*)(int);

}  // namespace

// The fills and AfterDataChange run inside the table's own messages.
LRESULT CTabBiLi::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The lambda captures by reference and returns the base window procedure's result unchanged.
    return RunGuarded(L"CTabBiLi", [&] { return CEasyTableWnd::WindowProc(msg, wParam, lParam); });
}

LRESULT CTabDxDy::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    return RunGuarded(L"CTabDxDy", [&] { return CEasyTableWnd::WindowProc(msg, wParam, lParam); });
}

BOOL CTabBiLi::FillTable()
{
    SetShowTiShi(TRUE);
    ClearEasyTable();
    IniEasyTable(1, 0, kScaleEdges);
    AddReact(kEasyReactNotifyParent, kMsgTableChanged, kFromScaleTable, 0);
    AddText(1, 1, L"绘图比例1:");
    // The cell is bound by pointer, so an edit writes straight into the record. m_pData must be
    // set before FillTable runs.
    if (CETCell* cell = AddInt(1, 2, &m_pData->nCurBiLi)) {
        cell->SetSelectList(kScaleList);
        cell->SetTiShi(kScaleHint);
        cell->SetTiShiPos(kScaleHintPos.x, kScaleHintPos.y);
        cell->SetLimit(kLowestScale, kHighestScale);
    }
    return TRUE;
}

void CTabBiLi::AfterDataChange(int, int)
{
    // Only a module already loaded hears of it; it is not loaded for this.
    HMODULE plotkit = ::GetModuleHandleW(L"Plotkit.arx");
    // GetModuleHandleW finds only a module that is already loaded and never loads one. The return
    // value of SetDrawBiLi is ignored.
    if (!plotkit)
        return;
    if (auto setDrawBiLi = reinterpret_cast<SetDrawBiLiFn>(::GetProcAddress(plotkit, "SetDrawBiLi")))
        setDrawBiLi(m_pData->nCurBiLi);
}

BOOL CTabDxDy::FillTable()
{
    SetShowTiShi(TRUE);
    SetShowGrid(FALSE);
    // Clearing first lets the bar refill the table after a mode change without stacking the old
    // cells.
    ClearEasyTable();
    IniEasyTable(1, 0, kInputEdges);
    AddReact(kEasyReactNotifyParent, kMsgTableChanged, kFromInputTable, 0);
    AddReact(kEasyReactNone, 0, 0, 0);
    CBiLiData& data = *m_pData;
    // Mode 0 has the length and the auto-enter check, mode 1 has Δx and Δy, and any other value
    // has the length and an angle. This matches the default branch of BuildCmdText.
    switch (data.nInputMode) {
    case 0:
        // The list is chosen from the value at fill time, so a length of 150 offers the third list
        // until the table is filled again.
        Decorate(AddFloat(1, 2, &data.fLength, L"%.2f"), CommonValueList(data.fLength), kLengthHint);
        // Kept under the length cell, which stays the one shown and edited.
        AddCString(1, 2, &data.strSpare);
        Decorate(AddCheck(1, 3, &data.bAutoEnter, L"□", L"+回车"), nullptr, kAutoEnterHint);
        break;
    case 1:
        Decorate(AddFloat(1, 2, &data.fLength, L"%.2f"), CommonValueList(data.fLength), kDeltaXHint);
        Decorate(AddFloat(1, 3, &data.fDeltaY, L"%.2f"), CommonValueList(data.fDeltaY), kDeltaYHint);
        break;
    default:
        Decorate(AddFloat(1, 2, &data.fLength, L"%.2f"), CommonValueList(data.fLength), kLengthHint);
        if (CETCell* angle = AddFloat(1, 3, &data.fAngle, L"%.2f")) {
            angle->SetLimit(kLowestAngle, kHighestAngle);
            Decorate(angle, kAngleList, kAngleHint);
        }
        break;
    }
    return TRUE;
}
