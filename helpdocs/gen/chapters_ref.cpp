// The reference chapters: launchers and documents, tip of the day, settings, commands;
// and the title pages of the stand-in help files.
#include "helpdocs/gen/chapters.h"

#include "helpdocs/gen/text.h"
#include "tools/calctable.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace {

// The help table's targets in the help folder start with this prefix; DocumentCommands keeps only
// the rows whose target does. The doubled backslashes are C++ escapes, so the prefix is "..\Hlp\".
constexpr char kHelpFolder[] = "..\\Hlp\\";

// Points at the span id "cmd-<name>" that CommandChapter wraps around each command, so the name
// must be spelled exactly as in the command table for the link to land.
std::string CommandLink(const std::string& name)
{
    return "<a href=\"commands.htm#cmd-" + name + "\">" + Code(name) + "</a>";
}

// Only the caption is used here, although DescribeCommand also returns the places and facts that
// CommandChapter shows.
std::string CaptionOf(const Toolbox& t, const std::string& command)
{
    return DescribeCommand(t, command).caption;
}

// How a document command opens its target, by the help table's way.
std::string HowOpened(const std::string& way)
{
    // Keys are the help table's way names as the table spells them. An unknown way throws below,
    // so a new way added to the table stops the build instead of leaving the 方式 column empty.
    static const std::map<std::string, std::string> ways = {
        {"HelpWay::ShellOpen", "由系统关联的程序打开"},   {"HelpWay::WebPage", "用浏览器打开"},
        {"HelpWay::CompiledHelp", "用 HTML 帮助打开"},    {"HelpWay::Program", "启动程序"},
        {"HelpWay::Office", "按注册表 App Paths 找到并启动"},
    };
    const auto it = ways.find(way);
    if (it == ways.end()) throw std::runtime_error("unknown way " + way);
    return it->second;
}

// What each settings key is for, by its key in the settings table.
const std::map<std::string, std::string> kKeyMeanings = {
    {"IniKey::CurWorkPath", "工作目录；为空时启动写入 C:\\QxWork\\ 并建立该目录。主设计程序和计算程序在这里读写数据"},
    {"IniKey::AutoRun", "工作目录初次写入时置为 0；供工具箱的其他程序使用"},
    {"IniKey::CurDesPath", "启动时写入本模块所在的目录，供工具箱的其他程序查找"},
    {"IniKey::CurToolBarShow", "1：启动时建立并恢复工具条；0：不显示工具条"},
    {"IniKey::CurScrMenuType", "非 0 时装入菜单组源文件 Vexo.m（否则 Vexo.m0），为 1 时比例条启动时隐藏"},
    {"IniKey::CfgCurScrMenuType", "菜单组定时装入时读取；QXHTGJ、QXZDHT 和定时器写回 0"},
    {"IniKey::TipStartUp", "0：启动时显示每日提示；1：不显示"},
    {"IniKey::TipFilePos", "下一条提示在 tips.txt 中的字节位置"},
    {"IniKey::TipTimeStamp", "tips.txt 的建立时间；文件换新时从第一条提示重新开始"},
    {"IniKey::FontUserDefine", "装入绘图模块时写入：自定义字体目录（空）"},
    {"IniKey::FontSupport", "装入绘图模块时写入：宿主程序的 Support\\ 目录"},
    {"IniKey::FontUserSupport", "装入绘图模块时写入：宿主程序的 UserDataCache\\Support\\ 目录"},
    {"IniKey::FontFonts", "装入绘图模块时写入：宿主程序的 Fonts\\ 目录"},
};

// The command table's group headings, by the words each starts with.
std::string GroupTitle(const std::string& heading)
{
    // Each start is tested in array order and the first one the heading begins with wins.
    // rfind(start, 0) == 0 is a starts-with test, so "Toolbar menu …" skips "Toolbar layout" and
    // matches "Toolbar menu".
    static const std::pair<const char*, const char*> titles[] = {
        {"Pull-down", "下拉菜单与菜单切换"},     {"Menu bar", "菜单条"},
        {"Screen menu", "屏幕菜单"},             {"Toolbar layout", "工具条布局与显示"},
        {"Toolbar menu", "工具条菜单命令（在按钮下弹出菜单）"}, {"Scale bar", "比例条"},
        {"Calculation", "计算工具与演示"},       {"Hand-off", "主设计程序"},
        {"Help", "帮助与文档"},                  {"Edit", "编辑命令转发"},
        {"Tip", "每日提示"},
    };
    for (const auto& [start, title] : titles)
        if (heading.rfind(start, 0) == 0) return title;
    // A group heading that matches no start stops the build, so every group in the command table
    // needs an entry above.
    throw std::runtime_error("no title for the command group " + heading);
}

