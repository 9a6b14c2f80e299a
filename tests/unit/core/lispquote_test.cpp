/*
 * Tests for turning text into a Lisp string literal. LispString wraps the text in double quotes
 * and escapes each backslash and quote. The second test reads the literal back with the
 * interpreter's own reader inside a (load ...) form. DoubleBackslashes doubles only backslashes
 * and leaves quotes as they are.
 */
#include "core/lispquote.h"
#include "host/lisp/lisp.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LispQuote, EscapesBackslashesAndQuotes)
{
    // Each case pairs the raw text with the exact literal expected. For example, a"b becomes
    // "a\"b", and a backslash followed by a quote becomes four escaped characters inside the
    // quotes.
    struct Case {
        std::wstring text, literal;
    } const cases[] = {
        {L"", L"\"\""},
        {L"Plotkit1.arx", L"\"Plotkit1.arx\""},
        {L"D:\\tools\\new\\Sys\\", L"\"D:\\\\tools\\\\new\\\\Sys\\\\\""},
        {L"a\"b", L"\"a\\\"b\""},
        {L"\\\"", L"\"\\\\\\\"\""},  // an escaped quote in the input is not trusted either
        {L"钢筋.lsp", L"\"钢筋.lsp\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LispString(c.text), c.literal) << c.text;
}

// The host's own reader sees exactly one string, equal to the text, whatever it holds.
TEST(LispQuote, ReadsBackAsTheSameSingleString)
{
    // Each of these texts would end the string early, or escape its closing quote, if any quote or
    // backslash were left unescaped. The text would then become extra forms or items.
    const std::wstring texts[] = {
        L"D:\\tools\\new\\Sys\\x.lsp",
        L"x\") (setq BROKEN T) (princ \".lsp",
        L"x\\\") (command \"QUIT\") (\"",
        L"ends with a backslash\\",
        L"line\nfeed",
    };
    for (const std::wstring& text : texts) {
        const zklisp::ReadResult read = zklisp::readAll(L"(load " + LispString(text) + L")");
        ASSERT_TRUE(read.error.empty()) << read.error;
        // One form holding exactly two items, load and a string, rules out any injected code. The
        // string must also equal the original text, line feed included.
        ASSERT_EQ(read.forms.size(), 1u) << text;
        const zklisp::List& items = read.forms[0].items();
        ASSERT_EQ(items.size(), 2u) << text;
        EXPECT_EQ(items[1].type(), zklisp::Type::Str);
        EXPECT_EQ(items[1].text(), text);
    }
}

TEST(LispQuote, DoublesEveryBackslashOnly)
{
    // Only the backslashes change; the quote in the next case stays single.
    EXPECT_EQ(DoubleBackslashes(L"C:\\QX\\Cfg\\QxJGScr0.mnu"), L"C:\\\\QX\\\\Cfg\\\\QxJGScr0.mnu");
    EXPECT_EQ(DoubleBackslashes(L"a\"b"), L"a\"b");
    EXPECT_EQ(DoubleBackslashes(L""), L"");
}

}  // namespace
