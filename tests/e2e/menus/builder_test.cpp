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
    EXPECT_EQ(std::wstring(289 - 6, L'梁'), At(1).text);
    EXPECT_EQ(std::wstring(300 - 283, L'梁') + L"]LDL\n", At(2).name);
    EXPECT_EQ(L"LDZH", At(3).command) << "without line break the last character goes";

    ASSERT_EQ(1, ReadMenuFile(path_, list_, kMenuBarLineChars));
    EXPECT_EQ(8, list_.GetSize()) << "a second reading appends a second copy";
    list_.DeleteAll();
    EXPECT_EQ(0, list_.GetSize());
}

TEST_F(MenuBuilder, MissingFileLeavesTheListAlone)
{
    ASSERT_EQ(1, Read(L"[图层]\n"));
    EXPECT_EQ(0, ReadMenuFile(path_ + L".missing", list_, kMenuBarLineChars));
    EXPECT_EQ(1, list_.GetSize());
}

}  // namespace
