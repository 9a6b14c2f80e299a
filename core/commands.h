// The module's host commands: one table, registered at start-up under the group
// "Zembrika" and removed, with the companion modules' groups, at unload.
#pragma once

#include <cstddef>

struct CommandRow {
    const wchar_t* name;   // global and local name
    void (*handler)();     // null: the command's handler joins later and it does nothing yet
};

extern const CommandRow kCommandTable[];
extern const size_t kCommandCount;

constexpr wchar_t kCommandGroup[] = L"Zembrika";

void RegisterCommands();
void RemoveCommandGroups();
