/*
 * Checks the menu-line filter MenuLineCounts and the parser ParseMenuLine together. Each table
 * line first goes through the filter, and only lines it accepts are parsed and compared field by
 * field with the expected record. A second test pins how much of a line either function reads,
 * using kMenuLineLookedAt. A seeded fuzz loop then feeds random and mutated lines. It checks the
 * filter's refusals against the short, comment and blank cases, and checks each parsed record
 * against rules on kind, bracket text, lengths, name and command that must hold for any input.
 */
#include "menus/menuline.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The raw line, with its line break kept; the table shows that a line without a break loses its
// last character from the command, so "LDSTL" becomes "LDST".
struct LineCase {
    const wchar_t* line;
    // Whether MenuLineCounts accepts the line; lines of three characters or fewer, lines starting
    // with '#' and all-blank lines are refused, so "ab\n" is out while "abc\n" counts.
    bool counts;
    // The expected kind constant; this and the fields below are compared only when counts is true.
    unsigned kind;
    const wchar_t* name;
    // The bracket text: a leading '~' is stripped from it, and an unclosed bracket leaves the rest
    // of the line, line break included, as text.
    const wchar_t* text;
    // The command after ']': blanks and tabs before it are skipped, but trailing blanks are kept,
    // as in "LDSTL ".
    const wchar_t* command;
    // 1 where the text starts with '~' or the command is exactly upper-case NULLCMD with nothing
    // after it; "nullcmd" and "NULLCMD " stay enabled.
    int disabled;
};

// Lines as the reader hands them over: line break kept, except on a last line without one.
const LineCase kLines[] = {
    {L"[结构设计]\n", true, kMenuGroup, L"", L"结构设计", L"", 0},
    {L"[未闭合\n", true, kMenuGroup, L"", L"未闭合\n", L"", 0},
    {L"[->钢筋]\n", true, kMenuSubmenuStart, L"", L"钢筋", L"", 0},
    {L"[->钢筋\n", true, kMenuSubmenuStart, L"", L"钢筋\n", L"", 0},
    {L"[->~柱]\n", true, kMenuSubmenuStart, L"", L"~柱", L"", 0},
    {L"[<-]\n", true, kMenuSubmenuEnd, L"", L"", L"", 0},
    {L"[<-梁\n", true, kMenuSubmenuEnd, L"", L"梁\n", L"", 0},
    {L"[--]\n", true, kMenuSeparator, L"", L"", L"", 0},
    {L"[--分隔]NULLCMD\n", true, kMenuSeparator, L"", L"", L"", 0},
    {L"ID_DRAW_GJ [画钢筋]LDSTL \n", true, kMenuCommand, L"ID_DRAW_GJ", L"画钢筋", L"LDSTL ", 0},
    {L"ID_DRAW_GJ\t[画钢筋] \t LDSTL\n", true, kMenuCommand, L"ID_DRAW_GJ", L"画钢筋", L"LDSTL", 0},
    {L"ID_DRAW_GJ [画钢筋]LDSTL", true, kMenuCommand, L"ID_DRAW_GJ", L"画钢筋", L"LDST", 0},
    {L"ID_A [文字]  \n", true, kMenuCommand, L"ID_A", L"文字", L"", 0},
    {L"ID_A x [文字]LDTXT\n", true, kMenuCommand, L"ID_A", L"文字", L"LDTXT", 0},
    {L"ID_N [基础]NULLCMD\n", true, kMenuCommand, L"ID_N", L"基础", L"NULLCMD", 1},
    {L"ID_N [基础]nullcmd\n", true, kMenuCommand, L"ID_N", L"基础", L"nullcmd", 0},
    {L"ID_N [基础]NULLCMD \n", true, kMenuCommand, L"ID_N", L"基础", L"NULLCMD ", 0},
    {L"ID_N [基础] NULLCMD\n", true, kMenuCommand, L"ID_N", L"基础", L"NULLCMD", 1},
    {L"ID_T [~图层]LSLAYSET\n", true, kMenuCommand, L"ID_T", L"图层", L"LSLAYSET", 1},
    {L"ID_T [图~层]LSLAYSET\n", true, kMenuCommand, L"ID_T", L"图~层", L"LSLAYSET", 0},
    {L"ID_L [<-墙]LDQJZ\n", true, kMenuSubmenuLast, L"ID_L", L"墙", L"LDQJZ", 0},
    {L"ID_L [<-~墙]LDQJZ\n", true, kMenuSubmenuLast, L"ID_L", L"墙", L"LDQJZ", 1},
    {L"ID_L [~<-墙]LDQJZ\n", true, kMenuCommand, L"ID_L", L"<-墙", L"LDQJZ", 1},
    {L" #比例 [比例]SHOWBLBAR\n", true, kMenuCommand, L"", L"比例", L"SHOWBLBAR", 0},
    {L"\tID_X [比例]SHOWBLBAR\n", true, kMenuCommand, L"", L"比例", L"SHOWBLBAR", 0},
    {L"ID_NOBRACKET LDSTL\n", true, kMenuCommand, L"ID_NOBRACKET", L"", L"", 0},
    {L"ID_X [未闭合\n", true, kMenuCommand, L"ID_X", L"未闭合\n", L"", 0},
    {L"#[注释]\n", false, 0, L"", L"", L"", 0},
    {L"ab\n", false, 0, L"", L"", L"", 0},
    {L"abc\n", true, kMenuCommand, L"abc\n", L"", L"", 0},
    {L"[]\n", false, 0, L"", L"", L"", 0},
    {L"[] \n", true, kMenuGroup, L"", L"", L"", 0},
    {L"  \t \r\n", false, 0, L"", L"", L"", 0},
    {L"", false, 0, L"", L"", L"", 0},
};

