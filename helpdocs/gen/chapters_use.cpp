// The chapters on using the toolbox: start, menus, toolbars, scale bar.
#include "helpdocs/gen/chapters.h"

#include "helpdocs/gen/text.h"
#include "scalebar/feedtext.h"
#include "toolbars/catalogue.h"
#include "toolbars/presets.h"
#include "tools/calctable.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace {

// Same link form as in the reference chapters; its target is the "cmd-" span on commands.htm.
std::string CommandLink(const std::string& name)
{
    return "<a href=\"commands.htm#cmd-" + name + "\">" + Code(name) + "</a>";
}

// What an entry or a button sends, linked to the command when it is one of the module's.
std::string SentCell(const Toolbox& toolbox, const std::string& sent)
{
    // CommandWord takes the command word out of the sent text. It is compared with each module
    // command ignoring letter case, and a match links under the command's own spelling. Text with
    // no matching command is shown as code, and empty text as a dash.
    const std::string word = CommandWord(sent);
    for (const CommandEntry& command : toolbox.commands)
        if (!word.empty() && command.name.size() == word.size() &&
            std::equal(word.begin(), word.end(), command.name.begin(),
                       [](char a, char b) { return std::toupper(a) == std::toupper(b); }))
            return CommandLink(command.name);
    return sent.empty() ? std::string("—") : Code(sent);
}

std::string Title(int toolbar)
{
    // Indexes the toolbar catalogue directly, so the number must lie in 0 to kBarCount − 1.
    return Utf8(CatalogueBars()[static_cast<size_t>(toolbar)].title);
}

std::string BarLink(int toolbar)
{
    // The anchor "bar-N" matches the one ToolbarChapter gives toolbar N.
    return "<a href=\"toolbars.htm#bar-" + std::to_string(toolbar) + "\">" + std::to_string(toolbar) + " " +
           Escape(Title(toolbar)) + "</a>";
}

}  // namespace

Page CoverPage(const std::vector<Page>& chapters)
{
    Page page{"index.htm", kManualTitle, {}, {}, {}};
    page.Add("<h1 class=\"cover\">" + Escape(kManualTitle) + "</h1>\n");
    page.Add(Para("本说明书由软件的命令表、菜单文件、工具条目录、比例条、启动表和设置表在编译时生成，"
                  "与所安装的软件一致。"));
    std::vector<std::string> items;
    for (const Page& chapter : chapters)
        items.push_back("<a href=\"" + chapter.file + "\">" + Escape(chapter.title) + "</a>");
    page.Add("<h2>目录</h2>\n" + List(items));
    return page;
}

