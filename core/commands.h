// The module's host commands: one table, registered at start-up under the group
// "Zembrika" and removed, with the companion modules' groups, at unload.
#pragma once

void RegisterCommands();
void RemoveCommandGroups();
