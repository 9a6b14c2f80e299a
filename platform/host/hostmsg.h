// Messages other programs and modules send to the host's main window.
#pragma once

#include <windows.h>

// WM_COPYDATA with this dwData is text typed at the host's command line.
//   wParam: the sending window (the main window itself when a module sends it).
//   lpData: the wide text; cbData: its size in bytes, the terminating NUL included.
//   A blank, "\r" or "\n" in the text ends a token as the Enter key does.
//   The message is sent, not posted: it returns once the host has taken the text.
constexpr ULONG_PTR kCopyDataTypedInput = 1;