Page IntroChapter(const Toolbox& t)
{
    Page page{"intro.htm", "第1章 概述与启动", {}, {}, {}};
    page.Add("<h1>" + page.title + "</h1>\n");
    page.Heading(2, "what", "1.1 软件做什么");
    page.Add(Para("澄岭结构快速设计是结构工程绘图工具箱的基础模块 Zembrika.arx，在 CAD 宿主程序中运行。"
                  "结构工程师用它绘制钢筋混凝土、砌体、基础和钢结构的详图：它提供 " +
                  std::to_string(t.commands.size()) + " 个命令（命令组 " + t.commandGroup + "）、宿主菜单栏中的下拉菜单、"
                  "自己的菜单条、" + std::to_string(kBarCount) + " 个浮动工具条和绘图比例条，并启动工具箱的计算程序、"
                  "主设计程序、绘图模块和帮助文档。"));
    page.Add(Para("绘图命令本身由随模块装入的绘图模块（Plotkit 等）完成；本模块负责把菜单项和工具条按钮变成命令，"
                  "按当前比例换算输入的长度，并在需要时装入对应的绘图模块。"));

    page.Heading(2, "folders", "1.2 安装目录");
    // Table cells are HTML, so the literal Chinese texts go in unescaped, while the main program's
    // name is escaped.
    page.Add(Table({"目录", "内容"},
                   {{Code("Sys\\"), "本模块 Zembrika.arx、厂商库、绘图模块和 LISP 程序包"},
                    {Code(t.toolFolder.substr(3)), "直接启动的计算工具"},
                    {Code("Sys\\Demo\\"), "操作演示程序 DM_*.EXE"},
                    {Code("Cfg\\"), "菜单文件 QxJGMainmnu0.mnu、QxJGHT.mnu，提示文件 tips.txt，菜单组源文件，图标库 Pictlib.dll"},
                    {Code("Hlp\\"), "本说明书和帮助文件（见第5章）"},
                    {Code("Vks\\"), "主设计程序 " + Escape(Utf8(kMainProgram)) + " 和它打开的计算程序"}}));
    page.Add(Para("模块按自己所在的目录找到其余文件：配置目录是模块目录下的 ..\\Cfg\\，帮助目录是 ..\\Hlp\\。"));

    page.Heading(2, "start", "1.3 启动");
    page.Add(Para("在宿主程序中用 APPLOAD 装入 Sys\\Zembrika.arx，或在命令行输入："));
    // Each doubled backslash in the C++ literal becomes "\\" in the page, the escaped backslash a
    // LISP string needs.
    page.Add("<p>" + Code("(arxload \"D:\\\\Zembrika\\\\Sys\\\\Zembrika.arx\")") + "</p>\n");
    std::vector<std::string> pulldowns;
    // Popups are keyed by (group, index); only group 0 becomes pull-down menus, listed in the
    // map's key order.
    for (const auto& [key, caption] : t.pulldown.popups)
        if (key.first == 0) pulldowns.push_back("“" + Escape(caption) + "”");
    page.Add("<p>装入后：</p>\n" +
             List({"宿主菜单栏的末尾出现下拉菜单 " + Join(pulldowns) + "（第2章）；",
                   "命令组 " + Escape(t.commandGroup) + " 的全部命令可以在命令行输入（第8章）；",
                   "设置 CurToolBarShow 为 1 时恢复上次的工具条布局，否则用 " + CommandLink("QXSETBAR") +
                       " 或工具条组合命令显示工具条（第3章）；",
                   "绘图比例条停靠在窗口底部（第4章）；",
                   "工作目录（VK50.INI 的 CurWorkPath，第7章）不存在时自动建立。"}));
    page.Add(Para("关闭最后一个图形时菜单条和工具条隐藏，打开图形后重新出现。卸载模块时保存工具条布局（模块目录中的 VK50.BAR），"
                  "并移去菜单、工具条、比例条和全部命令。"));

    page.Heading(2, "read", "1.4 各章内容");
    page.Add(Para("第2章列出每个下拉菜单项和菜单条菜单项及其命令；第3章列出全部工具条和按钮；第4章说明比例条如何换算和输入长度；"
                  "第5章是计算工具、演示和文档的启动表；第6章是每日提示；第7章是设置文件；第8章按功能列出全部命令。"));
    return page;
}

