// The menu suites' host: a scripted host with the module of a tree loaded, and the
// module's entries in the host's menu bar.
#pragma once

#include "support.h"

#include <string>
#include <vector>

namespace menus_e2e {

using e2e::FreshTree;
using e2e::ReadGbkFile;
using e2e::WriteGbkFile;

constexpr wchar_t kHostKey[] = L"Software\\ZembrikaHost-e2e-menus";

inline void StartHostWithModule(const std::wstring& tree, int drawings,
                                const std::wstring& acadver = L"19.1s (LMS Tech)")
{
    e2e::StartHostWithModule(kHostKey, tree, drawings, acadver);
}

// The host's menu-bar captions after the host's own entries (from the first module entry on).
std::vector<std::wstring> ModuleMenus();

}  // namespace menus_e2e