std::string FileName(const std::string& target)
{
    // Keeps what follows the last backslash, so "..\Hlp\a.chm" gives "a.chm". With no backslash,
    // rfind gives npos, npos + 1 wraps to 0, and the whole target is kept.
    return target.substr(target.rfind('\\') + 1);
}

}  // namespace

// Pairs are returned in help-table order as (column 0 command, bare file name of the column 2
// target). Several commands may name the same file, which is how StandInPage finds all the
// commands that open one page.
std::vector<std::pair<std::string, std::string>> DocumentCommands(const Toolbox& t)
{
    std::vector<std::pair<std::string, std::string>> documents;
    for (const SourceRow& row : t.helpRows)
        if (row[2].text.rfind(kHelpFolder, 0) == 0) documents.emplace_back(row[0].text, FileName(row[2].text));
    return documents;
}

Page LauncherChapter(const Toolbox& t)
{
    // Aggregate order is file, title, body, sections, keywords. The <h1> added next is not a
    // Heading, so the chapter title does not appear as a section in the contents tree.
    Page page{"launchers.htm", "第5章 计算工具、演示和文档", {}, {}, {}};
    page.Add("<h1>" + page.title + "</h1>\n");
    page.Heading(2, "calc", "5.1 由主设计程序打开的计算");
    page.Add(Para("这些命令通过宿主的 LISP 函数 STARTAPP 启动主设计程序 " + Utf8(kMainProgram) + "（注册表 "
                  "HKCU\\SOFTWARE\\Korvath\\ZadIru\\VKS 的 Location 所指目录，没有时为模块旁的 Vks\\），参数 " +
                  Utf8(VkOpenArgument(L"<代码>")) + " 告诉它打开哪一项计算。主设计程序不存在时提示“功能启动失败”。"));
    std::vector<std::vector<std::string>> calcs;
    // One row per entry of the compiled calculation table. Its fields are wide strings, so each is
    // converted with Utf8 before it goes into HTML.
    for (const CalcRow& row : kCalcTable) {
        const std::string command = Utf8(row.command);
        calcs.push_back({CommandLink(command), Escape(CaptionOf(t, command)), Code(Utf8(row.code)),
                         Code(Utf8(row.program))});
        // Every calculation command indexes to the "calc" section, not to its own row.
        page.keywords.push_back({command, "calc"});
    }
    page.Add(Table({"命令", "计算", "代码", "计算程序"}, calcs));

    page.Heading(2, "direct", "5.2 直接启动的工具");
    std::vector<std::vector<std::string>> direct;
    for (const CommandEntry& command : t.commands) {
        // An empty result means the handler starts no program from the tool folder; those commands
        // are left out of this table.
        const std::string program = ProgramStartedBy(t.launchSource, command.handler);
        if (program.empty()) continue;
        // Drops the first three characters of toolFolder before the program name. The paragraph
        // below still shows the whole folder text.
        direct.push_back({CommandLink(command.name), Escape(CaptionOf(t, command.name)),
                          Code(t.toolFolder.substr(3) + program)});
    }
    page.Add(Para("这些工具在模块目录的 " + t.toolFolder + " 中，不经过主设计程序直接启动。"));
    page.Add(Table({"命令", "工具", "程序"}, direct));

    page.Heading(2, "demo", "5.3 操作演示");
    std::vector<std::vector<std::string>> demos;
    // Column 0 is the command and column 1 is the part between "DM_" and ".EXE" of the demo
    // program in Sys\Demo\.
    for (const SourceRow& row : t.demoRows)
        demos.push_back({CommandLink(row[0].text), Escape(CaptionOf(t, row[0].text)),
                         Code("Sys\\Demo\\DM_" + row[1].text + ".EXE")});
    page.Add(Table({"命令", "演示", "程序"}, demos));

    page.Heading(2, "handoff", "5.4 交给主设计程序");
    page.Add(Para("命令 QXGJJS 把当前工作目录写进临时目录中的命令文件 ~VK50_0.CMD，启动或唤醒主设计程序，由它完成结构计算。"));

    page.Heading(2, "docs", "5.5 帮助、文档和常用程序");
    std::vector<std::vector<std::string>> docs;
    // Lists every help row, not only those under the help folder; HowOpened throws on a row whose
    // way it does not know.
    for (const SourceRow& row : t.helpRows)
        docs.push_back({CommandLink(row[0].text), Escape(CaptionOf(t, row[0].text)), Escape(HowOpened(row[1].text)),
                        Code(row[2].text)});
    page.Add(Table({"命令", "名称", "方式", "文件、地址或程序"}, docs));
    page.Add(Para("文件路径相对于模块目录。各设计规范的帮助文件只是替代页：软件不附带规范原文，请使用正式出版的规范。"
                  "A_VEXO 显示“关于”对话框。"));
    return page;
}

