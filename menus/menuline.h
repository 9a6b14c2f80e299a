// The one line grammar shared by the toolbox's menu definition files. Pure text
// functions, no Windows calls, so they are tested natively.
#pragma once

#include <string>

// Kinds of menu line, as stored in a menu record.
enum MenuLineKind : unsigned {
    kMenuGroup = 0,         // "[caption]": starts a top-level popup
    kMenuSubmenuStart = 1,  // "[->caption]": opens a nested popup
    kMenuSubmenuLast = 2,   // name "[<-caption]" command: adds the item, then closes the submenu
    kMenuSeparator = 3,     // "[--..."
    kMenuCommand = 4,       // name "[caption]" command
    kMenuSubmenuEnd = 5,    // "[<-...]": closes the open submenu
};

struct MenuLine {
    unsigned kind = kMenuGroup;
    int disabled = 0;  // caption began with "~", or the command is exactly "NULLCMD"
    std::wstring name;
    std::wstring text;
    std::wstring command;
};

// Only this many characters of a line are looked at.
inline constexpr size_t kMenuLineLookedAt = 499;

// Whether a line, as read with its line break, yields a record: longer than three
// characters, not a "#" comment in the first column, not blank.
bool MenuLineCounts(const std::wstring& line);

// The record of a line read with its line break. Never fails.
MenuLine ParseMenuLine(const std::wstring& line);
