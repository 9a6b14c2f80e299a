// The module's menu bar window: a small floating bar titled "澄岭结构快速设计" whose six
// icon buttons drop down the groups of "QxJGHT.mnu" and whose seventh leaves the
// toolbox. A chosen entry sends its command; toolbar buttons run entries by name and
// the toolbar menu commands pop a submenu up under a toolbar button.
#pragma once

#include "menus/menuindex.h"
#include "menus/menuitem.h"
#include "platform/framework/wfx.h"
#include "platform/maker/PxnControl.h"
#include "platform/maker/ZaZivuv3O.h"

#include <memory>
#include <optional>
#include <string>

inline constexpr int kToolbarCount = 33;  // toolbar numbers 0 to 32
inline constexpr int kScaleBarNumber = 33;  // the scale bar's place in the show flags

class CMenuDlgBar : public CDialogBar {
public:
    CMenuDlgBar();
    // Members go in reverse order of declaration: the built menu (the whole tree) first,
    // then the indexes, both record lists, the display menu and the buttons.
    ~CMenuDlgBar() override = default;

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // The framework's idle pass would grey buttons nobody serves: all seven stay enabled.
    void OnUpdateButton(CCmdUI* pCmdUI);

    // Runs the first entry whose name matches, Latin letters in any case: 1, or 0 when none does.
    int RunMenuItem(const std::wstring& name);
    // Pops submenu `submenu` of group `group` up under button `button` of toolbar `toolbar`,
    // with the images of bitmap strip `strip` (0: none) on its plain entries.
    void DropMenuAtButton(int group, int submenu, int button, UINT strip, int toolbar);
    // The idle timer stops when every toolbar is hidden (the last drawing closed).
    void StopIdleTimer();

    int m_barShow[kToolbarCount + 1];     // toolbars, then the scale bar (1 at construction)
    int m_barCreated[kToolbarCount] = {};

private:
    friend void CreateMenuDlgBar();

    // Buttons, menus and title once the window exists.
    void Fill();
    // The bar's buttons and its drop-downs' entries; what it leaves goes to its owner.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void DropDown(int button);
    void RunEntry(UINT id);
    void UpdateEntries(HMENU popup);
    void GreyNullCommandEntries();
    void GiveIcons(HMENU popup);
    void GiveStripImages(HMENU submenu, CImageList& images);
    void Track(HMENU popup, POINT at);
    const MenuCaptionIndex& IconsByCaption();

    COMMCONTROL::CButtonST m_buttons[7];  // exit, then the six drop-downs
    CNewMenu m_displayMenu;               // works over the built menu before each display
    CMyMenuItemList m_commands;           // records of the built menu
    CMyMenuItemList m_icons;              // a second reading, for icon names by caption
    MenuIdIndex m_commandIds;             // the built menu's ids; they never change
    std::optional<MenuCaptionIndex> m_iconCaptions;  // made at the first drop-down
    std::unique_ptr<CMenu> m_builtMenu;
};

// Start-up: creates, fills and floats the bar (just beyond the screen's right edge) with
// its hidden handler window; the module then has no bar when either window fails.
void CreateMenuDlgBar();
// Unload: closes and deletes the bar, then the handler window.
void DestroyMenuDlgBar();
// Shows or hides the bar and lays the host's frame out again (drawings opened and closed).
void ShowMenuDlgBar(bool show);

// Command VK5: shows the bar.
void Vk5();
// The toolbar menu commands: drops the menu of that command's row, if the command has one.
void DropToolbarMenu(const wchar_t* command);
