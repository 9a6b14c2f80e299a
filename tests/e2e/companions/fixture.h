// The companions suite's host: a fresh installation tree for each test, so a test
// may take files out of it, and a scripted host with the module of that tree.
#pragma once

#include "support.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace companions_e2e {

constexpr wchar_t kHostKey[] = L"Software\\ZembrikaHost-e2e-companions";

class CompanionsTest : public testing::Test {
protected:
    void SetUp() override { tree_ = e2e::FreshTree(); }
    void TearDown() override
    {
        if (hostctl::IsRunning())
            hostctl::Stop();
    }

    // The host with `drawings` new drawings, then the module.
    void Start(int drawings = 1) { e2e::StartHostWithModule(kHostKey, tree_, drawings); }
    std::wstring Sys() const { return tree_ + L"Sys\\"; }

    std::wstring tree_;
};

// What the stand-ins recorded on the command line ("[Plotkit] loaded"), in order.
inline std::vector<std::wstring> Recorded()
{
    std::vector<std::wstring> lines;
    for (const std::wstring& line : hostctl::CommandLineHistory()) {
        if (line.starts_with(L"["))
            lines.push_back(line);
    }
    return lines;
}

inline bool TimerRuns(UINT_PTR id)
{
    const std::wstring tag = L":" + std::to_wstring(id) + L" ";
    for (const std::wstring& line : hostctl::RunningTimers()) {
        if (line.find(tag) != std::wstring::npos)
            return true;
    }
    return false;
}

}  // namespace companions_e2e