Page TipChapter(const Toolbox& t, Pictures& pictures)
{
    Page page{"tips.htm", "第6章 每日提示", {}, {}, {}};
    page.Add("<h1>" + page.title + "</h1>\n");
    page.Heading(2, "dialog", "6.1 “日积月累”对话框");
    // The picture must be one the build produced, or Img throws and the chapter is not written.
    page.Add("<p>" + pictures.Img("b30065.bmp", "日积月累") + "</p>\n");
    page.Add(Para("命令 QXTIPDAY 随时显示“日积月累”对话框，每次显示下一条提示；SHOWTIPDAY 只在“启动时显示”勾选时显示。"
                  "“下一个”显示下一条，最后一条之后回到第一条；按“关闭”时保存“启动时显示”的勾选。"));
    page.Heading(2, "file", "6.2 提示文件");
    page.Add(Para("提示来自配置目录的 tips.txt（GBK 编码），一行一条，每行最多 999 个字符。以分号、空格或制表符开头的行和空行不是提示。"
                  "读到的位置保存在 QxJGHT.INI 的 [Tip] 节中（第7章），文件换新后从第一条开始。"));
    page.Heading(2, "list", "6.3 随软件提供的提示");
    std::vector<std::string> tips;
    // Tips are plain text while List takes HTML items, so each tip is escaped here.
    for (const std::string& tip : t.tips) tips.push_back(Escape(tip));
    page.Add(List(tips));
    return page;
}

Page SettingsChapter(const Toolbox& t)
{
    Page page{"settings.htm", "第7章 设置文件", {}, {}, {}};
    page.Add("<h1>" + page.title + "</h1>\n");
    page.Add(Para("设置保存在 Windows 的 INI 文件中，工具箱的几个程序共用。不带目录的文件名位于 Windows 目录；FontPath.ini 在模块目录中。"
                  "节名不区分大小写。"));
    std::vector<std::string> files;
    // Files are gathered in the order they first appear in the settings table. Column 2 equal to
    // "true" marks a file in the module directory, which gets the "模块目录\" prefix.
    for (const SourceRow& row : t.iniRows) {
        const std::string file = (row[2].text == "true" ? "模块目录\\" : "") + row[1].text;
        // A linear search keeps first-seen order; a set would sort the names and change the
        // section numbers.
        if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
    }
    // Section f is numbered 7.(f+1) and anchored "file-f", so the first file is 7.1 with anchor
    // "file-0".
    for (size_t f = 0; f < files.size(); ++f) {
        const std::string anchor = "file-" + std::to_string(f);
        page.Heading(2, anchor, "7." + std::to_string(f + 1) + " " + files[f]);
        page.keywords.push_back({files[f], anchor});
        std::vector<std::vector<std::string>> rows;
        for (const SourceRow& row : t.iniRows) {
            // Rebuilds the file name with the same expression as above, so a row lands under
            // exactly the section its file produced.
            if ((row[2].text == "true" ? "模块目录\\" : "") + row[1].text != files[f]) continue;
            const auto meaning = kKeyMeanings.find(row[0].text);
            // Every settings key must have a text in kKeyMeanings; a new key without one stops the
            // build.
            if (meaning == kKeyMeanings.end()) throw std::runtime_error("no meaning for " + row[0].text);
            std::string section = "[" + row[3].text + "]";
            // Column 3 is the section the key is read from and column 4 the one it is written to;
            // both are shown only when they differ.
            if (row[4].text != row[3].text) section += "（写入时为 [" + row[4].text + "]）";
            // A non-empty column 6 is shown as code. Otherwise column 7 goes into the cell as it
            // is, as HTML and unescaped.
            rows.push_back({Code(row[5].text), Escape(section), row[6].text.empty() ? row[7].text : Code(row[6].text),
                            Escape(meaning->second)});
            page.keywords.push_back({row[5].text, anchor});
        }
        page.Add(Table({"键", "节", "缺省", "含义"}, rows));
    }
    // Numbered one past the last file, so two files give "7.3".
    page.Heading(2, "other", "7." + std::to_string(files.size() + 1) + " 其他");
    page.Add(List({"工具条布局：模块目录中的 VK50.BAR，退出时写入，启动时读取。",
                   "主设计程序的目录：注册表 HKCU\\SOFTWARE\\Korvath\\ZadIru\\VKS 的字符串值 Location。",
                   "宿主设置：模块建立并使用宿主配置 qxHT，把绘图模块的目录加到宿主的支持路径，并装入菜单组 vexo。"}));
    return page;
}

