// The tips reader: which lines are tips, wrapping at the end, and the searches that
// must end although the file holds no tip.
#include "tools/tipsfile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Lines in memory; counts rewinds and can refuse them.
class LineSource : public TipSource {
public:
    explicit LineSource(std::vector<std::wstring> lines, bool rewindWorks = true)
        : m_lines(std::move(lines)), m_rewindWorks(rewindWorks) {}
    bool ReadLine(std::wstring& line) override
    {
        if (m_next >= m_lines.size())
            return false;
        line = m_lines[m_next++];
        return true;
    }
    bool Rewind() override
    {
        ++rewinds;
        if (m_rewindWorks)
            m_next = 0;
        return m_rewindWorks;
    }
    int rewinds = 0;

private:
    std::vector<std::wstring> m_lines;
    bool m_rewindWorks;
    size_t m_next = 0;
};

TEST(TipLine, SkipsBlankIndentedEmptyAndCommentLines)
{
    struct Case {
        const wchar_t* line;
        bool tip;
    } const cases[] = {
        {L"用 QXSETBAR 选择工具条。\n", true}, {L"last line without break", true}, {L"; a comment\n", false},
        {L" indented\n", false}, {L"\tindented\n", false}, {L"\n", false}, {L"", false}, {L"x;y\n", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsTipLine(c.line), c.tip) << c.line;
}

TEST(NextTip, CommentsAndBlanksBeforeTheFirstTipAreSkippedAndTheEndWrapsToIt)
{
    LineSource source({L"; tips\n", L"\n", L"  note\n", L"first\n", L"; between\n", L"second\n", L"\n"});
    std::wstring tip;
    ASSERT_EQ(ReadNextTip(source, tip), TipSearch::Found);
    EXPECT_EQ(tip, L"first\n");
    ASSERT_EQ(ReadNextTip(source, tip), TipSearch::Found);
    EXPECT_EQ(tip, L"second\n");
    ASSERT_EQ(ReadNextTip(source, tip), TipSearch::Found);
    EXPECT_EQ(tip, L"first\n");
    EXPECT_EQ(source.rewinds, 1);
}

TEST(NextTip, AFileWithoutTipsOrThatCannotRewindEndsTheSearch)
{
    std::wstring tip = L"unchanged";
    LineSource onlyComments({L"; one\n", L"\n", L" two\n"});
    EXPECT_EQ(ReadNextTip(onlyComments, tip), TipSearch::NoTip);
    EXPECT_EQ(onlyComments.rewinds, 1);
    LineSource empty({});
    EXPECT_EQ(ReadNextTip(empty, tip), TipSearch::NoTip);
    LineSource stuck({L"; one\n"}, false);
    EXPECT_EQ(ReadNextTip(stuck, tip), TipSearch::RewindFailed);
    EXPECT_EQ(tip, L"unchanged");
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

TEST(FileTips, APositionPastTheEndRewindsToTheFirstTipAndLongLinesComeInPieces)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::tmpfile());
    ASSERT_TRUE(file);
    const std::wstring longLine(1500, L'a');
    std::fputws((L"; head\nfirst\n" + longLine + L"\n").c_str(), file.get());
    std::fflush(file.get());
    ASSERT_EQ(std::fseek(file.get(), 100000, SEEK_SET), 0);

    FileTipSource source(file.get());
    std::wstring tip;
    ASSERT_EQ(ReadNextTip(source, tip), TipSearch::Found);
    EXPECT_EQ(tip, L"first\n");
    ASSERT_EQ(ReadNextTip(source, tip), TipSearch::Found);
    EXPECT_EQ(tip, std::wstring(kTipLineChars, L'a'));
    ASSERT_EQ(ReadNextTip(source, tip), TipSearch::Found);
    EXPECT_EQ(tip, std::wstring(longLine.size() - kTipLineChars, L'a') + L"\n");
}

TEST(TimeStamp, TheDateLosesItsLineBreak)
{
    EXPECT_EQ(TrimTrailingSpace(L"Wed Jan 02 02:03:55 1980\n"), L"Wed Jan 02 02:03:55 1980");
    EXPECT_EQ(TrimTrailingSpace(L" \n"), L"");
}

}  // namespace
