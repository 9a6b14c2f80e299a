// The main design program's argument: what the launchers build and what the main
// program's stand-in takes as a request to open a calculation.
#include "tools/calctable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CalcTable, EveryCodeComesBackFromTheArgumentToItsRow)
{
    for (const CalcRow& row : kCalcTable) {
        SCOPED_TRACE(std::wstring(row.command));
        const std::optional<std::wstring_view> code = ParseVkOpenArgument(VkOpenArgument(row.code));
        ASSERT_TRUE(code.has_value());
        EXPECT_EQ(FindCalcByCode(*code), &row);
        EXPECT_EQ(FindCalcByCommand(row.command), &row);
    }
    EXPECT_EQ(VkOpenArgument(L"DJ"), L"VKOPEN{DJ,NODATA}");
}

TEST(CalcTable, OnlyTheExactFormIsARequest)
{
    struct Case {
        const wchar_t* argument;
        const wchar_t* code;  // null: no request
    };
    const Case cases[] = {
        {L"VKOPEN{DJ,NODATA}", L"DJ"},
        {L"VKOPEN{QZLV,NODATA}", L"QZLV"},
        {L"VKOPEN{xyz9,NODATA}", L"xyz9"},  // a well-formed code, even one the table lacks
        {L"VKOPEN{,NODATA}", nullptr},
        {L"VKOPEN{DJ,NODATA} ", nullptr},
        {L" VKOPEN{DJ,NODATA}", nullptr},
        {L"VKOPEN{DJ,NODATA}}", nullptr},
        {L"vkopen{DJ,nodata}", nullptr},
        {L"VKOPEN{DJ,DATA}", nullptr},
        {L"VKOPEN{DJ}", nullptr},
        {L"VKOPEN{NODATA}", nullptr},
        {L"VKOPEN{DJ,NODATA,NODATA}", nullptr},
        {L"VKOPEN{D J,NODATA}", nullptr},
        {L"VKOPEN{..\\Sys\\ToolBox\\QxWall,NODATA}", nullptr},
        {L"VKOPEN{QxGJG.exe,NODATA}", nullptr},
        {L"VKOPEN{DJ\" & x,NODATA}", nullptr},
        {L"VKOPEN{\xFF24\xFF2A,NODATA}", nullptr},  // full-width letters
        {L"", nullptr},
        {L"1", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::wstring(c.argument));
        const std::optional<std::wstring_view> code = ParseVkOpenArgument(c.argument);
        if (c.code)
            EXPECT_EQ(code, std::optional<std::wstring_view>(c.code));
        else
            EXPECT_EQ(code, std::nullopt);
    }
}

}  // namespace
