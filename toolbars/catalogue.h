// The toolbar catalogue as data: the 33 toolbars by number with their titles and
// serving modules, and their 209 buttons in order. Pure: no Windows header, so the
// unit tests and the picture maker read the same table the module builds from.
#pragma once

#include <span>

inline constexpr int kBarCount = 33;  // toolbar numbers 0 to 32

enum BarButtonKind : int {
    kCommand = 0,   // sends a host command, after its toolbar's serving module is ready
    kMenuItem = 1,  // runs an entry of the menu bar's menu by its name
};

struct CatalogueBar {
    const wchar_t* title;
    const wchar_t* module;  // the companion module serving its command buttons; "" for none
};

struct CatalogueButton {
    int toolbar;
    BarButtonKind kind;
    int icon;                // icon resource id of the module
    const wchar_t* caption;  // tooltip
    const wchar_t* target;   // command text with its trailing blank, or a menu entry's name
};

// Toolbar k is CatalogueBars()[k].
std::span<const CatalogueBar> CatalogueBars();
// Every button, toolbar by toolbar, left to right.
std::span<const CatalogueButton> CatalogueButtons();
// The buttons of toolbar k, left to right; empty for a number outside the catalogue.
std::span<const CatalogueButton> ButtonsOf(int toolbar);
// The order in which toolbars are filled when all of them are built.
std::span<const int> FillOrder();