Page MenuChapter(const Toolbox& t, Pictures& pictures)
{
    Page page{"menus.htm", "第2章 菜单", {}, {}, {}};
    page.Add("<h1>" + page.title + "</h1>\n");
    page.Heading(2, "pulldown", "2.1 宿主菜单栏中的下拉菜单");
    page.Add(Para("下拉菜单来自配置目录的 QxJGMainmnu0.mnu：文件第一组中的每个子菜单成为宿主菜单栏上的一个下拉菜单。"
                  "宿主重建菜单栏后，模块每 2 秒检查一次，缺少“QX工具”时重新加入；命令 QXMAINMNU 立即加入。"));
    for (const auto& [key, caption] : t.pulldown.popups) {
        // Only group 0 of the pull-down menu file makes pull-down menus, matching the intro's
        // list.
        if (key.first != 0) continue;
        const std::string anchor = "pull-" + std::to_string(key.second);
        page.Heading(3, anchor, caption);
        page.keywords.push_back({caption, anchor});
        std::vector<std::vector<std::string>> rows;
        for (const MenuEntry& entry : t.pulldown.entries) {
            // Keeps the entries of group 0 whose second path element is this popup's caption.
            // Paths shorter than two are skipped.
            if (entry.group != 0 || entry.path.size() < 2 || entry.path[1] != caption) continue;
            std::string where;
            // Levels from index 2 form a trail, so a path {a, popup, "X"} gives "X › caption".
            for (size_t i = 2; i < entry.path.size(); ++i) where += Escape(entry.path[i]) + " › ";
            rows.push_back({where + Escape(entry.caption), SentCell(t, entry.command)});
        }
        page.Add(Table({"菜单项", "命令"}, rows));
    }

    page.Heading(2, "menubar", "2.2 菜单条");
    page.Add(Para("菜单条是模块自己的一排按钮（命令 VK5 显示），菜单来自配置目录的 QxJGHT.mnu。第 0 组不在菜单条上弹出；"
                  "按钮依次弹出第 1 组起的各组。工具条上的菜单项按钮按名称运行这里的菜单项，工具条菜单命令在按钮下弹出这里的子菜单。"
                  "图标取自图标库 Pictlib.dll 中与名称同名的位图。"));
    std::vector<std::vector<std::string>> buttons;
    // Column 1 is a resource name turned into an id by ResourceId, and column 2 is the tooltip,
    // used as alt text and label.
    for (const SourceRow& row : t.menubarButtons)
        buttons.push_back({pictures.Icon(ResourceId(t, row[1].text), row[2].text), Escape(row[2].text)});
    page.Add(Table({"按钮", "提示"}, buttons, "pics"));
    // Each group, group 0 included, gets a subsection "bar-group-g" captioned with its number,
    // although the text notes group 0 does not pop up.
    for (size_t g = 0; g < t.menubar.groups.size(); ++g) {
        const std::string anchor = "bar-group-" + std::to_string(g);
        page.Heading(3, anchor, "第 " + std::to_string(g) + " 组：" + t.menubar.groups[g]);
        page.keywords.push_back({t.menubar.groups[g], anchor});
        std::vector<std::vector<std::string>> rows;
        for (const MenuEntry& entry : t.menubar.entries) {
            if (entry.group != static_cast<int>(g)) continue;
            std::string where;
            for (size_t i = 1; i < entry.path.size(); ++i) where += Escape(entry.path[i]) + " › ";
            // MenuPicture looks the picture up by the entry's name, so every menu-bar entry needs
            // a rendered picture or Img throws.
            rows.push_back({pictures.MenuPicture(entry.name, entry.caption), where + Escape(entry.caption) +
                                (entry.disabled ? "（灰显）" : ""), SentCell(t, entry.command), Code(entry.name)});
        }
        page.Add(Table({"图标", "菜单项", "命令", "名称"}, rows, "pics"));
    }
    return page;
}

