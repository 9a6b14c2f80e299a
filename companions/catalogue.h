// The companion modules that stand in for the toolbox's outside modules. Each says
// on the command line that it has loaded ("[Plotkit] loaded") and, when one of its
// commands runs, which ("[Plotkit1] LDSTL"), so tests can see what reached it.
//
// A companion serves the commands of its row here, which the base module's own code
// sends, and those the build assigns it in the generated table of what the shipped
// menus and toolbars send (served.h, written by servedgen.cpp).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace companions {

struct Command {
    const wchar_t* name = nullptr;
    // A LISP symbol the command counts its runs in, or null.
    const wchar_t* counter = nullptr;
};

inline constexpr size_t kMaxCommands = 8;

// One row of the generated table: a command the menus or toolbars send, and its server.
struct ServedCommand {
    const wchar_t* tag;   // the serving companion's tag
    const wchar_t* name;
};

struct Companion {
    const wchar_t* tag;        // the module's file name without its extension
    const wchar_t* extension;  // of its file
    const wchar_t* group;      // its command group, or null without commands
    std::array<Command, kMaxCommands> commands;  // the unused tail has null names
    // The screen-menu module: publishes the menu-tool service and shows the screen menu.
    bool screenMenu = false;
};

inline constexpr Companion kCompanions[] = {
    {L"Plotcore", L".dbx", nullptr, {}},  // an object enabler: no commands
    {L"glimpse10", L".arx", nullptr, {}},
    // The menu bar window's exit button sends VK5QUIT.
    {L"Plotkit", L".arx", L"Plotkit",
     {{{L"INIDRAW"}, {L"LDDIM"}, {L"QXPANE"}, {L"QXCPYE"}, {L"QXDELE"}, {L"QXROTE"}, {L"QXSLEE"}, {L"VK5QUIT"}}}},
    {L"Plotkit1", L".arx", L"Plotkit1", {{{L"LDLIN"}, {L"LESLN"}, {L"LDSTL"}, {L"QXSTN"}, {L"LESTLP"}}}},
    {L"Plotkit2", L".arx", L"Plotkit2", {{{L"LDAXE"}, {L"LDNET"}, {L"LDTXT"}, {L"LETML"}, {L"LDSHT"}}}},
    {L"Plotkit3", L".arx", L"Plotkit3", {{{L"QXPANX"}, {L"QXCPYX"}, {L"QXDELX"}, {L"QXROTX"}, {L"QXSLEX"}}}},
    {L"Plotkit4", L".arx", L"Plotkit4", {{{L"QXPANG"}, {L"QXCPYG"}, {L"QXDELG"}, {L"QXROTG"}, {L"QXSLEG"}}}},
    {L"Ironkit", L".arx", L"IronKit", {{{L"LDSTE"}, {L"LDHF"}, {L"LDGEO"}}}},
    {L"Flatkit", L".arx", L"PF", {{{L"LDZHU"}, {L"LDLJZ"}, {L"LDQJZ"}}}},
    // The module's menu switches run QXMNU.
    {L"QxAcadMenuTool", L".arx", L"QxMenuTool", {{{L"QXMNU", L"QXMNU_RUNS"}}}, true},
    {L"Quirx", L".arx", nullptr, {}},
    {L"QxCK", L".arx", nullptr, {}},
    {L"Keyentry10", L".arx", nullptr, {}},
};

constexpr const Companion& FindCompanion(std::wstring_view tag)
{
    for (const Companion& c : kCompanions)
        if (tag == c.tag) return c;
    throw "unknown companion";  // a build error when used in a constant expression
}

}  // namespace companions
