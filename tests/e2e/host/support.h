// What the host tests share: a host started per test with a throw-away registry key.
#pragma once

#include "host/hostctl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace hosttest {

std::wstring HostFolder();                     // with trailing backslash
std::wstring TempFile(const std::wstring& name, const std::wstring& content);  // UTF-8 file in a temp folder
inline bool Contains(const std::vector<std::wstring>& lines, const std::wstring& text)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::wstring& l) { return l.find(text) != std::wstring::npos; });
}
// Index of the first line containing `text`, or -1.
inline int IndexOf(const std::vector<std::wstring>& lines, const std::wstring& text)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find(text) != std::wstring::npos) return static_cast<int>(i);
    }
    return -1;
}

class HostTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    static std::wstring RegistryKey();

    AcEdCommandStack* Stack() const
    {
        return static_cast<AcEdCommandStack*>(acrxSysRegistry()->at(ACRX_COMMAND_DOCK));
    }
    AcApDocument* Doc() const { return acDocManagerPtr()->curDocument(); }
};

}  // namespace hosttest
