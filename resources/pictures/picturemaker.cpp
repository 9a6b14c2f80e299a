// Plans the toolbox's pictures at build time, so no binary picture is kept in the
// sources: the menu bar's and scale bar's button icons and the button cursor, the
// toolbar buttons' icons (one per icon id of the toolbar catalogue, compiled in), the
// edit modes' icons, the toolbar menu strips, the tip's picture, and one menu image per
// item name of the menu-bar file for the icon library "Pictlib.dll". Built with the
// build machine's own compiler and run there.
//
//   picturemaker <menu file (UTF-8)> <output folder>
//
// writes one SVG drawing per picture into <out>/svg/, the plan <out>/pictures.plan that
// render.sh turns into the icon, cursor and bitmap files, <out>/toolbaricons.rc (the
// toolbar icons as module resources) and <out>/Pictlib.rc.
#include "looks.h"
#include "toolbars/catalogue.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kEditBar = 4;  // "基本编辑工具": its icons change with the edit mode

// Toolbar menu strips: the pictures of the plain entries of one submenu, in order.
struct Strip {
    int id;
    int group;
    int submenu;
};
constexpr Strip kStrips[] = {
    {31100, 4, 1}, {31101, 4, 0}, {31102, 4, 2}, {31103, 4, 3}, {31104, 4, 4}, {31105, 3, 0},
    {31106, 4, 8}, {31107, 4, 6}, {31108, 4, 7}, {31109, 4, 5}, {31110, 3, 1},
};

// ---------------------------------------------------------------------------
// The menu-bar file: item names with their commands, and the plain entries of each submenu

struct MenuNames {
    std::vector<std::string> items;                // every item name, in file order
    std::map<std::string, std::string> commands;   // item name -> command of its first line
    std::map<std::pair<int, int>, std::vector<std::string>> submenuItems;  // (group, submenu) -> plain entries
};

std::string Trimmed(const std::string& s)
{
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

MenuNames ReadMenuNames(const fs::path& path)
{
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    MenuNames names;
    int group = -1, submenu = -1, depth = 0;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() <= 2 || line[0] == '#' || Trimmed(line).empty()) continue;
        if (line[0] == '[') {
            if (line.compare(0, 3, "[->") == 0) {
                if (depth == 0) ++submenu;
                ++depth;
            } else if (line.compare(0, 3, "[<-") == 0) {
                depth = depth > 0 ? depth - 1 : 0;
            } else if (line.compare(0, 3, "[--") != 0) {
                ++group;
                submenu = -1;
                depth = 0;
            }
            continue;
        }
        const std::string name = line.substr(0, line.find_first_of(" \t"));
        if (name.empty()) continue;
        const size_t close = line.find(']');
        names.items.push_back(name);
        names.commands.emplace(name, close == std::string::npos ? std::string() : Trimmed(line.substr(close + 1)));
        const bool closes = line.find("[<-") != std::string::npos;
        if (depth == 1) names.submenuItems[{group, submenu}].push_back(name);
        if (closes && depth > 0) --depth;
    }
    return names;
}

// ---------------------------------------------------------------------------
// Drawings and the plan

std::string Body(const Look& look, const std::string& colour)
{
    return SubjectSvg(look.subject, colour) + MarkSvg(look.mark);
}

// A drawing on the 16-unit grid, as wide as `units` and stretched to width x height.
std::string Svg(int width, int height, int units, const std::string& body)
{
    std::ostringstream svg;
    svg << R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" << width << R"(" height=")" << height
        << R"(" viewBox="0 0 )" << units << R"( 16" preserveAspectRatio="none">)"
        << R"(<g fill="none" stroke-linejoin="round">)" << body << "</g></svg>\n";
    return svg.str();
}

