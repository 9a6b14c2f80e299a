// Shared by the menu tests: private copies of the installation tree, GBK files
// and a scripted host with the module loaded.
#pragma once

#include <string>
#include <vector>

namespace menus_e2e {

// A fresh copy of the installation tree, of its own for each call: ...\root\ (trailing backslash).
std::wstring FreshTree();
// Writes text as a menu file is shipped: code page 936, each "\n" written as CR LF.
void WriteGbkFile(const std::wstring& path, const std::wstring& text);
std::wstring ReadGbkFile(const std::wstring& path);

constexpr wchar_t kHostKey[] = L"Software\\ZembrikaHost-e2e-menus";

// A scripted host with a throw-away registry key, `drawings` new drawings and the
// module of `tree` loaded. The Windows folder's settings files of the toolbox are removed first.
void StartHostWithModule(const std::wstring& tree, int drawings, const std::wstring& acadver = L"19.1s (LMS Tech)");

// The host's menu-bar captions after the host's own entries (from the first module entry on).
std::vector<std::wstring> ModuleMenus();

}  // namespace menus_e2e