Page ToolbarChapter(const Toolbox& t, Pictures& pictures)
{
    Page page{"toolbars.htm", "第3章 工具条", {}, {}, {}};
    page.Add("<h1>" + page.title + "</h1>\n");
    page.Heading(2, "show", "3.1 显示工具条");
    page.Add(Para("软件共有 " + std::to_string(kBarCount) + " 个浮动工具条，编号 0 至 " + std::to_string(kBarCount - 1) +
                  "。命令 QXSETBAR 打开“工具条选择”对话框，勾选即显示；QXSETBAR8 显示全部工具条；QXBARPOS 把工具条放回当前组合的位置。"
                  "退出时布局保存在模块目录的 VK50.BAR 中，下次启动时恢复。"));
    std::vector<std::vector<std::string>> presets;
    // Presets are read from number 0 up until FindPreset returns null, so a gap in the numbering
    // ends the table there.
    for (int number = 0;; ++number) {
        const Preset* preset = FindPreset(number);
        if (!preset) break;
        std::string bars;
        // The separator goes before every bar link except the first.
        for (int bar : preset->shown) bars += (bars.empty() ? "" : "、") + BarLink(bar);
        presets.push_back({CommandLink(Utf8(preset->command)), std::to_string(preset->number), bars});
    }
    page.Add("<p>工具条组合命令在窗口上方排好一组工具条：</p>\n" + Table({"命令", "组合号", "显示的工具条"}, presets));
    page.Add(Para("按钮有两种：命令按钮把命令送到命令行（工具条指定了绘图模块时先装入该模块）；菜单项按钮运行菜单条中同名的菜单项（第2章）。"
                  "很多工具条的第一个按钮在自己下方弹出一组相关命令的菜单。"));

    page.Heading(2, "bars", "3.2 工具条和按钮");
    for (int bar = 0; bar < kBarCount; ++bar) {
        const std::string anchor = "bar-" + std::to_string(bar);
        page.Heading(3, anchor, std::to_string(bar) + " " + Title(bar));
        page.keywords.push_back({Title(bar), anchor});
        std::vector<std::string> facts;
        const std::string module = Utf8(CatalogueBars()[static_cast<size_t>(bar)].module);
        if (!module.empty()) facts.push_back("命令按钮由绘图模块 " + Escape(module) + " 执行");
        // The note line appears only when the bar names a drawing module or has its own show
        // command.
        if (const std::string show = ShowCommandOf(t, bar); !show.empty())
            facts.push_back("单独显示：" + CommandLink(show));
        if (!facts.empty()) page.Add("<p class=\"note\">" + Join(facts, "；") + "</p>\n");
        std::vector<std::vector<std::string>> rows;
        for (const CatalogueButton& button : ButtonsOf(bar)) {
            const std::string caption = Utf8(button.caption);
            std::string does;
            // A command button's target is sent text. Any other kind names a menu-bar entry, which
            // must exist, and its command is shown through that entry.
            if (button.kind == kCommand) {
                does = SentCell(t, Utf8(button.target));
            } else {
                const std::string item = Utf8(button.target);
                const MenuEntry* entry = MenubarEntry(t, item);
                if (!entry) throw std::runtime_error("no menu-bar entry " + item);
                does = "菜单项 " + Code(item) + "“" + Escape(entry->caption) + "”：" + SentCell(t, entry->command);
            }
            rows.push_back({pictures.Icon(button.icon, caption), Escape(caption), does});
        }
        page.Add(Table({"图片", "提示", "命令"}, rows, "pics"));
    }
    return page;
}

