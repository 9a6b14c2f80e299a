// Build-machine program: writes the table of the commands that the shipped menus and
// the toolbar catalogue send to the companion modules, and which companion serves each.
//
//   servedgen <commands.cpp> <menu file>... <output header>
//
// A command is left out when the base module registers it itself (its command table in
// commands.cpp) or a companion's own row in catalogue.h names it. Otherwise it goes to the
// module that serves a toolbar sending it, else to Plotkit, the general drawing module.
#include "companions/catalogue.h"
#include "menus/menuline.h"
#include "toolbars/catalogue.h"

#include <algorithm>
#include <cstdio>
#include <cwctype>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr size_t kModuleCommandCount = 137;
constexpr wchar_t kDefaultServer[] = L"Plotkit";

std::string ReadFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(std::string("cannot read ") + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::wstring Upper(std::wstring text)
{
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(c));
    return text;
}

// Only the ASCII command names matter here, so bytes are widened one by one.
std::wstring Widen(const std::string& text)
{
    return {text.begin(), text.end()};
}

// The names in the initialiser of kCommandTable: string literals of the rows.
std::set<std::wstring> ModuleCommands(const char* path)
{
    const std::string source = ReadFile(path);
    const size_t begin = source.find("kCommandTable[] = {");
    const size_t end = source.find("\n};", begin);
    if (begin == std::string::npos || end == std::string::npos)
        throw std::runtime_error("no command table in commands.cpp");
    const std::string table = source.substr(begin, end - begin);
    const std::regex literal(R"re(L"([A-Za-z0-9_]+)")re");
    std::set<std::wstring> names;
    for (auto it = std::sregex_iterator(table.begin(), table.end(), literal); it != std::sregex_iterator(); ++it)
        names.insert(Upper(Widen((*it)[1].str())));
    if (names.size() != kModuleCommandCount)
        throw std::runtime_error("expected " + std::to_string(kModuleCommandCount) + " commands in the table, found " +
                                 std::to_string(names.size()));
    return names;
}

// The first word of what an entry or button sends; empty for LISP and "NULLCMD".
std::wstring CommandWord(const std::wstring& text)
{
    const size_t start = text.find_first_not_of(L" \t");
    if (start == std::wstring::npos || text[start] == L'(') return {};
    const std::wstring word = text.substr(start, text.find_first_of(L" \t\r\n", start) - start);
    return word == L"NULLCMD" ? std::wstring() : Upper(word);
}

std::vector<std::wstring> MenuCommands(const char* path)
{
    std::istringstream lines(ReadFile(path));
    std::vector<std::wstring> commands;
    for (std::string line; std::getline(lines, line);) {
        const std::wstring wide = Widen(line) + L"\n";
        if (!MenuLineCounts(wide)) continue;
        const MenuLine parsed = ParseMenuLine(wide);
        if (parsed.kind == kMenuCommand || parsed.kind == kMenuSubmenuLast) {
            std::wstring command = parsed.command;
            if (!command.empty() && command.back() == L'\r') command.pop_back();
            commands.push_back(CommandWord(command));
        }
    }
    return commands;
}

// "plotkit2.arx" -> "Plotkit2", the companion's own spelling.
std::wstring CompanionTag(const std::wstring& file)
{
    const std::wstring stem = Upper(file.substr(0, file.rfind(L'.')));
    for (const companions::Companion& companion : companions::kCompanions)
        if (Upper(companion.tag) == stem) return companion.tag;
    throw std::runtime_error("a toolbar is served by an unknown module");
}

bool NamedByACompanion(const std::wstring& command)
{
    for (const companions::Companion& companion : companions::kCompanions)
        for (const companions::Command& own : companion.commands)
            if (own.name && Upper(own.name) == command) return true;
    return false;
}

std::string Narrow(const std::wstring& text)
{
    return {text.begin(), text.end()};
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::cerr << "usage: servedgen <commands.cpp> <menu file>... <output header>\n";
        return 2;
    }
    try {
        const std::set<std::wstring> moduleCommands = ModuleCommands(argv[1]);
        std::map<std::wstring, std::wstring> servers;  // command -> companion tag, first claim wins
        std::vector<std::wstring> order;
        const auto claim = [&](const std::wstring& command, const std::wstring& tag) {
            if (command.empty() || moduleCommands.count(command) || NamedByACompanion(command)) return;
            if (servers.emplace(command, tag).second) order.push_back(command);
        };
        // Toolbars first, so a command on a served toolbar goes to that toolbar's module.
        for (const CatalogueButton& button : CatalogueButtons()) {
            const std::wstring module = CatalogueBars()[button.toolbar].module;
            if (button.kind == kCommand && !module.empty()) claim(CommandWord(button.target), CompanionTag(module));
        }
        for (const CatalogueButton& button : CatalogueButtons())
            if (button.kind == kCommand) claim(CommandWord(button.target), kDefaultServer);
        for (int i = 2; i < argc - 1; ++i)
            for (const std::wstring& command : MenuCommands(argv[i])) claim(command, kDefaultServer);

        std::ofstream out(argv[argc - 1], std::ios::binary);
        out << "// Generated at build time by servedgen from the shipped menu files, the toolbar\n"
               "// catalogue and the base module's command table. Do not edit.\n"
               "#pragma once\n\n"
               "#include \"companions/catalogue.h\"\n\n"
               "namespace companions {\n\n"
               "inline constexpr ServedCommand kServedCommands[] = {\n";
        for (const std::wstring& command : order)
            out << "    {L\"" << Narrow(servers[command]) << "\", L\"" << Narrow(command) << "\"},\n";
        out << "};\n\n}  // namespace companions\n";
        return out ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "servedgen: " << error.what() << "\n";
        return 1;
    }
}
