// The preset layouts: each docks a fixed group of toolbars in a row along the top of
// the host's frame. Pure data, beside the catalogue whose numbers it uses.
#pragma once

#include <initializer_list>

inline constexpr int kNoLayout = 99;  // the layout after every toolbar was hidden

// A short list of toolbar numbers, usable in a constant table.
struct BarList {
    int count = 0;
    int bars[6] = {};

    constexpr BarList(std::initializer_list<int> list)
    {
        for (int bar : list)
            bars[count++] = bar;
    }
    constexpr const int* begin() const { return bars; }
    constexpr const int* end() const { return bars + count; }
};

struct Preset {
    int number;            // the layout number kept in the layout file
    const wchar_t* command;
    BarList shown;         // shown when the preset resets the flags, docked in this order
    BarList built;         // built when restoring, and forced on when the layout is saved
};

// The preset with that layout number; null for any other number (99 included).
const Preset* FindPreset(int layout);
// The preset run by that command name (exact spelling); null when none is.
const Preset* FindPresetCommand(const wchar_t* command);
// The toolbars a saved layout forces on: the preset's built group, preset 0's for any
// number that is not one of presets 1 to 4.
const BarList& ForcedOnAtSave(int layout);