Page ScaleBarChapter(const Toolbox& t, Pictures& pictures)
{
    // Default-constructed, so the start scale and base value printed below follow the scale bar's
    // own defaults.
    const CBiLiData defaults;
    Page page{"scalebar.htm", "第4章 比例条", {}, {}, {}};
    page.Add("<h1>" + page.title + "</h1>\n");
    page.Heading(2, "scale", "4.1 绘图比例");
    page.Add(Para("比例条停靠在宿主窗口底部（可拖到顶部或浮动），显示当前详图的绘图比例 1:N。启动时 N = " +
                  std::to_string(defaults.nCurBiLi) + "。在比例格中输入 N（1 至 100000）即改变比例，新比例同时交给绘图模块 Plotkit.arx；"
                  "其他模块也可以通过导出函数 SetCurBiLi 设置比例。"));
    page.Add(Para("输入的长度乘以换算系数 k = " + std::to_string(defaults.nBaseBiLi) + " / N 后才送到命令行，角度不换算。"
                  "例如按 1:" + std::to_string(defaults.nCurBiLi) + " 绘图时 k = " +
                  std::to_string(defaults.nBaseBiLi / defaults.nCurBiLi) + "。"));

    page.Heading(2, "modes", "4.2 三种输入方式");
    // Indexed by mode number, both for the mode buttons and for the three example modes; the mode
    // button rows beyond these three names would fall outside it.
    const char* modeNames[] = {"长度 L", "相对坐标 @Δx,Δy", "长度和角度 @L<θ"};
    std::vector<std::vector<std::string>> modes;
    for (size_t mode = 0; mode < t.modeButtons.size(); ++mode) {
        const SourceRow& row = t.modeButtons[mode];
        // Each mode shows the two icons from columns 1 and 2, both with the column 3 tooltip as
        // alt text.
        modes.push_back({pictures.Icon(ResourceId(t, row[1].text), row[3].text) + " " +
                             pictures.Icon(ResourceId(t, row[2].text), row[3].text),
                         modeNames[mode], Escape(row[3].text)});
    }
    page.Add(Table({"按钮", "方式", "提示"}, modes));
    page.Add(Para("输入表中填入数值后，右边的大按钮显示换算后将要输入的文字；按下它，或在任何程序中按 Ctrl+Shift+Z（或 Ctrl+Shift+F11），"
                  "文字就作为键盘输入送到宿主命令行。长度方式下勾选“+回车”时数字后跟一个空格，宿主立即接受。"));

    page.Heading(2, "examples", "4.3 换算示例");
    std::vector<std::vector<std::string>> examples;
    // Nine rows: three scales times three modes. Only the scale and mode are set on the data, so
    // the sent text is what BuildCmdText makes from the rest of CBiLiData's defaults.
    for (int scale : {50, 100, 20}) {
        for (int mode = 0; mode < 3; ++mode) {
            CBiLiData data;
            data.nCurBiLi = scale;
            data.nInputMode = mode;
            const std::string typed = mode == 0 ? "L = 800" : mode == 1 ? "Δx = 800, Δy = 600" : "L = 800, θ = 30";
            examples.push_back({"1:" + std::to_string(scale), modeNames[mode], Escape(typed),
                                Code(Utf8(BuildCmdText(data).text))});
        }
    }
    page.Add(Table({"比例", "方式", "输入", "送到命令行（末尾的空格相当于回车）"}, examples));
    // Default data shows the text as built and then as TextForCommandLine passes it while a
    // command name containing ARRAY is running.
    CBiLiData array;
    page.Add(Para("阵列命令（宿主变量 CMDNAMES 含 ARRAY）进行中时，去掉末尾的一个空格，以免结束阵列命令的提示：例如 " +
                  Utf8(BuildCmdText(array).text) + "送入时为 " +
                  Utf8(TextForCommandLine(BuildCmdText(array).text, L"ARRAY")) + "。"));
    std::vector<std::vector<std::string>> lists;
    // Each range by a value at its top, the last by one above 1000.
    const std::pair<float, const char*> ranges[] = {
        {2.0f, "v ≤ 2"}, {100.0f, "2 < v ≤ 100"}, {1000.0f, "100 < v ≤ 1000"}, {1000.5f, "v > 1000"}};
    // CommonValueList chooses the list by the value given, so each range is shown through one
    // value inside it.
    for (const auto& [value, range] : ranges) lists.push_back({Escape(range), Escape(Utf8(CommonValueList(value)))});
    lists.push_back({"角度 θ", Escape(Utf8(kAngleList))});
    page.Add("<p>数值格的下拉列表按格中已有的值给出常用值：</p>\n" + Table({"格中的值", "常用值"}, lists));

    page.Heading(2, "buttons", "4.4 其他按钮和命令");
    std::vector<std::vector<std::string>> buttons;
    for (const SourceRow& row : t.barButtons) {
        // A zero id means the button has no icon; it is the one that shows the converted text, so
        // a label stands in its picture cell.
        const int icon = ResourceId(t, row[2].text);
        buttons.push_back({icon ? pictures.Icon(icon, row[4].text) : std::string("（换算结果）"), Escape(row[4].text)});
    }
    page.Add(Table({"按钮", "提示"}, buttons));
    page.Add(Para("两个下拉列表列出当前图形的尺寸样式和文字样式，选中即设为当前样式。命令 SHOWBLBAR 显示比例条，HIDEBLBAR 隐藏，"
                  "LREBL_BAR 重新读取样式列表，LTBBL 切换比例条的显示。"));
    return page;
}
