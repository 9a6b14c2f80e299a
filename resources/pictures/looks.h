// What each picture of the toolbox shows: the subject and mark of every command that
// a toolbar button or a menu entry runs, the module's own buttons, the edit modes'
// icons, and the colours of the toolbars and of the menu areas.
#pragma once

#include "drawings.h"

#include <span>
#include <string>

struct Look {
    Subject subject;
    Mark mark;
};

struct CommandLook {
    const char* command;  // host command, as the menu file or a toolbar button names it
    Look look;
};

// The module's own buttons (menu bar, scale bar), each with its own colour.
struct ModuleIcon {
    int id;
    Look look;
    const char* colour;
    const char* meaning;  // icons of one meaning (a mode button lit and grey) may look alike
};

// The edit toolbar's icons for its second and third modes: the first mode's command
// pictures with the mode's mark.
struct EditModeIcon {
    int id;
    const char* command;
    Mark mark;
};

std::span<const CommandLook> CommandLooks();
std::span<const ModuleIcon> ModuleIcons();
std::span<const EditModeIcon> EditModeIcons();

// The look of a command ("LDSTL", upper or mixed case as written); throws when the
// table has no row for it, so a new command cannot go without a picture.
const Look& LookOf(const std::string& command);
// The colour of toolbar k's buttons, and of a menu entry by its item name.
std::string BarColour(int toolbar);
std::string MenuColour(const std::string& itemName);
