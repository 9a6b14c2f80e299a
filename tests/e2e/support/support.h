// What the end-to-end suites share: private copies of the installation tree,
// the Windows folder's settings files, files in the toolbox's code page, a
// scripted host with the module loaded, and a probe run in a second process.
#pragma once

#include "host/hostctl.h"

#include <string>
#include <vector>

namespace e2e {

// A fresh copy of the installation tree, of its own for each call: ...\root\ (trailing backslash).
std::wstring FreshTree();
std::wstring ModuleFileIn(const std::wstring& tree);  // <tree>Sys\Zembrika.arx

// The toolbox's settings files in the Windows folder.
std::wstring WindowsIni(const std::wstring& name);
void RemoveWindowsIniFiles();
std::wstring ReadIni(const std::wstring& file, const std::wstring& section, const std::wstring& key);

std::wstring ReadFileText(const std::wstring& path);  // the bytes as Latin-1, "" when missing
// Text as the toolbox ships it: code page 936, each "\n" written as CR LF.
void WriteGbkFile(const std::wstring& path, const std::wstring& text);
std::wstring ReadGbkFile(const std::wstring& path);

// A scripted host with a throw-away registry key and `drawings` new drawings, after the
// toolbox's settings files were removed; then the module of `tree` is loaded.
void StartHostWithModule(const std::wstring& registryKey, const std::wstring& tree, int drawings,
                         const std::wstring& acadver = L"19.1s (LMS Tech)");

// A bar's own window: a dialog (class "#32770") with that title among the child windows of
// this thread's top-level windows, docked in the frame or in a floating tool window; null
// when there is none.
HWND BarDialog(const std::wstring& title);

// Every backslash doubled, as a path is written inside a LISP string.
std::wstring Doubled(const std::wstring& text);

// Runs this program again with the given argument; returns its exit code.
DWORD RunSelf(const std::wstring& argument);

int CountContaining(const std::vector<std::wstring>& lines, const std::wstring& text);
inline bool Contains(const std::vector<std::wstring>& lines, const std::wstring& text)
{
    return CountContaining(lines, text) > 0;
}

}  // namespace e2e
