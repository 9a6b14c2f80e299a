// The service the screen-menu module ("QxAcadMenuTool.arx") publishes through the
// host's service registry: its name, its two functions and how they are called.
// The base module looks the functions up by name; the companion exports them.
#pragma once

#include "platform/framework/cstring.h"

inline constexpr wchar_t kMenuToolService[] = L"QxAcadMenuTool";
inline constexpr wchar_t kShowMenuToolSymbol[] = L"I_QxAcadShowMenuTool";
inline constexpr wchar_t kHideMenuToolSymbol[] = L"I_QxAcadHideMenuTool";

// Shows the screen menu. kind: 3 for this toolbox's menu. menuFile: the screen-menu
// definition file; iconLibrary: the icon library; both with every backslash written
// twice. Each string is the callee's own copy. The result is not used by callers.
using ShowMenuToolFn = int (*)(int kind, CString menuFile, CString iconLibrary);
// Hides the screen menu. kind as above; text: empty.
using HideMenuToolFn = int (*)(int kind, CString text);
