// Reading text into forms, and knowing when typed text is complete.
#include "host/lisp/lisp.h"

#include <gtest/gtest.h>

using namespace zklisp;

namespace {

// The forms read, printed and joined by blanks; the error line after " | ".
std::wstring readShown(const std::wstring& text) {
    ReadResult r = readAll(text);
    std::wstring out;
    for (const auto& f : r.forms) out += (out.empty() ? L"" : L" ") + toString(f);
    if (!r.error.empty()) out += L" | " + r.error;
    return out;
}

struct ReadCase {
    const wchar_t* text;
    std::wstring shown;
};

TEST(Reader, FormsAndErrors) {
    const ReadCase cases[] = {
        // strings and their escapes; an unknown escape keeps the character only
        {LR"("a\\b")", LR"("a\\b")"},
        {LR"("q\"x\ny\tz\r\e")", LR"("q\"x\ny\tz\r\e")"},
        {LR"("\q\033")", LR"("q033")"},
        {L"\"中文 ok\"", L"\"中文 ok\""},
        {L"\"two\nlines\"", LR"("two\nlines")"},
        // numbers
        {L"12 -7 +3 0", L"12 -7 3 0"},
        {L"1.5 .5 -.5 1. 1e3 2.5E-1", L"1.5 0.5 -0.5 1.0 1000.0 0.25"},
        {L"2147483647 -2147483648 2147483648", L"2147483647 -2147483648 2.14748e+009"},
        {L"1e999 -1e999 1e-999", L"1.#INF -1.#INF 0.0"},
        // what looks almost like a number is a symbol
        {L"1e - 1- 1.2.3 +", L"1E - 1- 1.2.3 +"},
        // symbols fold ASCII to upper case; nil and T are themselves
        {L"abc c:foo Is_Lispkit_Load 中文", L"ABC C:FOO IS_LISPKIT_LOAD 中文"},
        {L"nil NIL t T ()", L"nil nil T T nil"},
        // lists, quote, comments, delimiters without blanks
        {L"(a (b (c)) ())", L"(A (B (C)) nil)"},
        {L"'x '(1 \"s\")", L"(QUOTE X) (QUOTE (1 \"s\"))"},
        {L"(if (not(menugroup \"vexo\")) (command \"_menuload\"))",
         L"(IF (NOT (MENUGROUP \"vexo\")) (COMMAND \"_menuload\"))"},
        {L"(a ; comment )\n b) ;| block ( |; 5 ; end", L"(A B) 5"},
        {L"(a\"s\"b)", L"(A \"s\" B)"},
        {L"", L""},
        // malformed input: what came before stays read
        {L"(a", L" | ; 错误: 输入的列表有缺陷"},
        {L"1 (a (b)", L"1 | ; 错误: 输入的列表有缺陷"},
        {L"a) b", L"A | ; 错误: 输入中有多余的右括号"},
        {L"\"abc", L" | ; 错误: 输入的字符串有缺陷"},
        {L"\"abc\\", L" | ; 错误: 输入的字符串有缺陷"},
        {L"(a . b)", L" | ; 错误: 输入的列表有缺陷"},
        {L"'", L" | ; 错误: 输入的列表有缺陷"},
    };
    for (const auto& c : cases) EXPECT_EQ(readShown(c.text), c.shown) << c.text;
}

TEST(Reader, NestingIsBoundedNotAStackOverflow) {
    const int ok = Interpreter::kMaxDepth - 1;
    std::wstring nested = std::wstring(ok, L'(') + L"x" + std::wstring(ok, L')');
    EXPECT_TRUE(readAll(nested).error.empty());

    for (const std::wstring& deep : {std::wstring(200000, L'('), std::wstring(200000, L'\'') + L"x",
                                     std::wstring(200000, L'(') + std::wstring(200000, L')')}) {
        EXPECT_EQ(readAll(deep).error, err::tooDeep());
    }
}

struct CompleteCase {
    const wchar_t* text;
    bool complete;
};

TEST(Reader, CompleteExpression) {
    const CompleteCase cases[] = {
        {L"(princ 1)", true},
        {L"(princ 1", false},
        {L"(princ \")\"", false},
        {L"(princ \")\")", true},
        {L"(princ \"\\\")\")", true},
        {L"(princ \"\\\")", false},
        {L"(a ; )", false},
        {L"(a ; )\n)", true},
        {L"(a ;| ) |; )", true},
        {L";| (", false},
        {L"", false},
        {L"  \n ", false},
        {L"; only a comment", false},
        {L"'", false},
        {L"'x", true},
        {L"'(x", false},
        {L"abc", true},
        {L"a)", true},   // reported as an extra parenthesis
        {L"())(", true},
        {L"(a)(b", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isComplete(c.text), c.complete) << c.text;
}

}  // namespace
