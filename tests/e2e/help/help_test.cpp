// Help and document commands: each opens its shipped document, starts its program or
// shows the About box; the office programs come from their App Paths entries.
#include "support.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// A key of its own, so this program's host settings stay apart from the core tests' key.
constexpr wchar_t kHostKey[] = L"Software\\ZembrikaHost-e2e-help";
// The machine-wide App Paths entry that QXWORD reads; set-up and tear-down delete it, so only a
// case that writes its own Path value has one.
constexpr wchar_t kWordKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Winword.exe";

// The last line of a record, "(none)" when nothing was recorded.
std::wstring Last(const std::vector<std::wstring>& lines)
{
    return lines.empty() ? L"(none)" : lines.back();
}

class HelpCommands : public testing::Test {
protected:
    void SetUp() override
    {
        // Each test works in its own copy of the tree, since one test deletes a shipped document.
        tree_ = e2e::FreshTree();
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, kWordKey);
        e2e::StartHostWithModule(kHostKey, tree_, 1);
    }
    void TearDown() override
    {
        hostctl::Stop();
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, kWordKey);
    }

    static void Run(const std::wstring& command)
    {
        hostctl::Type(command + L" ");
        hostctl::Pump();
    }
    // The "Sys\\..\\" step is kept unresolved, as in the path the module hands on, so the recorded
    // text compares equal.
    std::wstring Hlp(const std::wstring& name) const { return tree_ + L"Sys\\..\\Hlp\\" + name; }
    static std::vector<std::wstring> Commands()
    {
        std::vector<std::wstring> lines;
        for (const hostctl::ProcessRecord& p : hostctl::StartedProcesses())
            lines.push_back(p.commandLine);
        return lines;
    }

    std::wstring tree_;
};

TEST_F(HelpCommands, EachDocumentCommandOpensItsShippedFile)
{
    struct Case {
        const wchar_t* command;
        const wchar_t* file;
        bool compiledHelp;
    } const cases[] = {
        {L"QXHLP", L"澄岭结构快速设计软件说明书.pdf", false},
        {L"QXBANHLP", L"Vk50_LB.chm", true},
        {L"QXGUIFAN", L"设计规范.chm", true},
        {L"LGF_HNT", L"混凝土结构设计规范_GB_50010-2010.chm", true},
        {L"LGF_HZ", L"建筑结构荷载规范_GB_50009-2012.chm", true},
        {L"LGF_KZ", L"建筑抗震设计规范_GB_50011-2010.chm", true},
        {L"LGF_DJ", L"建筑地基基础设计规范_GB_50007-2011.chm", true},
        {L"LGF_QT", L"砌体结构设计规范_GB_50003-2011.chm", true},
        {L"LGF_GJG", L"钢结构设计规范.chm", true},
        {L"LGF_ZJ", L"建筑桩基技术规范.chm", true},
        {L"LGF_BG", L"biaoge.chm", true},
    };
    for (const Case& c : cases) {
        Run(c.command);
        const std::wstring path = Hlp(c.file);
        EXPECT_TRUE(std::filesystem::exists(path)) << c.file << " is shipped";
        // Compiled help is recorded as a help call, "path | 0 | 0"; the PDF is recorded as a shell
        // open, with the two fields after the path empty.
        if (c.compiledHelp)
            EXPECT_EQ(Last(hostctl::HelpCalls()), path + L" | 0 | 0") << c.command;
        else
            EXPECT_EQ(Last(hostctl::ShellOpens()), path + L" |  | ") << c.command;
    }
    Run(L"QXURL");
    // Only the scheme of the opened address is checked.
    EXPECT_TRUE(Last(hostctl::ShellOpens()).starts_with(L"https://")) << Last(hostctl::ShellOpens());
    EXPECT_TRUE(hostctl::MessageBoxes().empty());
}

TEST_F(HelpCommands, AMissingDocumentIsLeftToTheViewerToReport)
{
    const std::wstring path = Hlp(L"建筑桩基技术规范.chm");
    ASSERT_TRUE(DeleteFileW(path.c_str()));
    const size_t lines = hostctl::CommandLineHistory().size();
    Run(L"LGF_ZJ");
    EXPECT_EQ(Last(hostctl::HelpCalls()), path + L" | 0 | 0");
    EXPECT_TRUE(hostctl::MessageBoxes().empty());
    // The history grows by exactly one line, the command's echo, so the module printed nothing
    // about the missing file.
    EXPECT_EQ(hostctl::CommandLineHistory().size(), lines + 1) << "only the command's echo";
}

