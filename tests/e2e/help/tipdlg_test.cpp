// The tip of the day: a modal dialog with tips in turn from the tips file in code page
// 936, the place kept across showings and reset by a new file, the start-up switch
// written only by "关闭", files that hold no tip, and a script answering the dialog.
#include "support.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kHostKey[] = L"Software\\ZembrikaHost-e2e-tips";
// Control ids in the tip dialog: the start-up check box, the Next button and the static text that
// holds the tip.
constexpr int kStartUpBox = 30132;
constexpr int kNextButton = 30133;
constexpr int kTipText = 30134;

// A heading comment, an empty line, an indented line and a comment between two tips; the tests
// expect only the two lines that start at the margin without ';' to be shown.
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

    // The text is stored in code page 936, where the module looks for its tips file.
    void WriteTips(const std::wstring& text) const { e2e::WriteGbkFile(tree_ + L"Cfg\\tips.txt", text); }
    // Runs the command; the dialog it shows, if any, is answered by `inDialog`. True when it showed one.
    static bool Run(const wchar_t* command, std::function<void(HWND)> inDialog = nullptr)
    {
        const size_t shown = hostctl::Dialogs().size();
        // The answer is registered before typing so it is ready when the modal dialog comes up
        // during Pump.
        if (inDialog) hostctl::AnswerNextDialog(std::move(inDialog));
        hostctl::Type(std::wstring(command) + L" ");
        hostctl::Pump();
        // A showing counts as a new entry in the dialog record.
        return hostctl::Dialogs().size() > shown;
    }
    static void Click(HWND dialog, int control) { SendMessageW(GetDlgItem(dialog, control), BM_CLICK, 0, 0); }
    // WM_CLOSE is posted, so the dialog handles it in its own message loop after the callback
    // returns.
    static void CloseBox(HWND dialog) { PostMessageW(dialog, WM_CLOSE, 0, 0); }
    static std::wstring Tip(HWND dialog)
    {
        wchar_t text[1024] = {};
        GetDlgItemTextW(dialog, kTipText, text, 1024);
        return text;
    }
    // Shows the dialog, reads its tip and closes it with its close box.
    static std::wstring ShownTip()
    {
        std::wstring tip;
        EXPECT_TRUE(Run(L"QXTIPDAY", [&](HWND dialog) {
            tip = Tip(dialog);
            CloseBox(dialog);
        }));
        return tip;
    }
    // Reads the Tip section of QxJGHT.INI in the Windows folder; "<absent>" when the key was never
    // written.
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
    std::vector<std::wstring> tips;
    bool mainWindowDisabled = false;
    EXPECT_TRUE(Run(L"QXTIPDAY", [&](HWND dialog) {
        mainWindowDisabled = !IsWindowEnabled(adsw_acadMainWnd());
        // Three reads with Next after each: first, second, then past the last tip back to the
        // first.
        for (int shown = 0; shown < 3; ++shown) {
            tips.push_back(Tip(dialog));
            Click(dialog, kNextButton);
        }
        Click(dialog, IDOK);
    }));
    EXPECT_TRUE(mainWindowDisabled) << "the dialog is modal";
    EXPECT_TRUE(IsWindowEnabled(adsw_acadMainWnd()));
    EXPECT_EQ(tips, (std::vector<std::wstring>{kFirst, kSecond, kFirst})) << "after the last tip the first comes again";
    EXPECT_EQ(hostctl::Dialogs(), std::vector<std::wstring>{L"日积月累 -> 1"});
    EXPECT_EQ(ShownTip(), kFirst) << "the next showing continues after the tip read last";
    EXPECT_EQ(ShownTip(), kSecond);
    EXPECT_FALSE(Setting(L"TimeStamp").empty());
}

TEST_F(TipOfTheDay, APlacePastTheEndOrANewFileStartsAtTheFirstTip)
{
    WriteTips(kTips);
    ShownTip();
    // 99999 lies past the end of this short tips file, so the next showing starts at the first
    // tip.
    Set(L"FilePos", L"99999");
    EXPECT_EQ(ShownTip(), kFirst);
    EXPECT_EQ(ShownTip(), kSecond);
    // Another file's creation time: the place belongs to the old file.
    Set(L"TimeStamp", L"Thu Jan 01 00:00:00 1970");
    EXPECT_EQ(ShownTip(), kFirst);
    // Showing the tip writes TimeStamp again from the file, replacing the stale value.
    EXPECT_NE(Setting(L"TimeStamp"), L"Thu Jan 01 00:00:00 1970");
    EXPECT_TRUE(hostctl::MessageBoxes().empty());
}

