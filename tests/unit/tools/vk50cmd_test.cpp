// The command file for the main design program, byte for byte.
#include "tools/handofflayout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A little-endian 32-bit length or value, as the file holds it.
std::string Le(uint32_t value)
{
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
            static_cast<char>((value >> 16) & 0xFF), static_cast<char>(value >> 24)};
}

TEST(CommandFile, TextsInOrderThenTheValue)
{
    CVK50Cmd cmd;
    cmd.strExeFolder = "D:\\A\\Sys\\";
    cmd.strWorkPath = "C:\\QxWork\\";
    cmd.strCalcCode = "QJD";
    cmd.strExtra1 = "x";
    cmd.strExtra2 = "yz";
    cmd.strExtra3 = "\xd6\xd0";  // 8-bit text is copied as it is
    cmd.nValue = -2;
    const std::string expected = Le(9) + "D:\\A\\Sys\\" + Le(10) + "C:\\QxWork\\" + Le(3) + "QJD" + Le(1) + "x" +
                                 Le(2) + "yz" + Le(2) + "\xd6\xd0" + Le(0xFFFFFFFE);
    EXPECT_EQ(EncodeVK50Cmd(cmd), expected);
}

TEST(CommandFile, EmptyTextsAreTheirLengthAlone)
{
    CVK50Cmd cmd;
    cmd.strExeFolder = "D:\\A\\Sys\\";
    cmd.strCalcCode = "QJD";
    // The empty work path's zero length is followed directly by the code's length.
    EXPECT_EQ(EncodeVK50Cmd(cmd), Le(9) + "D:\\A\\Sys\\" + Le(0) + Le(3) + "QJD" + Le(0) + Le(0) + Le(0) + Le(0));
}

TEST(CommandFile, TextsAreCutToTheLimitTheReaderHolds)
{
    for (size_t length : {kCmdTextLimit, kCmdTextLimit + 1, size_t{5000}}) {
        SCOPED_TRACE(length);
        CVK50Cmd cmd;
        cmd.strWorkPath = std::string(length, 'w');
        cmd.strCalcCode = "DJ";
        const std::string kept(length < kCmdTextLimit ? length : kCmdTextLimit, 'w');
        EXPECT_EQ(EncodeVK50Cmd(cmd), Le(0) + Le(static_cast<uint32_t>(kept.size())) + kept + Le(2) + "DJ" + Le(0) +
                                          Le(0) + Le(0) + Le(0));
    }
}

}  // namespace
