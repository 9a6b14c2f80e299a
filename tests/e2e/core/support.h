// What the module's end-to-end tests share: a private copy of the installation
// tree, throw-away settings and registry keys, a host per test, and a probe run
// in a second process.
#pragma once

#include "host/hostctl.h"

#include <gtest/gtest.h>

#include <string>

namespace e2e {

// The copy of the installation tree this test program works in (made once).
const std::wstring& TreeRoot();   // ...\root\ (trailing backslash)
std::wstring ModuleFile();        // ...\root\Sys\Zembrika.arx
std::wstring SysFile(const std::wstring& name);

// The Windows folder's settings files of the toolbox, removed.
void RemoveWindowsIniFiles();
std::wstring WindowsIni(const std::wstring& name);
std::wstring ReadIni(const std::wstring& file, const std::wstring& section, const std::wstring& key);
std::wstring ReadFileText(const std::wstring& path);  // bytes as Latin-1, "" when missing

constexpr wchar_t kHostKey[] = L"Software\\ZembrikaHost-e2e";

// Starts a scripted host with a fresh registry key and one new drawing.
void StartHost(const std::wstring& acadver = L"19.1s (LMS Tech)");

// Runs this program again with the given argument; returns its exit code.
DWORD RunSelf(const std::wstring& argument);

bool Contains(const std::vector<std::wstring>& lines, const std::wstring& text);
int CountContaining(const std::vector<std::wstring>& lines, const std::wstring& text);

// A scripted host with one drawing open and the module loaded, quit after the test.
class HostWithModule : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace e2e
