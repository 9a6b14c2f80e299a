// The table window's message interface (ZaZivuv3O's CTableWnd). Whoever drives a
// table from outside (the stand-in host's scripts, tests) goes through these
// constants and messages only, so it needs neither the library nor its classes.
//
// Rows are numbered from 1 (row 0 is the title row), columns from 1. A cell
// position travels as MAKEWPARAM(row, column).
#pragma once

#include <windows.h>

// Class name of every table window; a driver finds tables among a window's
// descendants by it. The table's control id is that of the placeholder it replaced.
inline constexpr wchar_t kEasyTableClass[] = L"QxEasyTable";

enum : UINT {
    // Number of rows and columns: returns MAKELRESULT(rows, columns).
    ETM_GETSIZE = WM_USER + 0x300,
    // wParam = MAKEWPARAM(row, column), lParam = RECT*. Scrolls the cell into view,
    // as a user does before clicking it, and fills its rectangle in the table's
    // client coordinates. Returns TRUE when the position lies in the grid (with or
    // without a cell); FALSE leaves the rectangle alone.
    ETM_SHOWCELL,
    // wParam = MAKEWPARAM(row, column), lParam = wchar_t* or null. The text the
    // cell shows: returns its length without the terminator, or -1 when there is
    // no cell there; a buffer, when given, must hold length + 1 characters.
    ETM_GETCELLTEXT,
    // The open in-place editor: an edit control, or a combo box (with its own edit
    // inside) for a cell with a drop-down list. Returns its HWND, or 0.
    ETM_GETEDITOR,
    // wParam unused, lParam = wchar_t* or null. The hint the table shows now (a
    // cell's hint, or why a typed value was refused), as ETM_GETCELLTEXT; 0 when
    // none is shown.
    ETM_GETHINT,
    // Posted by the table to itself: destroys the editors it closed, once the
    // control that reported the end of editing is out of its own procedure.
    ETM_DROPEDITORS,
};

// Reactions of CEasyTableWnd::AddReact.
enum : int {
    // Accepted and kept with the table's reactions; it has no effect of its own.
    kEasyReactNone = 4,
    // After every change of a cell by the user (bound variable written, then
    // AfterDataChange), the table sends `message` to its parent window with
    // wParam = the reaction's parameter and lParam = MAKELPARAM(row, column).
    kEasyReactNotifyParent = 5,
};

// Style bits of CreateEasyTable.
enum : int {
    kEasyStyleBorder = 0x1,  // a sunken client edge
    kEasyStyleScroll = 0x4,  // a vertical scroll bar while the rows do not fit
};
