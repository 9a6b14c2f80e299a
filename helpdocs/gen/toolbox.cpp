/*
 * Loads every table the help pages draw on from the source tree into one Toolbox, then answers
 * questions about it. For one command name, DescribeCommand gathers the menu paths and toolbars
 * that send it, collects facts from each side table keyed by that name, and picks the caption
 * shown for it. LoadToolbox must run first, and each read throws when a file, table or constant is
 * missing.
 */
#include "helpdocs/gen/toolbox.h"

#include "helpdocs/gen/text.h"
#include "toolbars/catalogue.h"
#include "toolbars/presets.h"
#include "tools/calctable.h"
#include "tools/tipsfile.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <stdexcept>

namespace {

// Commands that no menu, toolbar or table names; what they do is said here.
const std::map<std::string, std::string> kUnnamedCommands = {
    {"QXZILIAO", "保留的命令，运行时不做任何事"},
    {"SHOWTIPDAY", "启动时的每日提示：仅当“启动时显示”勾选时显示“日积月累”对话框"},
};

std::string Upper(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool SameCommand(const std::string& a, const std::string& b)
{
    // An empty name never matches, so entries whose CommandWord is empty (LISP or NULLCMD) are
    // never taken for a command. The comparison ignores ASCII case.
    return !a.empty() && Upper(a) == Upper(b);
}

std::string MenuPlace(const char* where, const MenuEntry& entry, size_t skip)
{
    // skip drops leading captions, clamped to the path's length. Path {Group, Draw} with caption
    // Line and skip 1 gives "where › Draw › Line".
    std::vector<std::string> path(entry.path.begin() + static_cast<long>(std::min(skip, entry.path.size())),
                                  entry.path.end());
    path.push_back(entry.caption);
    return std::string(where) + " › " + Join(path, " › ");
}

std::string BarTitle(int toolbar)
{
    // toolbar indexes CatalogueBars() directly, so it must be a valid bar number.
    return Utf8(CatalogueBars()[static_cast<size_t>(toolbar)].title);
}

const SourceRow* RowOf(const std::vector<SourceRow>& rows, const std::string& command)
{
    // Rows match on the exact text of their first field, case included, unlike SameCommand; the
    // first match wins.
    for (const SourceRow& row : rows)
        if (!row.empty() && row[0].text == command) return &row;
    return nullptr;
}

std::vector<std::string> TipsOf(const std::string& text)
{
    std::vector<std::string> tips;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A line is kept, in its UTF-8 form, only when IsTipLine accepts its wide form with the
        // line feed put back.
        if (IsTipLine(Wide(line) + L"\n")) tips.push_back(line);
    }
    return tips;
}

}  // namespace

Toolbox LoadToolbox(const std::string& root)
{
    const auto source = [&](const char* path) { return ReadFile(root + "/" + path); };
    Toolbox t;
    const std::string commands = source("core/commands.cpp");
    // at() throws std::out_of_range when the source has no such constant, so loading fails instead
    // of leaving the field empty.
    t.commandGroup = StringConstantsOf(commands).at("kCommandGroup");
    t.commands = CommandTableOf(commands);
    t.pulldown = ReadMenuModel(source("data/Cfg/QxJGMainmnu0.mnu"));
    t.menubar = ReadMenuModel(source("data/Cfg/QxJGHT.mnu"));
    const std::string settings = source("core/settings.cpp");
    t.iniRows = TableRows(settings, "kIniTable", StringConstantsOf(settings));
    const std::string help = source("tools/help.cpp");
    t.helpRows = TableRows(help, "kHelpTable", StringConstantsOf(source("tools/help.h")));
    t.launchSource = source("tools/launch.cpp");
    t.demoRows = TableRows(t.launchSource, "kDemoTable");
    t.toolFolder = StringConstantsOf(t.launchSource).at("kToolFolder");
    t.singleBarRows = TableRows(source("toolbars/layout.cpp"), "kSingleBarTable");
    const std::string menubar = source("menus/menudlgbar.cpp");
    t.dropRows = TableRows(menubar, "kToolbarMenuTable");
    t.menubarButtons = TableRows(menubar, "kButtons");
    t.relayRows = TableRows(source("tools/relays.cpp"), "kRelayTable");
    const std::string scalebar = source("scalebar/dlgbarbl.cpp");
    t.barButtons = TableRows(scalebar, "buttons");
    t.modeButtons = TableRows(scalebar, "kModeButtons");
    t.resourceIds = DefinesOf(source("resources/resource.h"));
    t.tips = TipsOf(source("data/Cfg/tips.txt"));
    return t;
}

int ResourceId(const Toolbox& toolbox, const std::string& nameOrNumber)
{
    if (const auto it = toolbox.resourceIds.find(nameOrNumber); it != toolbox.resourceIds.end()) return it->second;
    // A name not in the header is read as a number only when it starts with a digit: "201" gives
    // 201, while an unknown name throws.
    if (!nameOrNumber.empty() && std::isdigit(static_cast<unsigned char>(nameOrNumber[0])))
        return std::stoi(nameOrNumber);
    throw std::runtime_error("unknown resource " + nameOrNumber);
}

