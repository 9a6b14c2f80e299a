// The toolbar records and windows: one CBarDef per catalogue toolbar, filled from the
// catalogue once while the module is loaded and then built into a CDlgBarTY, a dialog
// bar with a row of icon buttons whose presses send commands or run menu entries.
#pragma once

#include "platform/framework/wfx.h"
#include "platform/maker/PxnControl.h"
#include "toolbars/catalogue.h"
#include "toolbars/tbhandler.h"

#include <memory>
#include <string>
#include <vector>

class CDlgBarTY;

// One button of a toolbar.
struct CBarItem {
    int kind = kCommand;  // BarButtonKind
    int icon = 0;
    std::wstring caption;  // tooltip
    std::wstring command;  // command text with its trailing blank, or a menu entry's name
    std::wstring module;   // command buttons: the companion module serving the command
};

// One toolbar: its title and buttons and, once built, its window and handler window.
struct CBarDef {
    CBarDef();
    ~CBarDef();
    CBarDef(const CBarDef&) = delete;
    CBarDef& operator=(const CBarDef&) = delete;

    // Closes and deletes the windows, then empties the record as it was at load.
    void Clear();

    std::wstring title;
    std::vector<CBarItem> items;
    int floating = 1;  // a newly built toolbar floats at x, y
    int x;
    int y;
    std::unique_ptr<CDlgBarTY> bar;
    std::unique_ptr<CTBHandler> handler;
    std::wstring module;  // given to the command buttons added while it is set
};

inline constexpr int kBarSlots = 16;

class CDlgBarTY : public CDialogBar {
public:
    explicit CDlgBarTY(CBarDef& def) : m_def(&def) {}

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // The framework's idle pass would grey buttons nobody serves: every slot stays enabled.
    void OnUpdateBarButton(CCmdUI* pCmdUI);

    // Each item's button: its icon, a lighter background under the mouse, its tooltip.
    void AttachButtons();
    // A press of the button with that control id.
    void OnBarButton(UINT id);

    COMMCONTROL::CButtonST m_buttons[kBarSlots];
    CBarDef* m_def;
    int m_editMode = 1;  // cycled 1, 2, 3 by the edit command relays on toolbar 4
};

// Appends a command button; an empty module takes the record's module.
void AddCommandItem(CBarDef& def, const std::wstring& command, const std::wstring& caption, int icon,
                    const std::wstring& module);
void AddMenuItem(CBarDef& def, const std::wstring& name, const std::wstring& caption, int icon);

// Builds and places the window of a filled record: docked at the top, then floated at
// the record's position. A record whose windows cannot be made keeps none.
void BuildBar(CBarDef& def);

// The fill operation of toolbar k: title, serving module and buttons from the
// catalogue, then BuildBar. It runs at most once while the module is loaded.
void FillBar(int toolbar);
// Fills toolbar k unless its created flag says it was filled already, and sets the flag.
void FillBarOnce(int toolbar);
// Fills every toolbar not filled yet, once; later calls do nothing.
void CreateAllBars();
// At load: fills all 33 toolbars and sets their created flags (the latch stays clear).
void BuildAllBarsAtLoad();

CBarDef& BarRecord(int toolbar);
// The window table, refreshed from the records (null while a toolbar is not built).
void RefreshBarPointers();
CDlgBarTY* BarWindow(int toolbar);

// Unload: closes and deletes every toolbar's window and handler window and empties the
// records, so nothing of the module stays behind in the host.
void DestroyAllBars();
