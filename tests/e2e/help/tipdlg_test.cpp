// The tip of the day: tips in turn from the tips file in code page 936, the place kept
// across showings and reset by a new file, the start-up switch written only by "关闭",
// and files that hold no tip.
#include "support.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

constexpr wchar_t kHostKey[] = L"Software\\ZembrikaHost-e2e-tips";
constexpr wchar_t kTitle[] = L"日积月累";
constexpr int kStartUpBox = 30132;
constexpr int kNextButton = 30133;
constexpr int kTipText = 30134;

constexpr wchar_t kTips[] =
    L"; 日积月累\n"
    L"\n"
    L"  缩进的说明行\n"
    L"第一条：QXSETBAR 选择工具条。\n"
    L"; 注释\n"
    L"第二条：LECOMTYP 切换编辑类型。\n";

class TipOfTheDay : public testing::Test {
protected:
    void SetUp() override
    {
        tree_ = e2e::FreshTree();
        e2e::StartHostWithModule(kHostKey, tree_, 1);
    }
    void TearDown() override { hostctl::Stop(); }

    void WriteTips(const std::wstring& text) const { e2e::WriteGbkFile(tree_ + L"Cfg\\tips.txt", text); }
    static void Run(const wchar_t* command)
    {
        hostctl::Type(std::wstring(command) + L" ");
        hostctl::Pump();
    }
    static HWND Dialog() { return FindWindowW(nullptr, kTitle); }
    static void Click(int control)
    {
        SendMessageW(GetDlgItem(Dialog(), control), BM_CLICK, 0, 0);
        hostctl::Pump();
    }
    static std::wstring Tip()
    {
        wchar_t text[1024] = {};
        GetDlgItemTextW(Dialog(), kTipText, text, 1024);
        return text;
    }
    // Opens the dialog, reads its tip and closes it with its close box.
    static std::wstring ShownTip()
    {
        Run(L"QXTIPDAY");
        const std::wstring tip = Tip();
        SendMessageW(Dialog(), WM_CLOSE, 0, 0);
        hostctl::Pump();
        return tip;
    }
    static std::wstring Setting(const wchar_t* key) { return e2e::ReadIni(e2e::WindowsIni(L"QxJGHT.INI"), L"Tip", key); }
    static void Set(const wchar_t* key, const wchar_t* value)
    {
        WritePrivateProfileStringW(L"Tip", key, value, e2e::WindowsIni(L"QxJGHT.INI").c_str());
    }

    std::wstring tree_;
};

constexpr wchar_t kFirst[] = L"第一条：QXSETBAR 选择工具条。\n";
constexpr wchar_t kSecond[] = L"第二条：LECOMTYP 切换编辑类型。\n";

TEST_F(TipOfTheDay, TipsComeInTurnPastCommentsWrapAtTheEndAndContinueNextTime)
{
    WriteTips(kTips);
    Run(L"QXTIPDAY");
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Tip(), kFirst);
    Click(kNextButton);
    EXPECT_EQ(Tip(), kSecond);
    Click(kNextButton);
    EXPECT_EQ(Tip(), kFirst) << "after the last tip the first comes again";
    Click(IDOK);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(ShownTip(), kSecond) << "the next showing continues";
    EXPECT_EQ(ShownTip(), kFirst);
    EXPECT_FALSE(Setting(L"TimeStamp").empty());
}

TEST_F(TipOfTheDay, APlacePastTheEndOrANewFileStartsAtTheFirstTip)
{
    WriteTips(kTips);
    ShownTip();
    Set(L"FilePos", L"99999");
    EXPECT_EQ(ShownTip(), kFirst);
    EXPECT_EQ(ShownTip(), kSecond);
    // Another file's creation time: the place belongs to the old file.
    Set(L"TimeStamp", L"Thu Jan 01 00:00:00 1970");
    EXPECT_EQ(ShownTip(), kFirst);
    EXPECT_NE(Setting(L"TimeStamp"), L"Thu Jan 01 00:00:00 1970");
    EXPECT_TRUE(hostctl::MessageBoxes().empty());
}

TEST_F(TipOfTheDay, OnlyTheCloseButtonKeepsTheStartUpSwitch)
{
    WriteTips(kTips);
    Run(L"QXTIPDAY");
    EXPECT_EQ(IsDlgButtonChecked(Dialog(), kStartUpBox), BST_CHECKED);
    Click(kStartUpBox);
    SendMessageW(Dialog(), WM_CLOSE, 0, 0);
    hostctl::Pump();
    EXPECT_EQ(Setting(L"StartUp"), L"<absent>") << "the close box writes nothing";

    Run(L"SHOWTIPDAY");
    ASSERT_NE(Dialog(), nullptr);
    Click(kStartUpBox);
    Click(IDOK);
    EXPECT_EQ(Setting(L"StartUp"), L"1");
    Run(L"SHOWTIPDAY");
    EXPECT_EQ(Dialog(), nullptr) << "switched off at start-up";

    Run(L"QXTIPDAY");
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(IsDlgButtonChecked(Dialog(), kStartUpBox), BST_UNCHECKED);
    Click(kStartUpBox);
    Click(IDOK);
    EXPECT_EQ(Setting(L"StartUp"), L"0");
}

TEST_F(TipOfTheDay, FilesWithoutTipsShowWhyInsteadOfHanging)
{
    DeleteFileW((tree_ + L"Cfg\\tips.txt").c_str());
    Run(L"QXTIPDAY");
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Tip(), L"Tips file does not exist in the prescribed directory");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(Dialog(), kNextButton)));
    Click(IDOK);
    EXPECT_EQ(Setting(L"FilePos"), L"<absent>");

    WriteTips(L"; 只有注释\n\n   \n");
    Run(L"QXTIPDAY");
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Tip(), L"提示文件中没有可显示的提示。");
    Click(kNextButton);
    EXPECT_EQ(Tip(), L"提示文件中没有可显示的提示。");
    EXPECT_TRUE(hostctl::MessageBoxes().empty());
}

TEST_F(TipOfTheDay, TheShippedTipsAndTheDialogGoWithTheModule)
{
    Run(L"QXTIPDAY");
    ASSERT_NE(Dialog(), nullptr);
    const std::wstring tip = Tip();
    EXPECT_GT(tip.size(), 10u);
    EXPECT_NE(tip.front(), L';');
    hostctl::UnloadModule(e2e::ModuleFileIn(tree_));
    hostctl::Pump();
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_NE(Setting(L"FilePos"), L"<absent>") << "the place is kept at unload";
}

}  // namespace
