// The scale bar's feed text: scaling in single precision, the three modes, the array
// rule and the common-value lists chosen by value.
#include "scalebar/feedtext.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cwctype>
#include <iterator>
#include <limits>
#include <random>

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

// A scale record with the given scale, mode and values.
CBiLiData Record(int scale, int mode, float length, float deltaY, float angle, int autoEnter = 1)
{
    CBiLiData data;
    data.nCurBiLi = scale;
    data.nInputMode = mode;
    data.fLength = length;
    data.fDeltaY = deltaY;
    data.fAngle = angle;
    data.bAutoEnter = autoEnter;
    return data;
}

TEST(FeedText, ScalesTheValuesOfEachMode)
{
    for (const FeedCase& c : kFeedCases) {
        const FeedText feed = BuildCmdText(Record(c.scale, c.mode, c.length, c.deltaY, c.angle, c.autoEnter));
        EXPECT_EQ(feed.text, c.expected) << c.scale << " mode " << c.mode;
        EXPECT_EQ(feed.caption, c.expected) << c.scale << " mode " << c.mode;
    }
}

TEST(FeedText, DefaultRecordGivesTheStartUpText)
{
    EXPECT_EQ(BuildCmdText(CBiLiData{}).text, L"@1600.00,1200.00 ");
}

// Nothing is fed, and the button says why: a scale that gives no factor, or a value
// whose product leaves single precision. Only the values the mode prints count.
TEST(FeedText, NoTextWhereAFactorOrAProductIsNotFinite)
{
    constexpr float kMax = std::numeric_limits<float>::max();
    struct Case {
        int scale, mode;
        float length, deltaY, angle;
        const wchar_t* caption;  // the text, when there is one
        bool fed;
    };
    const Case cases[] = {
        {0, 0, 800, 600, 30, L"比例1:0无效", false},
        {0, 1, 0, 0, 30, L"比例1:0无效", false},  // 0 * inf would be nan
        {0, 2, 800, 600, 30, L"比例1:0无效", false},
        {50, 1, 2e38f, 600, 30, L"换算值超出范围", false},   // @inf,1200.00 before
        {1, 0, 1e37f, 600, 30, L"换算值超出范围", false},    // "inf " before: 1:1 is k = 100
        {1, 0, 3e36f, 600, 30, L"300000000549775575777803994281145270272.00 ", true},
        {50, 1, 800, -kMax, 30, L"换算值超出范围", false},
        {50, 2, 800, 600, std::numeric_limits<float>::infinity(), L"换算值超出范围", false},
        {50, 0, 800, kMax, 30, L"1600.00 ", true},  // Δy is not fed in mode 0
        {50, 2, 800, kMax, 30, L"@1600.00<30.00 ", true},
        {100, 1, kMax, -kMax, 30, L"@340282346638528859811704183484516925440.00,-340282346638528859811704183484516925440.00 ", true},
        {-50, 1, 800, 600, 30, L"@-1600.00,-1200.00 ", true},  // a negative scale keeps a finite factor
    };
    for (const Case& c : cases) {
        const FeedText feed = BuildCmdText(Record(c.scale, c.mode, c.length, c.deltaY, c.angle));
        EXPECT_EQ(feed.caption, c.caption) << c.scale << " mode " << c.mode << " " << c.length;
        EXPECT_EQ(feed.text, c.fed ? c.caption : L"") << c.scale << " mode " << c.mode << " " << c.length;
    }
}

// Whatever the record holds (values of any bit pattern, scales of any size), no text
// holds "inf" or "nan", and a text is refused only where a printed number is not finite.
TEST(FeedText, NoInfinityOrNanForAnyRecord)
{
    std::mt19937 random(20240611);
    const float special[] = {0.0f, -0.0f, 1.0f, -1.0f, 800.0f, 1e37f, 2e38f, -2e38f,
                             std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
                             std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(),
                             -std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    const int scales[] = {std::numeric_limits<int>::min(), -100000, -1, 0, 1, 2, 7, 50, 100, 100000,
                          std::numeric_limits<int>::max()};
    auto value = [&] {
        if (random() % 2)
            return special[random() % std::size(special)];
        return std::bit_cast<float>(static_cast<uint32_t>(random()));
    };
    for (int i = 0; i < 100000; ++i) {
        CBiLiData data;
        data.nCurBiLi = random() % 2 ? scales[random() % std::size(scales)] : static_cast<int>(random());
        data.nInputMode = static_cast<int>(random() % 3);
        data.bAutoEnter = static_cast<int>(random() % 2);
        data.fLength = value();
        data.fDeltaY = value();
        data.fAngle = value();
        const FeedText feed = BuildCmdText(data);
        std::wstring lower = feed.text;
        for (wchar_t& c : lower)
            c = static_cast<wchar_t>(std::towlower(c));
        ASSERT_EQ(lower.find(L"inf"), std::wstring::npos) << feed.text;
        ASSERT_EQ(lower.find(L"nan"), std::wstring::npos) << feed.text;

        const float k = 100.0f / static_cast<float>(data.nCurBiLi);
        const float second = data.nInputMode == 1 ? data.fDeltaY * k : data.nInputMode == 2 ? data.fAngle : 0.0f;
        const bool printable = std::isfinite(k) && std::isfinite(data.fLength * k) && std::isfinite(second);
        ASSERT_EQ(feed.text.empty(), !printable) << data.nCurBiLi << " mode " << data.nInputMode << " " << data.fLength
                                                 << " " << data.fDeltaY << " " << data.fAngle;
        if (feed.text.empty()) {
            ASSERT_TRUE(feed.caption == L"换算值超出范围" || feed.caption.starts_with(L"比例1:")) << feed.caption;
        }
    }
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