std::string ShowCommandOf(const Toolbox& toolbox, int toolbar)
{
    for (const SourceRow& row : toolbox.singleBarRows)
        if (row[1].text == std::to_string(toolbar)) return row[0].text;
    return {};
}

const MenuEntry* MenubarEntry(const Toolbox& toolbox, const std::string& itemName)
{
    for (const MenuEntry& entry : toolbox.menubar.entries)
        if (entry.name == itemName) return &entry;
    return nullptr;
}

CommandUse DescribeCommand(const Toolbox& t, const std::string& name)
{
    CommandUse use;
    // named keeps only the first caption offered, so the order of the searches below sets
    // priority: pull-down menu, menu bar, toolbar buttons, the drop-down popup, then the notes
    // table.
    const auto named = [&](const std::string& caption) {
        if (use.caption.empty()) use.caption = caption;
    };
    for (const MenuEntry& entry : t.pulldown.entries)
        if (SameCommand(CommandWord(entry.command), name)) {
            named(entry.caption);
            use.places.push_back(MenuPlace("下拉菜单", entry, 1));
        }
    for (const MenuEntry& entry : t.menubar.entries)
        if (SameCommand(CommandWord(entry.command), name)) {
            named(entry.caption);
            use.places.push_back(MenuPlace("菜单条", entry, 0));
        }
    for (const CatalogueButton& button : CatalogueButtons())
        if (button.kind == kCommand && SameCommand(CommandWord(Utf8(button.target)), name)) {
            named(Utf8(button.caption));
            use.places.push_back("工具条 " + std::to_string(button.toolbar) + "“" + BarTitle(button.toolbar) + "”");
        }

    if (const CalcRow* calc = FindCalcByCommand(Wide(name)))
        use.facts.push_back("由主设计程序 " + Utf8(kMainProgram) + " 打开计算，代码 " + Utf8(calc->code) + "，计算程序 " +
                            Utf8(calc->program));
    if (const SourceRow* demo = RowOf(t.demoRows, name))
        use.facts.push_back("播放演示 Demo\\DM_" + (*demo)[1].text + ".EXE");
    if (const SourceRow* help = RowOf(t.helpRows, name))
        use.facts.push_back("打开 " + (*help)[2].text);
    if (const Preset* preset = FindPresetCommand(Wide(name).c_str())) {
        std::vector<std::string> titles;
        for (int bar : preset->shown) titles.push_back("“" + BarTitle(bar) + "”");
        use.facts.push_back("工具条组合：" + Join(titles, "、"));
    }
    if (const SourceRow* single = RowOf(t.singleBarRows, name)) {
        const std::string& bar = (*single)[1].text;
        // A bar field that does not start with a digit is taken as the scale bar; any other is a
        // toolbar number.
        const bool scaleBar = !std::isdigit(static_cast<unsigned char>(bar[0]));
        use.facts.push_back(scaleBar ? std::string("显示或隐藏比例条") : "显示或隐藏工具条“" + BarTitle(std::stoi(bar)) + "”");
    }
    if (const SourceRow* drop = RowOf(t.dropRows, name)) {
        const int group = std::stoi((*drop)[1].text), submenu = std::stoi((*drop)[2].text);
        const auto popup = t.menubar.popups.find({group, submenu});
        // The popup at (group, position) must exist on the menu bar. A row 2, 1, 5, 0 names popup
        // (2, 1) and says button 1 of toolbar 5, since the button index is shown counting from 1.
        if (popup == t.menubar.popups.end()) throw std::runtime_error(name + " drops a menu the menu bar has not");
        named(popup->second);
        use.facts.push_back("在工具条“" + BarTitle(std::stoi((*drop)[3].text)) + "”第 " +
                            std::to_string(std::stoi((*drop)[4].text) + 1) + " 个按钮下弹出菜单条的“" +
                            t.menubar.groups[static_cast<size_t>(group)] + " › " + popup->second + "”");
    }
    if (const SourceRow* relay = RowOf(t.relayRows, name)) {
        std::vector<std::string> targets;
        for (const std::string& target : (*relay)[1].items) targets.push_back(CommandWord(target));
        use.facts.push_back("按当前编辑类型转发为 " + Join(targets, " / "));
    }
    if (const auto note = kUnnamedCommands.find(name); note != kUnnamedCommands.end()) named(note->second);
    // A command that no menu or button offers is named by what its table says it does.
    if (use.caption.empty() && !use.facts.empty()) {
        // A command named only by the demo table gets the demo fact as its caption, and that fact
        // leaves the facts list.
        use.caption = use.facts.front();
        use.facts.erase(use.facts.begin());
    }
    // Every command must end with a caption, so the manual never lists a command with nothing said
    // about it.
    if (use.caption.empty()) throw std::runtime_error("nothing says what " + name + " does");
    return use;
}
