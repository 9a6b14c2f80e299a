/*
 * Replays a menu file line by line, keeping a stack of the group caption and the captions of the
 * submenus now open. From this it collects the groups, the position of each popup directly under a
 * group, and each command entry with its caption path. CommandWord then takes the command name out
 * of what an entry sends.
 */
#include "helpdocs/gen/menumodel.h"

#include "helpdocs/gen/text.h"
#include "menus/menuline.h"

#include <sstream>

namespace {

std::string TrimRight(std::string text)
{
    // When the text is all blanks, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
    // whole string is erased.
    text.erase(text.find_last_not_of(" \t\r\n") + 1);
    return text;
}

}  // namespace

MenuModel ReadMenuModel(const std::string& text)
{
    MenuModel model;
    std::vector<std::string> path;  // as the builder's stack: group, then open submenus
    int position = 0;               // entries so far in the current group's popup
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::wstring wide = Wide(line) + L"\n";
        if (!MenuLineCounts(wide)) continue;
        const MenuLine parsed = ParseMenuLine(wide);
        const std::string caption = Utf8(parsed.text);
        const bool topLevel = path.size() == 1;
        switch (parsed.kind) {
        case kMenuGroup:
            model.groups.push_back(caption);
            path = {caption};
            position = 0;
            break;
        case kMenuSubmenuStart:
            if (path.empty()) break;
            // The key is the group index and the slot in that group's popup. After one command and
            // one separator in group 0, a submenu start is keyed (0, 2).
            if (topLevel) model.popups[{static_cast<int>(model.groups.size()) - 1, position++}] = caption;
            path.push_back(caption);
            break;
        case kMenuSeparator:
            if (topLevel) ++position;
            break;
        case kMenuSubmenuEnd:
            if (path.size() > 1) path.pop_back();
            break;
        case kMenuCommand:
        case kMenuSubmenuLast:
            // A last-of-submenu item seen directly under a group has no submenu to close, so it is
            // dropped; the pop below then never removes the group itself.
            if (path.empty() || (parsed.kind == kMenuSubmenuLast && topLevel)) break;
            if (topLevel) ++position;
            model.entries.push_back({static_cast<int>(model.groups.size()) - 1, path, Utf8(parsed.name), caption,
                                     TrimRight(Utf8(parsed.command)), parsed.disabled != 0});
            if (parsed.kind == kMenuSubmenuLast) path.pop_back();
            break;
        }
    }
    return model;
}

std::string CommandWord(const std::string& sent)
{
    const size_t start = sent.find_first_not_of(" \t");
    // A leading "(" marks a LISP expression, which has no command word; an all-blank string also
    // gives empty.
    if (start == std::string::npos || sent[start] == '(') return {};
    const std::string word = sent.substr(start, sent.find_first_of(" \t\r\n", start) - start);
    return word == "NULLCMD" ? std::string() : word;
}
