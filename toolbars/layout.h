// Which toolbars are seen and where: the presets, the single-toolbar commands, the
// saved layout "VK50.BAR" beside the module and the switch "CurToolBarShow". The
// show flags live in the menu bar window; number 33 there is the scale bar.
#pragma once

class CControlBar;

// The preset commands (QXSETBARTY, QXSETBARGJ, QXSETBARPF, QXSETBARHT, QXSETBARFH):
// applies the preset of that command name.
void ApplyPresetCommand(const wchar_t* command);
// QXSETBAR8: hides every toolbar and switches the toolbars off for the next load.
void QxSetBar8();
// QXBARPOS: applies the current layout again, keeping the show flags.
void QxBarPos();
// The single-toolbar commands (LTBSPEC ... LTBFHE, LTBBL): shows the toolbar of that
// command name.
void ShowBarCommand(const wchar_t* command);
void ShowOneBar(int number);

// The show flags of the menu bar window (toolbars 0 to 32, then the scale bar), or null
// while there is no menu bar window.
int* ShowFlags();
// Shows or hides every built toolbar, and the scale bar, from the show flags.
void ApplyBarShow();
// Hides every built toolbar (the last drawing closed) and stops the menu bar's timer.
void HideAllBars();
// Docks `bar` on the side of `reference`, just right of (or below) it.
void DockBarNextTo(CControlBar* bar, CControlBar* reference);

// Start-up: reads the layout file into the show flags, the records' positions and the
// current layout. Unload: writes them, the current preset's group forced on.
void LoadBarLayout();
void SaveBarLayout();
