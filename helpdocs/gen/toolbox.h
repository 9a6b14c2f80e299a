// Everything the help pages say about the module, taken from its own tables: the pure
// tables compiled in, the others read from their sources (sourcetable.h), the menu files
// read as the module reads them.
#pragma once

#include "helpdocs/gen/menumodel.h"
#include "helpdocs/gen/sourcetable.h"

#include <map>
#include <string>
#include <vector>

struct Toolbox {
    std::string commandGroup;
    std::vector<CommandEntry> commands;
    MenuModel pulldown;  // QxJGMainmnu0.mnu
    MenuModel menubar;   // QxJGHT.mnu
    std::vector<SourceRow> iniRows;       // file, section, key, default of every settings key
    std::vector<SourceRow> helpRows;      // document commands
    std::vector<SourceRow> demoRows;      // demonstration films
    std::vector<SourceRow> singleBarRows; // single-toolbar commands
    std::vector<SourceRow> dropRows;      // toolbar menu commands
    std::vector<SourceRow> relayRows;     // edit relays
    std::vector<SourceRow> barButtons;    // the scale bar's icon buttons
    std::vector<SourceRow> modeButtons;   // the scale bar's mode buttons
    std::vector<SourceRow> menubarButtons;  // the menu bar's buttons
    std::map<std::string, int> resourceIds;
    std::string toolFolder;               // where the direct-start tools lie, below the module folder
    std::string launchSource;             // the launchers' source, for the programs they start
    std::vector<std::string> tips;
};

Toolbox LoadToolbox(const std::string& sourceRoot);

// Where a command is offered and what it does, in the manual's words.
struct CommandUse {
    std::string caption;             // what the user sees for it; empty when nothing names it
    std::vector<std::string> places; // menu paths and toolbars that send it
    std::vector<std::string> facts;  // what it does, from the tables behind it
};
CommandUse DescribeCommand(const Toolbox& toolbox, const std::string& name);

// The toolbar a single-toolbar command shows ("" when none), by toolbar number.
std::string ShowCommandOf(const Toolbox& toolbox, int toolbar);
// The caption of the first menu-bar entry of that item name.
const MenuEntry* MenubarEntry(const Toolbox& toolbox, const std::string& itemName);
// Resource id of a name in resources/resource.h, or a number as written.
int ResourceId(const Toolbox& toolbox, const std::string& nameOrNumber);