TEST(MenuLine, FilterAndParseTable)
{
    for (const LineCase& c : kLines) {
        SCOPED_TRACE(testing::Message() << "line: \"" << std::wstring(c.line) << "\"");
        ASSERT_EQ(c.counts, MenuLineCounts(c.line));
        // Refused lines carry no expected record, so nothing more is compared for them.
        if (!c.counts)
            continue;
        const MenuLine r = ParseMenuLine(c.line);
        EXPECT_EQ(c.kind, r.kind);
        EXPECT_EQ(std::wstring(c.name), r.name);
        EXPECT_EQ(std::wstring(c.text), r.text);
        EXPECT_EQ(std::wstring(c.command), r.command);
        EXPECT_EQ(c.disabled, r.disabled);
    }
}

TEST(MenuLine, OnlyTheFirst499CharactersAreLookedAt)
{
    const std::wstring item = L"ID [x]" + std::wstring(600, L'c') + L"\n";
    // The six characters of "ID [x]" plus this command make kMenuLineLookedAt - 1, so the cut
    // falls inside the run of 600 c's and the line break is never reached.
    EXPECT_EQ(std::wstring(kMenuLineLookedAt - 7, L'c'), ParseMenuLine(item).command);

    const std::wstring lateText = std::wstring(kMenuLineLookedAt, L' ') + L"[x]cmd\n";
    // The whole window that is read is blank, so the bracket text after it is never seen and the
    // line is refused.
    EXPECT_FALSE(MenuLineCounts(lateText));
}

// Random and mutated lines: the parser never crashes and its records keep their shape.
TEST(MenuLine, FuzzedLinesKeepTheRecordShape)
{
    // Brackets, arrow, tilde, comment and blank characters plus the letters of NULLCMD, so random
    // lines often hit the parser's special cases.
    const std::wstring alphabet = L"[]-<~# \t\n\rNULCMDab钢";
    std::vector<std::wstring> seeds;
    for (const LineCase& c : kLines)
        seeds.emplace_back(c.line);
    std::mt19937 rng(20240611);
    // Never called with zero here: every size passed to it is at least one.
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };

    for (int i = 0; i < 20000; ++i) {
        std::wstring line;
        if (i % 2 == 0) {
            // Lengths run from 0 to 619 characters, covering empty lines as well as lines that
            // cross the read limit.
            const size_t len = pick(620);
            for (size_t k = 0; k < len; ++k)
                line += alphabet[pick(alphabet.size())];
        } else {
            line = seeds[pick(seeds.size())];
            for (size_t edits = pick(4) + 1; edits > 0; --edits) {
                const size_t at = line.empty() ? 0 : pick(line.size() + 1);
                if (pick(2) == 0 || line.empty())
                    line.insert(at, 1, alphabet[pick(alphabet.size())]);
                else
                    line.erase(at == line.size() ? at - 1 : at, 1);
            }
        }
        // Only the refusal side is checked: a refused line must be short, start with '#', or be
        // blank within the first kMenuLineLookedAt characters.
        if (!MenuLineCounts(line)) {
            EXPECT_TRUE(line.size() <= 3 || line[0] == L'#' ||
                        line.substr(0, kMenuLineLookedAt).find_first_not_of(L" \t\r\n\v\f") == std::wstring::npos);
            continue;
        }
        const MenuLine r = ParseMenuLine(line);
        ASSERT_LE(r.kind, 5u);
        // A closing bracket always ends the text, so it can never be part of it, whatever the
        // mutation.
        EXPECT_EQ(std::wstring::npos, r.text.find(L']'));
        // Text and command both come from the window that is read, so together they stay below the
        // limit.
        EXPECT_LT(r.text.size() + r.command.size(), kMenuLineLookedAt);
        const bool bracketLine = line[0] == L'[';
        // A line starting with '[' must give a group, submenu or separator kind; any other line
        // gives a command or last-submenu item.
        EXPECT_EQ(bracketLine, r.kind != kMenuCommand && r.kind != kMenuSubmenuLast);
        if (bracketLine) {
            EXPECT_TRUE(r.name.empty() && r.command.empty());
            EXPECT_EQ(0, r.disabled);
        } else {
            // The name ends at the first blank or tab, and blanks before the command are skipped,
            // so neither may start or hold one.
            EXPECT_EQ(std::wstring::npos, r.name.find_first_of(L" \t"));
            EXPECT_TRUE(r.command.empty() || (r.command[0] != L' ' && r.command[0] != L'\t'));
        }
    }
}

}  // namespace
