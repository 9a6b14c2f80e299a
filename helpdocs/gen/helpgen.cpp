// Build-machine program: writes the manual and the help files from the module's own
// tables, and checks the rendered manual.
//
//   helpgen book <source root> <pictures> <out folder> <file made in Hlp>...
//       the manual's chapter pages, their pictures and the compiled-help project; fails
//       when a document command opens a file of Hlp that is not among those made
//   helpgen standin <source root> <file name> <out folder>
//       the title page and project of a help file that stands in for a document not shipped
//   helpgen check <source root> <manual as text>
//       fails, naming them, when the manual's text leaves out a command of the command table
#include "helpdocs/gen/chapters.h"
#include "helpdocs/gen/coverage.h"
#include "helpdocs/gen/text.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>

namespace {

int Book(const std::string& root, const std::string& pictureFolder, const std::string& out,
         const std::vector<std::string>& made)
{
    const Toolbox toolbox = LoadToolbox(root);
    for (const auto& [command, file] : DocumentCommands(toolbox))
        if (std::find(made.begin(), made.end(), file) == made.end())
            throw std::runtime_error(command + " opens " + file + ", which the build does not make");
    Pictures pictures(pictureFolder);
    std::vector<Page> pages;
    pages.push_back(IntroChapter(toolbox));
    pages.push_back(MenuChapter(toolbox, pictures));
    pages.push_back(ToolbarChapter(toolbox, pictures));
    pages.push_back(ScaleBarChapter(toolbox, pictures));
    pages.push_back(LauncherChapter(toolbox));
    pages.push_back(TipChapter(toolbox, pictures));
    pages.push_back(SettingsChapter(toolbox));
    pages.push_back(CommandChapter(toolbox));
    pages.insert(pages.begin(), CoverPage(pages));
    WriteBook(out, kManualTitle, pages, pictures);
    // The order in which the PDF takes the pages.
    std::string order;
    for (const Page& page : pages) order += page.file + "\n";
    WriteFile(out + "/pages.txt", order);
    return 0;
}

int StandIn(const std::string& root, const std::string& file, const std::string& out)
{
    const Toolbox toolbox = LoadToolbox(root);
    const Page page = StandInPage(toolbox, file);
    WriteBook(out, page.title, {page}, Pictures(out));
    return 0;
}

int Check(const std::string& root, const std::string& manualText)
{
    std::vector<std::string> names;
    for (const CommandEntry& command : CommandTableOf(ReadFile(root + "/core/commands.cpp")))
        names.push_back(command.name);
    const std::vector<std::string> missing = MissingWords(ReadFile(manualText), names);
    if (missing.empty()) return 0;
    std::cerr << "the manual does not name " << missing.size() << " command(s):";
    for (const std::string& name : missing) std::cerr << ' ' << name;
    std::cerr << '\n';
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() >= 4 && args[0] == "book")
            return Book(args[1], args[2], args[3], {args.begin() + 4, args.end()});
        if (args.size() == 4 && args[0] == "standin") return StandIn(args[1], args[2], args[3]);
        if (args.size() == 3 && args[0] == "check") return Check(args[1], args[2]);
    } catch (const std::exception& error) {
        std::cerr << "helpgen: " << error.what() << '\n';
        return 1;
    }
    std::cerr << "usage: helpgen book|standin|check ... (see helpgen.cpp)\n";
    return 2;
}