Page CommandChapter(const Toolbox& t)
{
    Page page{"commands.htm", "第8章 命令一览", {}, {}, {}};
    page.Add("<h1>" + page.title + "</h1>\n");
    page.Add(Para("本模块在命令组 " + t.commandGroup + " 中注册下列 " + std::to_string(t.commands.size()) +
                  " 个命令，可在命令行输入（不区分大小写），也由菜单项和工具条按钮发出。"));
    std::string group;
    std::vector<std::vector<std::string>> rows;
    int number = 0;
    // Writes the rows gathered for the current group as one table and clears them. The first call,
    // made before any row exists, adds nothing.
    const auto flush = [&] {
        if (!rows.empty()) page.Add(Table({"命令", "作用", "说明", "位置"}, rows));
        rows.clear();
    };
    for (const CommandEntry& command : t.commands) {
        // A new numbered section starts whenever the group differs from the previous command's.
        // Commands of one group must therefore be adjacent in t.commands, or the group gets a
        // second section with a new number.
        if (command.group != group) {
            flush();
            group = command.group;
            ++number;
            page.Heading(2, "group-" + std::to_string(number), "8." + std::to_string(number) + " " + GroupTitle(group));
        }
        const CommandUse use = DescribeCommand(t, command.name);
        std::vector<std::string> places;
        for (const std::string& place : use.places) places.push_back(Escape(place));
        std::vector<std::string> facts;
        for (const std::string& fact : use.facts) facts.push_back(Escape(fact));
        // This span id is what CommandLink in both chapter files links to.
        rows.push_back({"<span id=\"cmd-" + command.name + "\">" + Code(command.name) + "</span>", Escape(use.caption),
                        Join(facts, "；<br>"), Join(places, "<br>")});
        page.keywords.push_back({command.name, "cmd-" + command.name});
    }
    // The last group has no following change of group to flush it, so its table is written here.
    flush();
    return page;
}

// Gathers the commands whose document is this file, in help-table order. The first command's
// caption becomes the page and document title, and the page is always named index.htm.
Page StandInPage(const Toolbox& t, const std::string& file)
{
    std::vector<std::string> commands;
    for (const auto& [command, document] : DocumentCommands(t))
        if (document == file) commands.push_back(command);
    // A file that no help row opens has no title to take, so the build stops.
    if (commands.empty()) throw std::runtime_error("no command opens " + file);
    const std::string title = CaptionOf(t, commands.front());
    Page page{"index.htm", title, {}, {}, {}};
    page.Add("<h1 class=\"cover\">" + Escape(title) + "</h1>\n");
    page.Add(Para("本帮助文件是替代页：澄岭结构快速设计不附带《" + title + "》的文本。请查阅正式出版的规范或文档；"
                  "软件的使用方法见说明书（命令 QXHLP）。"));
    std::vector<std::vector<std::string>> rows;
    for (const std::string& command : commands) {
        const CommandUse use = DescribeCommand(t, command);
        std::vector<std::string> places;
        for (const std::string& place : use.places) places.push_back(Escape(place));
        rows.push_back({Code(command), Escape(use.caption), Join(places, "<br>")});
    }
    page.Add("<p>打开本文件的命令：</p>\n" + Table({"命令", "名称", "位置"}, rows));
    // An empty anchor indexes the page itself rather than a place inside it.
    for (const std::string& command : commands) page.keywords.push_back({command, ""});
    page.keywords.push_back({title, ""});
    return page;
}
