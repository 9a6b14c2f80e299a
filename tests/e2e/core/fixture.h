// The core suite's tree and host: one copy of the installation tree for the whole
// program, and a scripted host with a drawing open and the module loaded.
#pragma once

#include "support.h"

#include <gtest/gtest.h>

namespace e2e {

constexpr wchar_t kHostKey[] = L"Software\\ZembrikaHost-e2e-core";

const std::wstring& TreeRoot();  // ...\root\ (trailing backslash)
inline std::wstring ModuleFile() { return ModuleFileIn(TreeRoot()); }
inline std::wstring SysFile(const std::wstring& name) { return TreeRoot() + L"Sys\\" + name; }

// A scripted host with one new drawing, without the module; settings files stay as they are.
void StartHost();

class HostWithModule : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace e2e
