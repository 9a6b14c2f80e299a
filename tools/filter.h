// The window-message filter: runs the module's pull-down entries, whose ids the
// host's frame does not know, and tells the toolbox's other programs that this host
// is the active one when the user clicks in it or restores it.
#pragma once

#include <cstdint>

// What the filter does with a message, from its number and first parameter alone.
// Pure, so the cost of passing a message can be measured apart from the host.
enum class FilterAction {
    Pass,
    PullDownCommand,     // WM_COMMAND: an entry of the pull-down, if the id is one
    Activate,            // WM_LBUTTONDOWN, or WM_SYSCOMMAND with SC_RESTORE
    ActivateIfFrame,     // WM_NCLBUTTONDOWN: only when the host frame is the active window
};
FilterAction ClassifyMessage(unsigned message, uintptr_t wParam);

// Registers the filter with the host, once; prints "Can't register HookZoom" when refused.
void InstallMessageFilter();
// Removes it again when it was registered.
void RemoveMessageFilter();
