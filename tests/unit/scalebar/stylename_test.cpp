// Style names from a drawing on their way to the command line: which go as one answer,
// and the line shown for those that do not.
#include "scalebar/stylename.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(StyleName, OnlyAPlainAnswerGoesToTheCommandLine)
{
    struct Case {
        const wchar_t* name;
        bool plain;
    };
    const Case cases[] = {
        {L"Standard", true},
        {L"结构50", true},
        {L"ISO-25", true},
        {L"HZ_文字(细)", true},    // "(" is harmless after the start
        {L"A!B", true},
        {L"_LINE", true},           // one word is one answer, whatever it reads like
        {L"\x3000宋体", true},       // only the blank ends an answer
        {L"(setq pwned 42)", false},  // LISP, evaluated at any prompt
        {L"(princ)", false},
        {L"!pwned", false},          // a LISP variable's value
        {L"A LINE", false},          // ends the answer, then starts LINE
        {L" A", false},
        {L"A ", false},
        {L"A\nLINE", false},
        {L"A\rB", false},
        {L"A\tB", false},
        {L"A\x03" L"B", false},     // the cancel character
        {L"A\x7F", false},
        {L"A\x85" L"B", false},     // next line (C1)
        {L"A\x2028" L"B", false},   // line separator
        {L"", false},                // Enter: no name at all
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPlainCommandAnswer(c.name), c.plain) << testing::PrintToString(std::wstring(c.name));
}

TEST(StyleName, TheRefusalIsOneLineNamingTheStyle)
{
    EXPECT_EQ(StyleRefusalLine(StyleKind::Text, L"(setq pwned 42)"),
              L"\n文字样式“(setq pwned 42)”的名称无法作为命令行输入，不能从比例条设为当前。\n");
    EXPECT_EQ(StyleRefusalLine(StyleKind::Dimension, L"A LINE"),
              L"\n标注样式“A LINE”的名称无法作为命令行输入，不能从比例条设为当前。\n");
    // Control characters shown, not obeyed: the line stays one line.
    EXPECT_EQ(StyleRefusalLine(StyleKind::Dimension, L"A\nB\x03\x2028"),
              L"\n标注样式“A?B??”的名称无法作为命令行输入，不能从比例条设为当前。\n");
    // A long name is cut, never inside a character.
    const std::wstring longName = std::wstring(63, L'x') + L"\xD840\xDC00" + std::wstring(100, L'y');
    const std::wstring line = StyleRefusalLine(StyleKind::Text, longName);
    EXPECT_NE(line.find(L"“" + std::wstring(63, L'x') + L"…”"), std::wstring::npos) << testing::PrintToString(line);
}

}  // namespace
