// The layout file's text: what is written, and what reading makes of short, broken
// and off-screen files.
#include "toolbars/layoutfile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every parse gets this screen size. Reading keeps each toolbar position between 1 and kWidth -
// 100 across and between 1 and kHeight - 100 down, as the cases below show.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Joins count copies of line, each ended by CR LF, the ending the writer uses; Lines(2, "0,9,9")
// gives "0,9,9\r\n0,9,9\r\n".
std::string Lines(int count, const std::string& line)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += line + "\r\n";
    return text;
}

TEST(LayoutFile, WritesThirtyThreeToolbarLinesAndTheLayoutInCrLf)
{
    BarLayout layout;
    layout.bars[0] = {1, 153, 153};
    layout.bars[20] = {1, 400, -5};
    layout.layout = 1;
    const std::string text = FormatBarLayout(layout);
    // There are 33 toolbar lines, one per bar: bar 0, then the unset bars 1 to 19 written as
    // 0,153,153, then bar 20, then the unset bars 21 to 32, and last the layout number.
    EXPECT_EQ(text, "1,153,153\r\n" + Lines(19, "0,153,153") + "1,400,-5\r\n" + Lines(12, "0,153,153") + "1\r\n");

    // Writing kept y = -5 as given, and only reading pulls it in, so a write-then-read changes bar
    // 20's y.
    const BarLayout read = ParseBarLayout(text, kWidth, kHeight);
    EXPECT_EQ(read.layout, 1);
    EXPECT_EQ(read.bars[20].show, 1);
    EXPECT_EQ(read.bars[20].x, 400);
    EXPECT_EQ(read.bars[20].y, 1);  // pulled onto the screen
}

TEST(LayoutFile, PositionsArePulledInsideTheScreen)
{
    const struct {
        std::string line;
        int x, y;
    } cases[] = {
        {"1,0,-5", 1, 1},
        {"1,5000,5000", kWidth - 100, kHeight - 100},
        {"1,1820,980", 1820, 980},
        {"1,99999999999,-99999999999", kWidth - 100, 1},  // beyond int: cut, not wrapped
    };
    for (const auto& c : cases) {
        // Lines ended by LF alone are accepted. The 32 filler lines and the layout line complete
        // the file, so only bar 0 changes between cases.
        const BarLayout read = ParseBarLayout(c.line + "\n" + Lines(32, "0,153,153") + "0\n", kWidth, kHeight);
        EXPECT_EQ(read.bars[0].x, c.x) << c.line;
        EXPECT_EQ(read.bars[0].y, c.y) << c.line;
    }
}

// A missing or broken toolbar line never takes over the line before it.
TEST(LayoutFile, MissingAndBrokenLinesFallBackToDefaultsNotToTheLineBefore)
{
    const std::string tenLines = Lines(10, "1,300,200");
    BarLayout read = ParseBarLayout(tenLines, kWidth, kHeight);
    EXPECT_EQ(read.bars[9].show, 1);
    EXPECT_EQ(read.bars[9].x, 300);
    for (int k = 10; k < kBarCount; ++k) {
        EXPECT_EQ(read.bars[static_cast<size_t>(k)].show, 0) << k;
        EXPECT_EQ(read.bars[static_cast<size_t>(k)].x, kDefaultBarX) << k;
        EXPECT_EQ(read.bars[static_cast<size_t>(k)].y, kDefaultBarY) << k;
    }
    EXPECT_EQ(read.layout, kNoLayout);

    for (const std::string broken : {"", "1,300", "x,1,1", "1;300;200", "1,,200"}) {
        // The broken line sits in slot 1. Bar 1 falls back to defaults while bar 2 and the layout
        // are still read from their own lines, so a bad line uses up its slot and shifts nothing
        // after it.
        read = ParseBarLayout("1,300,200\n" + broken + "\n" + Lines(31, "1,300,200") + "2\n", kWidth, kHeight);
        EXPECT_EQ(read.bars[1].show, 0) << broken;
        EXPECT_EQ(read.bars[1].x, kDefaultBarX) << broken;
        EXPECT_EQ(read.bars[2].show, 1) << broken;
        EXPECT_EQ(read.layout, 2) << broken;
    }

    // A layout line that is not a number leaves kNoLayout, and so does an empty file.
    read = ParseBarLayout(Lines(33, "0,153,153") + "seven\n", kWidth, kHeight);
    EXPECT_EQ(read.layout, kNoLayout);
    EXPECT_EQ(ParseBarLayout("", kWidth, kHeight).layout, kNoLayout);
}

}  // namespace
