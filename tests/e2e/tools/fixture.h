// The tools suite's host: a fresh installation tree for each test, no "Location" in
// the registry unless a test sets one, and a scripted host that really starts the
// processes it records, so the stand-in programs write down what they were given.
#pragma once

#include "support.h"
#include "tools/handofflayout.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>

namespace tools_e2e {

constexpr wchar_t kHostKey[] = L"Software\\ZembrikaHost-e2e-tools";
constexpr wchar_t kVksKey[] = L"SOFTWARE\\Korvath\\ZadIru\\VKS";

class ToolsTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The host with one drawing, then the module of this test's tree; `startProcesses`
    // really starts what the module starts instead of only recording it; `refuseFilters`
    // makes the host refuse message filters.
    void Start(bool startProcesses, bool refuseFilters = false);
    void SetLocation(const std::wstring& value);
    // Types a command and lets the host run what it queued.
    void Run(const std::wstring& command);

    std::wstring Sys() const { return tree_ + L"Sys\\"; }

    std::wstring tree_;

private:
    std::optional<std::wstring> savedLocation_;
};

// What a stand-in recorded ("<program>.txt" beside it), once it has written it; "" after 20 s.
std::wstring StandInRecord(const std::wstring& program);
// A UTF-8 file's text, "" when missing.
std::wstring Utf8FileText(const std::wstring& path);
// One line of a record, "folder: ..." given "folder".
std::wstring RecordLine(const std::wstring& record, const std::wstring& key);
// Bytes as lower-case hex, as the stand-ins record them.
std::wstring Hex(const std::string& bytes);
std::string FileBytes(const std::wstring& path);
std::wstring CommandFilePath();
std::wstring CurrentFolder();

// A signal block's state, or nullopt when the block does not exist.
std::optional<int32_t> SignalState(int number);
// The host main window a signal block names, nullptr when the block does not exist.
HWND SignalWindow(int number);

}  // namespace tools_e2e
