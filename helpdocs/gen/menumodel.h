// A menu file as the module builds it: its groups, the position of each popup in its
// group, and every entry that becomes a command with the captions above it.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

struct MenuEntry {
    int group = -1;
    std::vector<std::string> path;  // the group's caption, then each submenu's
    std::string name;
    std::string caption;
    std::string command;  // as sent, trailing blanks removed
    bool disabled = false;
};

struct MenuModel {
    std::vector<std::string> groups;
    std::vector<MenuEntry> entries;  // in file order; entries no menu holds are left out
    std::map<std::pair<int, int>, std::string> popups;  // (group, position in the group) -> caption
};

// The file's text in UTF-8, lines ending in a line feed (a carriage return before it is dropped).
MenuModel ReadMenuModel(const std::string& text);

// The command word of what an entry or button sends ("QXCOMTX " -> "QXCOMTX"); empty for
// a LISP expression and for "NULLCMD".
std::string CommandWord(const std::string& sent);
