/*
 * Tests for ReadMenuModel, which turns menu source lines into group names, popup positions and
 * command entries with their paths. They also test CommandWord, which takes the command name out
 * of an item's macro.
 */
#include "helpdocs/gen/menumodel.h"

#include <gtest/gtest.h>

namespace {

// Toolbar menu commands name a popup by its position among all entries of its group,
// separators and plain items included; the builder drops what no menu holds.
TEST(MenuModel, PopupPositionsAndPathsFollowTheBuilder)
{
    // Traced: ID_EARLY comes before any group, and ID_TOP closes a popup at top level, so both are
    // dropped. In group 0, ID_A sits at 0, [--] at 1 and [->子一] at 2. ID_C opens no popup but
    // [<-~丙] closes 孙 after it, and [<-] then closes 子一. CRLF and trailing spaces are tolerated.
    const MenuModel model = ReadMenuModel("ID_EARLY [早]EARLY\n"
                                          "[组零]\r\n"
                                          "ID_A [甲]QXA \n"
                                          "ID_TOP [<-丢弃]DROP\n"
                                          "[--]\n"
                                          "[->子一]\n"
                                          "ID_B [乙]QXB\n"
                                          "[->孙]\n"
                                          "ID_C [<-~丙]NULLCMD\n"
                                          "[<-]\n"
                                          "[组一]\n"
                                          "[->子二]\n");
    EXPECT_EQ(model.groups, (std::vector<std::string>{"组零", "组一"}));
    EXPECT_EQ(model.popups.at({0, 2}), "子一");
    EXPECT_EQ(model.popups.at({1, 0}), "子二");
    ASSERT_EQ(model.entries.size(), 3u);
    EXPECT_EQ(model.entries[0].command, "QXA");
    EXPECT_EQ(model.entries[1].path, (std::vector<std::string>{"组零", "子一"}));
    EXPECT_EQ(model.entries[2].path, (std::vector<std::string>{"组零", "子一", "孙"}));
    // The ~ does not stay in the caption; it sets disabled.
    EXPECT_EQ(model.entries[2].caption, "丙");
    EXPECT_TRUE(model.entries[2].disabled);
}

TEST(MenuModel, CommandWord)
{
    // Surrounding spaces are trimmed. A Lisp expression, NULLCMD or an empty macro give no command
    // word.
    const std::pair<const char*, const char*> cases[] = {
        {"QXCOMTX ", "QXCOMTX"}, {"  LDNET1", "LDNET1"}, {"(command \"x\")", ""}, {"NULLCMD", ""}, {"", ""},
    };
    for (const auto& [sent, word] : cases) EXPECT_EQ(CommandWord(sent), word) << sent;
}

}  // namespace
