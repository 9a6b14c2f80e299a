// The parts that go through the stand-in host: the message box and the companions.
#include "companions/catalogue.h"
#include "companions/served.h"
#include "host/hostctl.h"
#include "platform/maker/DeZurOvev.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The suite's own registry key. It is deleted before the host starts and after it stops, so no
// settings carry over between runs.
constexpr wchar_t kRegistryKey[] = L"Software\\ZembrikaHost-e2e-maker";

std::wstring SysFolder()  // <Host>\..\root\Sys\, beside this program's folder
{
    wchar_t path[MAX_PATH];
    // The string is built from the length GetModuleFileNameW returns. Cutting after the last
    // backslash leaves the executable's folder.
    const std::wstring own(path, ::GetModuleFileNameW(nullptr, path, MAX_PATH));
    return own.substr(0, own.find_last_of(L'\\') + 1) + L"..\\root\\Sys\\";
}

bool Contains(const std::vector<std::wstring>& lines, const std::wstring& wanted)
{
    // This checks for a whole line equal to wanted, not for a substring.
    return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

class WithHost : public testing::Test {
protected:
    // One host serves every test of the suite. It starts once with the private key and a new
    // drawing, and stops once at the end.
    static void SetUpTestSuite()
    {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kRegistryKey);
        hostctl::Options options;
        options.registryKey = kRegistryKey;
        ASSERT_TRUE(hostctl::Start(options));
        ASSERT_TRUE(hostctl::NewDrawing());
    }
    static void TearDownTestSuite()
    {
        hostctl::Stop();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kRegistryKey);
    }
};

struct MessageCase {
    int iconType;
    int buttons;
    UINT expectedType;
    int expectedAnswer;  // the default button, as a scripted host answers
};

// Each row maps the module's icon and button arguments to the message-box type the host must
// receive. Buttons 0 gives MB_OK.
constexpr MessageCase kMessageCases[] = {
    {DeZurOvev::kIconWarning, 0, MB_ICONWARNING | MB_OK, IDOK},
    {DeZurOvev::kIconQuestion, MB_YESNO, MB_ICONQUESTION | MB_YESNO, IDYES},
    {DeZurOvev::kIconInformation, MB_OKCANCEL, MB_ICONINFORMATION | MB_OKCANCEL, IDOK},
    {DeZurOvev::kIconError, MB_RETRYCANCEL, MB_ICONERROR | MB_RETRYCANCEL, IDRETRY},
    {9, 99, MB_OK, IDOK},  // unknown values: no icon, a plain OK box
};

TEST_F(WithHost, MessageInfoGoesThroughTheHost)
{
    for (const MessageCase& c : kMessageCases) {
        SCOPED_TRACE(c.expectedType);
        // Counting the boxes before each call lets the check find exactly the one this call added.
        const size_t before = hostctl::MessageBoxes().size();
        // The scripted host picks the default button, so the return value shows which buttons were
        // asked for.
        EXPECT_EQ(DeZurOvev::MessageInfo(L"\n检查工具栏菜单模块是否加载？", c.iconType, c.buttons), c.expectedAnswer);
        const auto boxes = hostctl::MessageBoxes();
        ASSERT_EQ(boxes.size(), before + 1);
        EXPECT_EQ(boxes.back().text, L"\n检查工具栏菜单模块是否加载？");
        EXPECT_EQ(boxes.back().caption, L"提示");
        EXPECT_EQ(boxes.back().type, c.expectedType);
    }
}

TEST_F(WithHost, EachCompanionServesItsGroupUntilUnloaded)
{
    for (const companions::Companion& companion : companions::kCompanions) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(companion.tag)));
        const std::wstring tag = companion.tag;
        // The module path is the companion's tag plus its extension, inside the Sys folder.
        const std::wstring path = SysFolder() + tag + companion.extension;
        std::vector<std::wstring> names;
        // Its own commands, then those the build assigned it.
        for (const companions::Command& command : companion.commands)
            if (command.name) names.emplace_back(command.name);
        for (const companions::ServedCommand& row : companions::kServedCommands)
            if (tag == row.tag) names.emplace_back(row.name);

        ASSERT_TRUE(hostctl::LoadModule(path));
        EXPECT_TRUE(Contains(hostctl::CommandLineHistory(), L"[" + tag + L"] loaded"));
        if (companion.group) {
            // The group must hold exactly these names, in this order: its own commands first, then
            // the served ones.
            EXPECT_EQ(hostctl::CommandGroup(companion.group), names);
        }
        for (const std::wstring& name : names) {
            // The trailing space ends the command the way typing it would. Pump lets the host
            // handle it before the history is read.
            hostctl::Type(name + L" ");
            hostctl::Pump();
            EXPECT_TRUE(Contains(hostctl::CommandLineHistory(), L"[" + std::wstring(companion.tag) + L"] " + name))
                << testing::PrintToString(name);
        }

        ASSERT_TRUE(hostctl::UnloadModule(path));
        if (companion.group) {
            // Unloading must remove the group and every one of its commands.
            EXPECT_FALSE(Contains(hostctl::CommandGroups(), companion.group));
        }
        for (const std::wstring& name : names)
            EXPECT_FALSE(hostctl::HasCommand(name));
    }
}

TEST_F(WithHost, ACompanionUnloadsAfterItsGroupWasRemoved)
{
    const std::wstring path = SysFolder() + L"Ironkit.arx";
    ASSERT_TRUE(hostctl::LoadModule(path));
    auto* stack = static_cast<AcEdCommandStack*>(acrxSysRegistry()->at(ACRX_COMMAND_DOCK));
    // With the group already removed, unloading must still succeed and leave no group behind.
    ASSERT_EQ(stack->removeGroup(L"IronKit"), Acad::eOk);  // as the base module does at its unload
    EXPECT_TRUE(hostctl::UnloadModule(path));
    EXPECT_FALSE(Contains(hostctl::CommandGroups(), L"IronKit"));
}

// The count of QXMNU runs, 0 while the symbol is unset.
int MenuToolRuns()
{
    resbuf* runs = nullptr;
    int count = 0;
    // The symbol may be an integer of either size or nil, and any other type is flagged. Nil, an
    // unset symbol or a failed lookup all give 0.
    if (acedGetSym(L"QXMNU_RUNS", &runs) == RTNORM && runs) {
        EXPECT_TRUE(runs->restype == RTLONG || runs->restype == RTSHORT || runs->restype == RTNIL);
        if (runs->restype == RTLONG) count = runs->resval.rlong;
        if (runs->restype == RTSHORT) count = runs->resval.rint;
    }
    // The result buffer is freed whenever one was returned, even when the read did not succeed.
    if (runs) acutRelRb(runs);
    return count;
}

TEST_F(WithHost, ScreenMenuModuleCountsItsRuns)
{
    const std::wstring path = SysFolder() + L"QxAcadMenuTool.arx";
    ASSERT_TRUE(hostctl::LoadModule(path));
    const int before = MenuToolRuns();
    // QXMNU is typed twice, in upper and in lower case, and each run must count: two runs are
    // added.
    hostctl::Type(L"QXMNU qxmnu ");
    hostctl::Pump();
    EXPECT_EQ(MenuToolRuns(), before + 2);
    ASSERT_TRUE(hostctl::UnloadModule(path));
}

}  // namespace
