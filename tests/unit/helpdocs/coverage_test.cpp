/*
 * Tests for MissingWords, which returns the listed words not found as whole words in a text, in
 * the order they were listed.
 */
#include "helpdocs/gen/coverage.h"

#include <gtest/gtest.h>

namespace {

TEST(Coverage, OnlyWholeWordsCount)
{
    const std::string text = "QXSETBAR8 显示全部；LGH_TLX\n命令QXHLP打开说明书 (LGJGMS) qxtipday QXURL";
    const std::vector<std::string> missing =
        MissingWords(text, {"QXSETBAR", "QXSETBAR8", "LGH_TL", "QXHLP", "LGJGMS", "QXTIPDAY", "QXURL"});
    // QXSETBAR appears only inside QXSETBAR8, LGH_TL only inside LGH_TLX, and QXTIPDAY only in
    // lowercase. QXHLP counts although Chinese letters touch it.
    EXPECT_EQ(missing, (std::vector<std::string>{"QXSETBAR", "LGH_TL", "QXTIPDAY"}));
}

TEST(Coverage, ALaterWholeOccurrenceCounts)
{
    EXPECT_TRUE(MissingWords("LDLNR_L, LDLNR", {"LDLNR"}).empty());
    EXPECT_EQ(MissingWords("", {"A_VEXO"}), (std::vector<std::string>{"A_VEXO"}));
}

}  // namespace
