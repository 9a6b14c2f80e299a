/*
 * Tests for a small reader of C++ source that pulls named tables out as text. TableRows finds an
 * array by its exact name and splits its initializer into rows of fields. It resolves string
 * literals, and also identifiers found in the map that StringConstantsOf builds. CommandTableOf
 * reads a command table with the // comments as group names. ProgramStartedBy finds the program
 * literal inside one named function's body.
 */
#include "helpdocs/gen/sourcetable.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Comments with braces and commas, escapes, joined literals, a named constant and a
// nested list: what the module's tables use.
constexpr char kSource[] = R"src(
constexpr wchar_t kFolder[] = L"..\\Hlp\\";
inline constexpr wchar_t kUrl[] = L"https://x.example/";
struct Row { const wchar_t* a; int b; };
constexpr Row kOther[] = {{L"wrong", 0}};
constexpr Row kRows[] = {
    // a comment { with, braces }
    {L"QXHLP", HelpWay::ShellOpen, L"..\\Hlp\\说明书.pdf"},  /* , } */
    {L"QXURL", HelpWay::WebPage, kUrl},
    {L"LECOMMOV", {L"QXPANE ", L"QXPANX "}},
    {L"A\"B" L"C", -1, kScaleBarNumber},
};
)src";

TEST(SourceTable, RowsResolveLiteralsConstantsAndNestedLists)
{
    const auto rows = TableRows(kSource, "kRows", StringConstantsOf(kSource));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0][0].text, "QXHLP");
    EXPECT_EQ(rows[0][1].text, "HelpWay::ShellOpen");
    EXPECT_FALSE(rows[0][1].isString);
    EXPECT_EQ(rows[0][2].text, "..\\Hlp\\说明书.pdf");
    EXPECT_EQ(rows[1][2].text, "https://x.example/");
    EXPECT_TRUE(rows[1][2].isString);
    EXPECT_EQ(rows[2][1].items, (std::vector<std::string>{"QXPANE ", "QXPANX "}));
    EXPECT_EQ(rows[3][0].text, "A\"BC");
    EXPECT_EQ(rows[3][1].text, "-1");
    EXPECT_EQ(rows[3][2].text, "kScaleBarNumber");
}

TEST(SourceTable, ConstantsAndMissingTables)
{
    const StringConstants constants = StringConstantsOf(kSource);
    EXPECT_EQ(constants.at("kFolder"), "..\\Hlp\\");
    EXPECT_THROW(TableRows(kSource, "kRow"), std::runtime_error);  // a prefix of kRows is no table
    // A literal that is never closed makes the table unreadable, so this throws rather than
    // returning partial rows.
    EXPECT_THROW(TableRows("constexpr Row kRows[] = {{L\"open", "kRows"), std::runtime_error);
}

TEST(SourceTable, CommandTableKeepsGroupsAndHandlers)
{
    // Two entry forms share one line here. The {name, &handler} pair unwraps Guarded<X> to X.
    // ByName<Handler, L"NAME">() takes its name from the template literal. The group comes from
    // the latest comment before each entry, and the static_assert after the table must not be read
    // as a row.
    constexpr char source[] = R"src(
constexpr CommandRow kCommandTable[] = {
    // Menus
    {L"QXMAINMNU", &Guarded<QxMainMnu>}, ByName<ApplyPresetCommand, L"QXSETBARTY">(),
    // Tip of the day
    {L"QXZILIAO", &NoAction}, {L"QXTIPDAY", &Guarded<QxTipDay>},
};
static_assert(true);
)src";
    const auto commands = CommandTableOf(source);
    ASSERT_EQ(commands.size(), 4u);
    const struct {
        const char* group;
        const char* name;
        const char* handler;
    } expected[] = {{"Menus", "QXMAINMNU", "QxMainMnu"},
                    {"Menus", "QXSETBARTY", "ApplyPresetCommand"},
                    {"Tip of the day", "QXZILIAO", "NoAction"},
                    {"Tip of the day", "QXTIPDAY", "QxTipDay"}};
    for (size_t i = 0; i < commands.size(); ++i) {
        EXPECT_EQ(commands[i].group, expected[i].group) << i;
        EXPECT_EQ(commands[i].name, expected[i].name) << i;
        EXPECT_EQ(commands[i].handler, expected[i].handler) << i;
    }
}

TEST(SourceTable, ProgramStartedByAFunction)
{
    constexpr char source[] = "void QxXj()\n{\n    Start(std::wstring(kToolFolder) + L\"QxXuanJin.exe\");\n}\n"
                              "void QxMg()\n{\n    Other();\n}\n";
    EXPECT_EQ(ProgramStartedBy(source, "QxXj"), "QxXuanJin.exe");
    // The search stays inside the named function's own body, so QxMg finds nothing even though
    // QxXj's literal comes before it.
    EXPECT_EQ(ProgramStartedBy(source, "QxMg"), "");  // the next function's literal is not its
    EXPECT_EQ(ProgramStartedBy(source, "Missing"), "");
}

}  // namespace
