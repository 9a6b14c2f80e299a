// The drawing-scale bar: a dialog bar docked at the bottom of the host's frame with the
// scale cell 1:N, the input table, the feed button that types the scaled value into the
// command line (also Ctrl+Shift+Z and Ctrl+Shift+F11), and the drawing's dimension and
// text styles. It owns the scale record; other modules set the scale with SetCurBiLi.
#pragma once

#include "platform/framework/wfx.h"
#include "platform/maker/PxnControl.h"
#include "scalebar/bilidata.h"
#include "scalebar/styles.h"
#include "scalebar/tables.h"

#include <string>
#include <vector>

class CDlgBarBL : public CDialogBar {
public:
    // Hot keys go before the controls.
    ~CDlgBarBL() override;

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // The framework's idle pass would grey buttons nobody serves: the bar's stay enabled.
    void OnUpdateButton(CCmdUI* pCmdUI);

    // Rebuilds the feed text from the record and puts it on the feed button.
    void BuildCmdText();
    // Types the feed text into the host's command line (without its trailing blank
    // during an array command); nothing without a drawing view or a feed text.
    void FeedCmdLine();
    // A mode button: 0 length, 1 offset pair, 2 length and angle.
    void SetInputMode(int mode);
    LRESULT OnTableChanged(WPARAM wParam, LPARAM lParam);
    void FillDimStyleList();
    void FillTextStyleList();
    // Sets the scale from outside: the cell and the feed text follow; Plotkit is not told.
    void SetScale(int n);

    const std::wstring& CmdText() const { return m_strCmdText; }
    const CBiLiData& Data() const { return m_data; }

private:
    friend void CreateBLBar();

    // The controls, the tables, the lists and the hot keys, once the window exists.
    void Initialise();
    // The bar's buttons, mode switches and lists; what it leaves goes to its owner.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void ApplyDimStyle();
    void ApplyTextStyle();
    void SwitchToNextDrawing();

    COMMCONTROL::CButtonST m_btnFeed, m_btnDimStyle, m_btnTextStyle, m_btnNextDrawing, m_btnOnline;
    CTabBiLi m_tabBiLi;
    CTabDxDy m_tabDxDy;
    COMMCONTROL::CButtonST m_btnModes[3];  // modes 0, 1, 2
    CBiLiData m_data;
    std::wstring m_strCmdText;  // what the feed button sends; empty while nothing may be fed
    std::vector<CAcadStyle> m_arrDimStyles;
    std::vector<CAcadStyle> m_arrTextStyles;
};

// Start-up: creates the bar at the bottom of the frame with its hidden owner window;
// the module has no scale bar when either cannot be made.
void CreateBLBar();
// Unload: closes and deletes the bar, then its owner window.
void DestroyBLBar();
// The bar's control bar, for the show flags; null while there is none.
CControlBar* ScaleBarControlBar();

// Each drawing loaded, and LREBL_BAR: both style lists from the current drawing.
void RefreshStyleLists();
// SHOWBLBAR / HIDEBLBAR: only a change of visibility lays the frame out again.
void ShowBLBar();
void HideBLBar();

// Exported for the toolbox's other modules: the drawing is now at 1:n.
extern "C" __declspec(dllexport) void SetCurBiLi(int n);
