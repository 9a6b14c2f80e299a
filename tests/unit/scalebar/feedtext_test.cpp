// The scale bar's feed text: scaling in single precision, the three modes, the array
// rule and the common-value lists chosen by value.
#include "scalebar/feedtext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct FeedCase {
    int scale;
    int mode;
    float length, deltaY, angle;
    int autoEnter;
    const wchar_t* expected;
};

const FeedCase kFeedCases[] = {
    // The defaults after start-up: 1:50 doubles every length.
    {50, 1, 800, 600, 30, 1, L"@1600.00,1200.00 "},
    {50, 2, 800, 600, 30, 1, L"@1600.00<30.00 "},  // the angle is not scaled
    {50, 0, 800, 600, 30, 1, L"1600.00 "},
    {50, 0, 800, 600, 30, 0, L"1600.00"},
    // 1:100 feeds the values unchanged; 1:20 multiplies by five.
    {100, 1, 800, 600, 30, 1, L"@800.00,600.00 "},
    {100, 2, 800, 600, 30, 1, L"@800.00<30.00 "},
    {100, 0, 800, 600, 30, 1, L"800.00 "},
    {100, 0, 800, 600, 30, 0, L"800.00"},
    {20, 1, 800, 600, 30, 1, L"@4000.00,3000.00 "},
    // Scales that do not divide 100: products in single precision, where double
    // precision would round 14645.715 up.
    {30, 1, 800, 600, 30, 1, L"@2666.67,2000.00 "},
    {7, 1, 1025.2f, 600, 30, 1, L"@14645.71,8571.43 "},
    {125, 2, 800, 600, 30, 1, L"@640.00<30.00 "},
    // The auto-enter switch matters in mode 0 only.
    {50, 1, 800, 600, 30, 0, L"@1600.00,1200.00 "},
    {50, 2, 800, 600, -45, 0, L"@1600.00<-45.00 "},
};

TEST(FeedText, ScalesTheValuesOfEachMode)
{
    for (const FeedCase& c : kFeedCases) {
        CBiLiData data;
        data.nCurBiLi = c.scale;
        data.nInputMode = c.mode;
        data.fLength = c.length;
        data.fDeltaY = c.deltaY;
        data.fAngle = c.angle;
        data.bAutoEnter = c.autoEnter;
        const auto text = BuildCmdText(data);
        ASSERT_TRUE(text.has_value()) << c.scale << " mode " << c.mode;
        EXPECT_EQ(*text, c.expected) << c.scale << " mode " << c.mode;
    }
}

TEST(FeedText, DefaultRecordGivesTheStartUpText)
{
    EXPECT_EQ(BuildCmdText(CBiLiData{}), L"@1600.00,1200.00 ");
}

TEST(FeedText, ScaleZeroBuildsNoText)
{
    for (int mode : {0, 1, 2}) {
        CBiLiData data;
        data.nCurBiLi = 0;
        data.nInputMode = mode;
        EXPECT_FALSE(BuildCmdText(data).has_value()) << mode;
        data.fLength = 0;  // 0 * inf would be nan
        EXPECT_FALSE(BuildCmdText(data).has_value()) << mode;
    }
}

TEST(FeedText, NegativeScaleKeepsAFiniteFactor)
{
    CBiLiData data;
    data.nCurBiLi = -50;
    EXPECT_EQ(BuildCmdText(data), L"@-1600.00,-1200.00 ");
}

TEST(FeedText, ArrayCommandDropsOneTrailingBlank)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* cmdNames;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L"@1600.00,1200.00 ", L"ARRAY", L"@1600.00,1200.00"},
        {L"@1600.00,1200.00 ", L"-array", L"@1600.00,1200.00"},  // any case, any form
        {L"1600.00", L"ARRAY", L"1600.00"},                      // nothing to drop
        {L"1600.00  ", L"ARRAY", L"1600.00 "},                   // only one blank
        {L"@1600.00,1200.00 ", L"LINE", L"@1600.00,1200.00 "},
        {L"@1600.00,1200.00 ", L"", L"@1600.00,1200.00 "},
        {L"", L"ARRAY", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextForCommandLine(c.text, c.cmdNames), c.expected) << c.cmdNames << " " << c.text;
}

TEST(FeedText, CommonValueListByValueAtItsBoundaries)
{
    const std::wstring small = CommonValueList(0.5f), medium = CommonValueList(50.0f),
                       large = CommonValueList(500.0f), huge = CommonValueList(5000.0f);
    EXPECT_EQ(small.substr(0, 5), L"0.1 ,");  // the list's own blanks are kept
    EXPECT_EQ(medium.substr(0, 6), L"0,2,5,");
    EXPECT_EQ(large.substr(0, 6), L"0,100,");
    EXPECT_EQ(huge.substr(0, 7), L"0,1000,");
    EXPECT_EQ(CommonValueList(2.0f), small);
    EXPECT_EQ(CommonValueList(2.01f), medium);
    EXPECT_EQ(CommonValueList(100.0f), medium);
    EXPECT_EQ(CommonValueList(1000.0f), large);
    EXPECT_EQ(CommonValueList(1000.5f), huge);
    EXPECT_EQ(CommonValueList(-3.0f), small);
}

}  // namespace