// The place kept between showings is the byte offset after the tip shown, whatever ends
// the lines: each showing brings the next tip, and the last line needs no line end.
TEST_F(TipOfTheDay, EachShowingBringsTheNextTipWhateverEndsTheLines)
{
    const struct {
        const char* name;
        std::vector<const wchar_t*> ends;  // after each of the four lines
    } cases[] = {
        {"LF", {L"\n", L"\n", L"\n", L"\n"}},
        {"CR LF", {L"\r\n", L"\r\n", L"\r\n", L"\r\n"}},
        {"mixed", {L"\n", L"\r\n", L"\n", L"\r\n"}},
        {"no end at the end", {L"\n", L"\r\n", L"\n", L""}},
    };
    const wchar_t* lines[] = {L"第一条", L"; 注释", L"第二条", L"第三条"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring text;
        std::vector<std::wstring> afterLine;  // the byte offset after each line, as text
        for (size_t i = 0; i < 4; ++i) {
            text += std::wstring(lines[i]) + c.ends[i];
            // The byte length in code page 936 of the text so far: after "第一条\n" that is 3 × 2 + 1
            // = "7", or "8" with CR LF.
            afterLine.push_back(std::to_wstring(
                WideCharToMultiByte(936, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr)));
        }
        const int size = WideCharToMultiByte(936, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
        std::string bytes(static_cast<size_t>(size), '\0');
        WideCharToMultiByte(936, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
        { std::ofstream(std::filesystem::path(tree_ + L"Cfg\\tips.txt"), std::ios::binary) << bytes; }
        // Deleting the whole Tip section clears the kept place and timestamp, so each case starts
        // at the first tip.
        WritePrivateProfileStringW(L"Tip", nullptr, nullptr, e2e::WindowsIni(L"QxJGHT.INI").c_str());

        // A tip shows with "\n" after it whenever its line had an end, CR LF included, and bare
        // when the last line has none.
        const std::wstring lastEnd = *c.ends[3] ? L"\n" : L"";
        const struct {
            std::wstring tip;
            std::wstring place;
        } showings[] = {
            {L"第一条\n", afterLine[0]}, {L"第二条\n", afterLine[2]}, {L"第三条" + lastEnd, afterLine[3]},
            {L"第一条\n", afterLine[0]},
        };
        for (const auto& s : showings) {
            EXPECT_EQ(ShownTip(), s.tip);
            EXPECT_EQ(Setting(L"FilePos"), s.place);
        }
    }
}

TEST_F(TipOfTheDay, OnlyTheCloseButtonKeepsTheStartUpSwitch)
{
    WriteTips(kTips);
    bool checked = false;
    EXPECT_TRUE(Run(L"QXTIPDAY", [&](HWND dialog) {
        // The start-up box starts checked while StartUp is absent.
        checked = IsDlgButtonChecked(dialog, kStartUpBox) == BST_CHECKED;
        Click(dialog, kStartUpBox);
        CloseBox(dialog);
    }));
    EXPECT_TRUE(checked);
    EXPECT_EQ(Setting(L"StartUp"), L"<absent>") << "the close box writes nothing";
    // Left unanswered, the dialog is closed as Escape closes it and is recorded as "-> 2 (Esc)".
    EXPECT_TRUE(Run(L"QXTIPDAY")) << "unanswered";
    EXPECT_EQ(hostctl::Dialogs().back(), L"日积月累 -> 2 (Esc)");
    EXPECT_EQ(Setting(L"StartUp"), L"<absent>") << "nor does Escape";

    EXPECT_TRUE(Run(L"SHOWTIPDAY", [](HWND dialog) {
        Click(dialog, kStartUpBox);
        Click(dialog, IDOK);
    }));
    // Unchecking the box and pressing IDOK writes "1", and SHOWTIPDAY then shows no dialog.
    EXPECT_EQ(Setting(L"StartUp"), L"1");
    EXPECT_FALSE(Run(L"SHOWTIPDAY")) << "switched off at start-up";

    EXPECT_TRUE(Run(L"QXTIPDAY", [&](HWND dialog) {
        // With StartUp at "1" the box starts unchecked; checking it and pressing IDOK writes "0".
        checked = IsDlgButtonChecked(dialog, kStartUpBox) == BST_CHECKED;
        Click(dialog, kStartUpBox);
        Click(dialog, IDOK);
    }));
    EXPECT_FALSE(checked);
    EXPECT_EQ(Setting(L"StartUp"), L"0");
}

TEST_F(TipOfTheDay, FilesWithoutTipsShowWhyInsteadOfHanging)
{
    DeleteFileW((tree_ + L"Cfg\\tips.txt").c_str());
    std::wstring tip;
    bool nextEnabled = true;
    EXPECT_TRUE(Run(L"QXTIPDAY", [&](HWND dialog) {
        tip = Tip(dialog);
        nextEnabled = IsWindowEnabled(GetDlgItem(dialog, kNextButton));
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(tip, L"Tips file does not exist in the prescribed directory");
    // With no tip to show, the Next button is disabled.
    EXPECT_FALSE(nextEnabled);
    EXPECT_EQ(Setting(L"FilePos"), L"<absent>");

    // A file of only a comment, an empty line and blanks holds no tip: the first look and Next
    // both show the same message.
    WriteTips(L"; 只有注释\n\n   \n");
    std::vector<std::wstring> tips;
    EXPECT_TRUE(Run(L"QXTIPDAY", [&](HWND dialog) {
        tips.push_back(Tip(dialog));
        Click(dialog, kNextButton);
        tips.push_back(Tip(dialog));
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(tips, (std::vector<std::wstring>(2, L"提示文件中没有可显示的提示。")));
    EXPECT_TRUE(hostctl::MessageBoxes().empty());
}

// A script reads the dialog and presses its buttons; the lines after the one that showed
// it go to the dialog until it ends, and a command line meanwhile stops the script.
TEST_F(TipOfTheDay, AScriptAnswersTheDialogAndCannotTypeCommandsBehindIt)
{
    WriteTips(kTips);
    const std::wstring script = tree_ + L"tips.scr";
    // Each run writes the lines in code page 936, clears the transcript and returns the script's
    // result, 0 when it succeeded.
    auto run = [&](const std::wstring& lines, std::wstring& transcript) {
        e2e::WriteGbkFile(script, lines);
        transcript.clear();
        return hostctl::RunScript(script, transcript);
    };
    std::wstring transcript;
    EXPECT_EQ(run(L"QXTIPDAY\n"
                  L"@print controls 日积月累\n"
                  L"@button 日积月累 > 下一个\n"
                  L"@button 日积月累 > 启动时显示\n"
                  L"@button 日积月累 > 关闭\n"
                  L"@print ini QxJGHT.INI Tip\n"
                  L"@print dialogs\n",
                  transcript),
              0)
        << transcript;
    // Lines the script must print: the tip with "^J" for its line end, the checked start-up box,
    // the IDOK button's label, StartUp=1 and the dialog's result.
    for (const wchar_t* line : {L"controls: #30134 Static 第一条：QXSETBAR 选择工具条。^J\n",
                                L"controls: #30132 Button 启动时显示 (checked)\n", L"controls: #1 Button 关闭 (&C)\n",
                                L"ini: StartUp=1\n", L"dialogs: 日积月累 -> 1\n"}) {
        EXPECT_NE(transcript.find(line), std::wstring::npos) << line << transcript;
    }
    // The script's Next moved to the second tip and its close kept that place, so the next showing
    // wraps back to the first.
    EXPECT_EQ(ShownTip(), kFirst) << "the script's \"next\" read the second tip";

    EXPECT_NE(run(L"QXTIPDAY\nQXSETBAR\n@print dialogs\n", transcript), 0);
    EXPECT_NE(transcript.find(L"tips.scr:2: 对话框 日积月累 仍打开：命令行 不可用"), std::wstring::npos) << transcript;
    EXPECT_EQ(hostctl::Dialogs().back(), L"日积月累 -> 2 (Esc)");
    // @unload is refused the same way while the dialog is open.
    EXPECT_NE(run(L"QXTIPDAY\n@unload $SYS\\Zembrika.arx\n", transcript), 0);
    EXPECT_NE(transcript.find(L"对话框 日积月累 仍打开：@unload 不可用"), std::wstring::npos) << transcript;
    EXPECT_EQ(run(L"QXTIPDAY\n", transcript), 0) << "a dialog left open is closed as Escape closes it";
    EXPECT_EQ(hostctl::Dialogs().back(), L"日积月累 -> 2 (Esc)");
}

TEST_F(TipOfTheDay, TheShippedTipsShowAndTheirPlaceIsKept)
{
    std::wstring tip;
    EXPECT_TRUE(Run(L"QXTIPDAY", [&](HWND dialog) {
        tip = Tip(dialog);
        Click(dialog, IDOK);
    }));
    // The shipped file gives a tip longer than ten characters that is not a comment line.
    EXPECT_GT(tip.size(), 10u);
    EXPECT_NE(tip.front(), L';');
    EXPECT_NE(Setting(L"FilePos"), L"<absent>");
    // The place was saved, so the next showing brings a different tip.
    EXPECT_NE(ShownTip(), tip);
}

}  // namespace
