// The menu reader and builder against real Windows menus and files.
#include "fixture.h"

#include "core/helpers.h"
#include "menus/menuindex.h"
#include "menus/menuitem.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <clocale>
#include <cstdarg>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

// The builder's reports, kept for the tests instead of being dropped.
namespace {
std::vector<std::wstring> g_reports;
}

void tell_error1(int code, const wchar_t* format, ...)
{
    wchar_t text[512] = {};
    va_list args;
    va_start(args, format);
    _vsnwprintf(text, 511, format, args);
    va_end(args);
    g_reports.push_back(std::to_wstring(code) + L" " + text);
}

namespace {

using menus_e2e::FreshTree;
using menus_e2e::WriteGbkFile;

// A menu tree as text: popups as caption{...}, command entries as caption#id, separators as "-".
std::wstring Describe(HMENU menu)
{
    std::wstring out;
    const int count = GetMenuItemCount(menu);
    for (int pos = 0; pos < count; ++pos) {
        if (pos)
            out += L",";
        wchar_t caption[256] = {};
        GetMenuStringW(menu, pos, caption, 256, MF_BYPOSITION);
        if (HMENU sub = GetSubMenu(menu, pos))
            out += std::wstring(caption) + L"{" + Describe(sub) + L"}";
        else if (GetMenuState(menu, pos, MF_BYPOSITION) & MF_SEPARATOR)
            out += L"-";
        else
            out += std::wstring(caption) + L"#" + std::to_wstring(GetMenuItemID(menu, pos));
    }
    return out;
}

class MenuBuilder : public testing::Test {
protected:
    void SetUp() override
    {
        _wsetlocale(LC_ALL, L".936");  // as the host does, so fgetws reads the GBK files
        g_reports.clear();
        path_ = FreshTree() + L"Cfg\\test.mnu";
    }

    // Reads a fixture written as a GBK file into the list.
    int Read(const std::wstring& text, int lineChars = kMenuBarLineChars)
    {
        WriteGbkFile(path_, text);
        return ReadMenuFile(path_, list_, lineChars);
    }

    const CMyMenuItem& At(INT_PTR i) const { return *list_.GetAt(i); }

