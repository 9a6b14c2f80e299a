#include "helpdocs/gen/toolbox.h"

#include <gtest/gtest.h>

namespace {

// The shipped tables, as the build reads them: a table the reader no longer understands,
// or a command nothing describes, fails here before the manual is rendered.
TEST(Toolbox, EveryShippedCommandIsDescribed)
{
    const Toolbox toolbox = LoadToolbox(ZK_SOURCE_ROOT);
    ASSERT_EQ(toolbox.commands.size(), 137u);
    EXPECT_EQ(toolbox.commandGroup, "Zembrika");
    for (const CommandEntry& command : toolbox.commands) {
        EXPECT_NO_THROW({
            const CommandUse use = DescribeCommand(toolbox, command.name);
            EXPECT_FALSE(use.caption.empty()) << command.name;
        }) << command.name;
    }
}

TEST(Toolbox, DescriptionsComeFromTheTablesBehindACommand)
{
    const Toolbox toolbox = LoadToolbox(ZK_SOURCE_ROOT);
    const struct {
        const char* command;
        const char* caption;
        const char* fact;  // a part of one of its facts
    } cases[] = {
        {"LGJGMS", "檩条设计", "代码 MS，计算程序 QxGJG.exe"},
        {"QXGJGTOOL", "钢结构设计", "弹出菜单条的“构件设计 › 钢结构设计”"},
        {"LTBBL", "比例条", "比例条"},
        {"LECOMDEL", "删除", "QXDELE / QXDELX / QXDELG"},
        {"LDMCC", "尺寸标注演示", "Demo\\DM_CC.EXE"},
        {"LGF_HNT", "混凝土结构设计规范", "..\\Hlp\\混凝土结构设计规范_GB_50010-2010.chm"},
    };
    for (const auto& c : cases) {
        const CommandUse use = DescribeCommand(toolbox, c.command);
        EXPECT_EQ(use.caption, c.caption) << c.command;
        bool found = false;
        for (const std::string& fact : use.facts) found = found || fact.find(c.fact) != std::string::npos;
        EXPECT_TRUE(found) << c.command;
    }
}

}  // namespace