// The button cursor: a pointer with an orange tag, so it is told from the system's.
std::string CursorSvg()
{
    return Svg(32, 32, 16,
               R"svg(<g transform="scale(0.75)">)svg" + SubjectSvg(Subject::Pointer, "") + "</g>" +
                   R"(<rect x="7.5" y="9.5" width="5" height="4" rx="0.8" fill="#f08c14" stroke="#202024" stroke-width="0.6"/>)");
}

// The tip dialog's picture: a light bulb on white, 48 x 48.
std::string TipSvg()
{
    return Svg(48, 48, 16,
               R"svg(<rect width="16" height="16" fill="#ffffff"/><g transform="translate(2.5 2) scale(0.75)">)svg" +
                   SubjectSvg(Subject::Bulb, "#f7d038") + "</g>");
}

class Plan {
public:
    explicit Plan(const fs::path& out) : out_(out) { fs::create_directories(out / "svg"); }

    // kind: ico, cur (with its hot spot), bmp (black where nothing is drawn) or white.
    void Add(const std::string& kind, const std::string& file, const std::string& svg, const std::string& extra = "")
    {
        const std::string name = fs::path(file).stem().string() + ".svg";
        std::ofstream(out_ / "svg" / name) << svg;
        plan_ << kind << ' ' << file << " svg/" << name << (extra.empty() ? "" : " " + extra) << '\n';
    }
    void Write() const { std::ofstream(out_ / "pictures.plan") << plan_.str(); }
    const fs::path& Folder() const { return out_; }

private:
    fs::path out_;
    std::ostringstream plan_;
};

// No two pictures of different meaning may show the same subject with the same mark.
class LookRegister {
public:
    void Use(const Look& look, const std::string& meaning)
    {
        const auto key = std::make_pair(static_cast<int>(look.subject), static_cast<int>(look.mark));
        const auto [it, added] = meanings_.emplace(key, meaning);
        if (!added && it->second != meaning)
            throw std::runtime_error("\"" + meaning + "\" and \"" + it->second + "\" have the same picture");
    }

private:
    std::map<std::pair<int, int>, std::string> meanings_;
};

// Commands compare without regard to case, as the host looks them up.
std::string Upper(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string CommandOf(const CatalogueButton& button, const MenuNames& names)
{
    std::string target;
    for (const wchar_t* c = button.target; *c && *c != L' '; ++c) target.push_back(static_cast<char>(*c));
    if (button.kind == kCommand) return Upper(target);
    const auto found = names.commands.find(target);
    if (found == names.commands.end()) throw std::runtime_error("the menu file has no item " + target);
    return Upper(found->second);
}

void PlanIcons(Plan& plan, const MenuNames& names, LookRegister& looks, std::set<std::string>& used)
{
    std::set<int> written;
    for (const ModuleIcon& icon : ModuleIcons()) {
        looks.Use(icon.look, icon.meaning);
        plan.Add("ico", "i" + std::to_string(icon.id) + ".ico", Svg(16, 16, 16, Body(icon.look, icon.colour)));
        written.insert(icon.id);
    }
    std::ostringstream rc;
    rc << "// Generated by picturemaker: the toolbar buttons' icons, one per icon id.\n";
    auto addIcon = [&](int id, const std::string& command, const Look& look, int toolbar, const std::string& meaning) {
        looks.Use(look, meaning);
        used.insert(command);
        const std::string file = "i" + std::to_string(id) + ".ico";
        plan.Add("ico", file, Svg(16, 16, 16, Body(look, BarColour(toolbar))));
        rc << id << " ICON \"" << file << "\"\n";
        written.insert(id);
    };
    for (const EditModeIcon& icon : EditModeIcons()) {
        const Look look{LookOf(icon.command).subject, icon.mark};
        addIcon(icon.id, icon.command, look, kEditBar, std::string(icon.command) + " in mode " + (icon.mark == Mark::Two ? "2" : "3"));
    }
    for (const CatalogueButton& button : CatalogueButtons()) {
        if (written.count(button.icon)) continue;  // the first button with an id gives its picture
        const std::string command = CommandOf(button, names);
        addIcon(button.icon, command, LookOf(command), button.toolbar, command);
    }
    std::ofstream(plan.Folder() / "toolbaricons.rc") << rc.str();
}

// A menu entry's picture, by its item name: its command's look in its menu area's colour.
std::string MenuBody(const std::string& name, const MenuNames& names, LookRegister& looks, std::set<std::string>& used)
{
    const std::string command = Upper(names.commands.at(name));
    const Look& look = LookOf(command);
    looks.Use(look, command);
    used.insert(command);
    return Body(look, MenuColour(name));
}

void PlanMenuPictures(Plan& plan, const MenuNames& names, LookRegister& looks, std::set<std::string>& used)
{
    for (const Strip& strip : kStrips) {
        const auto found = names.submenuItems.find({strip.group, strip.submenu});
        if (found == names.submenuItems.end()) throw std::runtime_error("the menu file lacks a strip's submenu");
        std::string body;
        int x = 0;
        for (const std::string& name : found->second) {
            body += "<g transform=\"translate(" + std::to_string(x) + " 0)\">" + MenuBody(name, names, looks, used) + "</g>";
            x += 16;
        }
        plan.Add("bmp", "s" + std::to_string(strip.id) + ".bmp", Svg(x, 15, x, body));
    }

    std::ostringstream rc;
    rc << "// Generated by picturemaker: one menu image per item name of the menu-bar file.\n";
    std::set<std::string> written;
    for (const std::string& name : names.items) {
        if (!written.insert(name).second) continue;
        plan.Add("bmp", "pictlib/" + name + ".bmp", Svg(16, 15, 16, MenuBody(name, names, looks, used)));
        rc << name << " BITMAP \"pictlib/" << name << ".bmp\"\n";
    }
    std::ofstream(plan.Folder() / "Pictlib.rc") << rc.str();
}

// A row of the look table that no picture uses is a mistake in the table.
void CheckEveryLookUsed(const std::set<std::string>& used)
{
    for (const CommandLook& row : CommandLooks()) {
        if (!used.count(Upper(row.command))) throw std::runtime_error(std::string("no picture shows the command ") + row.command);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: picturemaker <menu file> <output folder>\n";
        return 2;
    }
    try {
        const fs::path out = argv[2];
        fs::create_directories(out / "pictlib");
        const MenuNames names = ReadMenuNames(argv[1]);
        Plan plan(out);
        LookRegister looks;
        std::set<std::string> used;
        PlanIcons(plan, names, looks, used);
        PlanMenuPictures(plan, names, looks, used);
        CheckEveryLookUsed(used);
        plan.Add("cur", "c30900.cur", CursorSvg(), "0 0");
        plan.Add("white", "b30065.bmp", TipSvg());
        plan.Write();
    } catch (const std::exception& e) {
        std::cerr << "picturemaker: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