    std::wstring path_;
    CMyMenuItemList list_;
};

TEST_F(MenuBuilder, BuildsGroupsSubmenusAndIdsInFileOrder)
{
    ASSERT_EQ(1, Read(L"ID_PRE [组前]PRE\n"
                      L"[钢筋]\n"
                      L"ID_A [画钢筋]LDSTL\n"
                      L"[--]\n"
                      L"[->梁]\n"
                      L"ID_B [梁标注]LDLJZ\n"
                      L"ID_C [<-梁集中]LDLJZ\n"
                      L"ID_D [<-孤立]LDX\n"
                      L"[<-]\n"
                      L"ID_E [~墙]LDQJZ\n"));
    ASSERT_EQ(10, list_.GetSize());

    std::unique_ptr<CMenu> menu = BuildMenu(list_);
    ASSERT_TRUE(menu);
    const UINT a = At(2).id;
    EXPECT_EQ(L"钢筋{画钢筋#" + std::to_wstring(a) + L",-,梁{梁标注#" + std::to_wstring(a + 1) + L",梁集中#" +
                  std::to_wstring(a + 2) + L"},墙#" + std::to_wstring(a + 3) + L"}",
              Describe(*menu));
    EXPECT_EQ(0u, At(0).id) << "before the first group";
    EXPECT_EQ(0u, At(7).id) << "a last item outside any submenu";
    EXPECT_TRUE(g_reports.empty());
    EXPECT_EQ(1, At(9).disabled);
    EXPECT_EQ(MF_ENABLED, GetMenuState(GetSubMenu(*menu, 0), 3, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED))
        << "the builder never greys an entry";
}

TEST_F(MenuBuilder, ReportsUnbalancedSubmenusAndKeepsNesting)
{
    ASSERT_EQ(1, Read(L"[柱]\n"
                      L"[->柱截面]\n"
                      L"ID_A [柱布置]LDZHU\n"
                      L"[图层]\n"
                      L"ID_B [图层设置]LSLAYSET\n"
                      L"[->未闭合]\n"
                      L"ID_C [过滤]LELAYFIL\n"));
    std::unique_ptr<CMenu> menu = BuildMenu(list_);
    ASSERT_TRUE(menu);
    const std::vector<std::wstring> expected = {
        L"201 菜单组：[柱] 中子菜单开始与结束标志不匹配 !",
        L"201 菜单组：[图层] 中子菜单开始与结束标志不匹配 !",
    };
    EXPECT_EQ(expected, g_reports);
    const std::wstring description = Describe(*menu);
    EXPECT_NE(std::wstring::npos, description.find(L"图层{图层设置#")) << description;
    EXPECT_NE(std::wstring::npos, description.find(L",未闭合{过滤#")) << description;
}

// How deep the first-entry chain of popups below the menu's first group goes.
size_t PopupDepth(HMENU menu)
{
    size_t depth = 0;
    for (HMENU popup = GetSubMenu(GetSubMenu(menu, 0), 0); popup; popup = GetSubMenu(popup, 0))
        ++depth;
    return depth;
}

TEST_F(MenuBuilder, NestingBeyondTheBoundIsLeftOutAndReportedOnce)
{
    constexpr int kLevels = 5000;  // once enough to overflow the stack when the tree was destroyed
    std::wstring text = L"[深]\n";
    for (int level = 1; level <= kLevels; ++level)
        text += L"[->层" + std::to_wstring(level) + L"]\n";
    text += L"ID_DEEP [深处]DEEP\n";
    for (int level = 1; level <= kLevels; ++level)
        text += L"[<-]\n";
    text += L"ID_AFTER [之后]AFTER\n[另一组]\n[->再深]\nID_NEXT [<-再]NEXT\n";
    ASSERT_EQ(1, Read(text));

    std::unique_ptr<CMenu> menu = BuildMenu(list_);
    ASSERT_TRUE(menu);
    EXPECT_EQ(kMaxSubmenuDepth, PopupDepth(*menu));
    const std::vector<std::wstring> expected = {L"202 菜单组：[深] 中子菜单嵌套超过 64 层 !"};
    EXPECT_EQ(expected, g_reports);
    EXPECT_EQ(0u, list_.FindByText(L"深处")->id) << "beyond the bound";
    // The markers beyond the bound still close their levels: the next item is back in the group.
    HMENU group = GetSubMenu(*menu, 0);
    EXPECT_EQ(list_.FindByText(L"之后")->id, GetMenuItemID(group, GetMenuItemCount(group) - 1));
    EXPECT_NE(0u, list_.FindByText(L"再")->id) << "the next group builds as usual";
    menu.reset();  // the whole tree goes without taking the process with it
}

TEST_F(MenuBuilder, EveryBuildHandsOutNewIds)
{
    ASSERT_EQ(1, Read(L"[图层]\nID_A [图层设置]LSLAYSET\nID_B [图层过滤]LELAYFIL\n"));
    std::unique_ptr<CMenu> first = BuildMenu(list_);
    const UINT old = At(1).id;
    std::unique_ptr<CMenu> second = BuildMenu(list_);
    EXPECT_EQ(old + 2, At(1).id);
    const MenuIdIndex ids(list_);
    EXPECT_EQ(nullptr, ids.Find(old));
    EXPECT_EQ(&At(2), ids.Find(At(2).id));
}

TEST_F(MenuBuilder, ReaderKeepsLineBreaksCutsLongLinesAndAppends)
{
    const std::wstring longCaption(300, L'梁');
    ASSERT_EQ(1, Read(L"# 注释\n"
                      L"ID_A [画钢筋]LDSTL \n"
                      L"ID_L [" + longCaption + L"]LDL\n"
                      L"ID_Z [尾行]LDZHU"));
    ASSERT_EQ(4, list_.GetSize());
    EXPECT_EQ(L"画钢筋", At(0).text);
    EXPECT_EQ(L"LDSTL ", At(0).command);
    // 289 characters per read: the rest of the long line is a line of its own.
    EXPECT_EQ(std::wstring(289 - 6, L'梁'), At(1).text.GetString());
    EXPECT_EQ(std::wstring(300 - 283, L'梁') + L"]LDL\n", At(2).name.GetString());
    EXPECT_EQ(L"LDZH", At(3).command) << "without line break the last character goes";

    ASSERT_EQ(1, ReadMenuFile(path_, list_, kMenuBarLineChars));
    EXPECT_EQ(8, list_.GetSize()) << "a second reading appends a second copy";
    list_.DeleteAll();
    EXPECT_EQ(0, list_.GetSize());
}

// Run again with this flag, the program is a process of its own for one test.
constexpr wchar_t kOwnProcess[] = L"--own-process";

bool InOwnProcess()
{
    return std::wstring(GetCommandLineW()).find(kOwnProcess) != std::wstring::npos;
}

// Where the entry of a command id sits in a built tree: its popup and position, or null.
std::pair<HMENU, int> FindEntry(HMENU menu, UINT id)
{
    const int count = GetMenuItemCount(menu);
    for (int pos = 0; pos < count; ++pos) {
        if (HMENU sub = GetSubMenu(menu, pos)) {
            if (auto found = FindEntry(sub, id); found.first)
                return found;
        } else if (GetMenuItemID(menu, pos) == id) {
            return {menu, pos};
        }
    }
    return {nullptr, -1};
}

bool IsGrey(HMENU menu, int pos)
{
    return (GetMenuState(menu, static_cast<UINT>(pos), MF_BYPOSITION) & MF_GRAYED) != 0;
}

// The module-wide ids never come back, so this test runs in a process of its own, where
// the sequence starts as it does when the module loads.
TEST_F(MenuBuilder, IdsStopAt65535WithGreyEntriesBeyondAndOneReportPerBuild)
{
    if (!InOwnProcess()) {
        const std::wstring arguments = L"--gtest_brief=1 --gtest_filter=MenuBuilder.IdsStopAt65535* ";
        EXPECT_EQ(0u, e2e::RunSelf(arguments + kOwnProcess));
        return;
    }
    // 64,002 command entries, in submenus of 1000 as a real file would spread them.
    constexpr int kBlocks = 64, kPerBlock = 1000;
    std::wstring text = L"[零]\nID_FIRST [第一]FIRST\n[一]\n";
    for (int b = 0; b < kBlocks; ++b) {
        text += L"[->块" + std::to_wstring(b) + L"]\n";
        for (int i = 0; i < kPerBlock; ++i)
            text += L"N [条目" + std::to_wstring(b * kPerBlock + i) + L"]C\n";
        text += L"[<-]\n";
    }
    text += L"[二]\nID_LAST [末]LAST\n";
    ASSERT_EQ(1, Read(text));

    std::unique_ptr<CMenu> menu = BuildMenu(list_);
    ASSERT_TRUE(menu);
    EXPECT_EQ(2305u, list_.FindByText(L"第一")->id) << "the first id handed out";
    // 2305 + 1 + 63,229: the entry numbered 63,229 takes the last id.
    const CMyMenuItem* last = list_.FindByText(L"条目63229");
    ASSERT_EQ(kLastMenuCmdId, last->id);
    const auto [popup, pos] = FindEntry(*menu, kLastMenuCmdId);
    ASSERT_TRUE(popup);
    EXPECT_FALSE(IsGrey(popup, pos));
    EXPECT_EQ(0u, GetMenuItemID(popup, pos + 1)) << "the next entry has no id";
    EXPECT_TRUE(IsGrey(popup, pos + 1));
    EXPECT_EQ(0u, list_.FindByText(L"条目63230")->id);
    EXPECT_EQ(0u, list_.FindByText(L"末")->id);
    HMENU lastGroup = GetSubMenu(*menu, 2);
    EXPECT_TRUE(IsGrey(lastGroup, 0)) << "every later group too";
    const std::vector<std::wstring> once = {L"203 菜单组：[一] 中菜单命令号超过 65535，其后的菜单项不可用 !"};
    EXPECT_EQ(once, g_reports);

    // The sequence stays used up: a later build gives no id at all, and says so again.
    g_reports.clear();
    std::unique_ptr<CMenu> again = BuildMenu(list_);
    ASSERT_TRUE(again);
    EXPECT_EQ(0u, list_.FindByText(L"第一")->id);
    EXPECT_EQ(0u, list_.FindByText(L"条目0")->id);
    EXPECT_TRUE(IsGrey(GetSubMenu(*again, 0), 0));
    const std::vector<std::wstring> again203 = {L"203 菜单组：[零] 中菜单命令号超过 65535，其后的菜单项不可用 !"};
    EXPECT_EQ(again203, g_reports);
}

// The indexes find what a walk through the list finds: the first record of an id (never
// one without id), and the first of a caption as CompareStringOrdinal ignoring case has it.
TEST_F(MenuBuilder, IndexesFindTheFirstRecordAsAWalkWould)
{
    ASSERT_EQ(1, Read(L"PRE [组前]PRE\n"
                      L"[组]\n"
                      L"A [calc]A\n"
                      L"B [CALC]B\n"
                      L"C [ａｂｃ]C\n"
                      L"D [Straße]D\n"
                      L"E [αβγ]E\n"
                      L"F [дом]F\n"
                      L"G [钢筋]G\n"
                      L"H [钢筋 ]H\n"));
    ASSERT_TRUE(BuildMenu(list_));
    const MenuCaptionIndex captions(list_);
    const wchar_t* queries[] = {L"calc", L"Calc", L"ＡＢＣ", L"STRASSE", L"STRAßE", L"ΑΒΓ", L"ДОМ",
                                L"钢筋",  L"钢筋 ", L"钢",     L"",        L"组前",   L"组"};
    for (const wchar_t* query : queries) {
        const CMyMenuItem* walked = nullptr;
        for (INT_PTR i = 0; i < list_.GetSize() && !walked; ++i) {
            if (CompareStringOrdinal(At(i).text, -1, query, -1, TRUE) == CSTR_EQUAL)
                walked = &At(i);
        }
        EXPECT_EQ(walked, captions.Find(query)) << query;
    }

    const MenuIdIndex ids(list_);
    EXPECT_EQ(nullptr, ids.Find(0)) << "records without an entry";
    for (INT_PTR i = 2; i < list_.GetSize(); ++i)
        EXPECT_EQ(&At(i), ids.Find(At(i).id));
}

TEST_F(MenuBuilder, MissingFileLeavesTheListAlone)
{
    ASSERT_EQ(1, Read(L"[图层]\n"));
    EXPECT_EQ(0, ReadMenuFile(path_ + L".missing", list_, kMenuBarLineChars));
    EXPECT_EQ(1, list_.GetSize());
}

}  // namespace