TEST_F(HelpCommands, QxhelpOpensTheTopicItIsGiven)
{
    hostctl::EvalLisp(L"(qxhelp \"biaoge.chm::/index.htm\")");
    // The topic string is passed on as given, without the Hlp folder in front.
    EXPECT_EQ(Last(hostctl::HelpCalls()), L"biaoge.chm::/index.htm | 0 | 0");
}

TEST_F(HelpCommands, AccessoriesStartByName)
{
    for (const wchar_t* command : {L"QXNOTEPAD", L"QXCALC", L"QXEXPL"})
        Run(command);
    // The three start in the order typed, each by its bare file name with no path.
    EXPECT_EQ(Commands(), (std::vector<std::wstring>{L"notepad.exe", L"calc.exe", L"EXPLORER.EXE"}));
}

TEST_F(HelpCommands, WordStartsFromItsAppPathsFolderQuoted)
{
    struct Case {
        const wchar_t* folder;  // null: no App Paths entry
        std::vector<std::wstring> started;
    } const cases[] = {
        {nullptr, {}},
        {L"", {}},
        {L"C:\\Office\\", {L"\"C:\\Office\\Winword.exe\""}},
        // A blank in the folder cannot make "C:\Program" the program.
        {L"C:\\Program Files\\Office\\", {L"\"C:\\Program Files\\Office\\Winword.exe\""}},
        // Nor can a quote end the path early; no file name holds one.
        {L"C:\\x\" calc.exe \"\\", {}},
    };
    for (const Case& c : cases) {
        // Each case starts without the entry; a null folder leaves it so, while "" writes an empty
        // Path value.
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, kWordKey);
        if (c.folder) {
            // The byte count includes the terminating null: "C:\\Office\\" is 10 characters, so
            // (10 + 1) × 2 = 22 bytes.
            const DWORD bytes = static_cast<DWORD>((wcslen(c.folder) + 1) * sizeof(wchar_t));
            ASSERT_EQ(RegSetKeyValueW(HKEY_LOCAL_MACHINE, kWordKey, L"Path", REG_SZ, c.folder, bytes), ERROR_SUCCESS);
        }
        const size_t before = Commands().size();
        Run(L"QXWORD");
        const std::vector<std::wstring> all = Commands();
        // Only what this run of QXWORD started is compared, by slicing off the processes recorded
        // before it.
        EXPECT_EQ(std::vector<std::wstring>(all.begin() + static_cast<long>(before), all.end()), c.started)
            << (c.folder ? c.folder : L"(no entry)");
    }
    const size_t before = Commands().size();
    Run(L"QXEXCEL");
    EXPECT_EQ(Commands().size(), before) << "no Excel entry, nothing started";
}

// A modal dialog of the module's resources: its icon is found, the main window waits.
TEST_F(HelpCommands, TheAboutBoxIsAModalDialogOfTheModule)
{
    bool mainWindowDisabled = false, hasIcon = false;
    hostctl::AnswerNextDialog([&](HWND box) {
        // The callback runs while the box is up, so this reads the main window's state during the
        // modal loop.
        mainWindowDisabled = !IsWindowEnabled(adsw_acadMainWnd());
        // A non-zero STM_GETICON from control 30102 means an icon was set on it.
        hasIcon = SendMessageW(GetDlgItem(box, 30102), STM_GETICON, 0, 0) != 0;
        SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    });
    Run(L"A_VEXO");
    // The record pairs the dialog's title with its result, 1 being the IDOK the click sent.
    EXPECT_EQ(hostctl::Dialogs(), std::vector<std::wstring>{L"关于 澄岭结构快速设计 -> 1"});
    EXPECT_TRUE(mainWindowDisabled);
    EXPECT_TRUE(hasIcon);
    // Once the box has closed, the main window is enabled again.
    EXPECT_TRUE(IsWindowEnabled(adsw_acadMainWnd()));
}

}  // namespace
