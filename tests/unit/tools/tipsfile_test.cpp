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

// The file's own bytes in a temporary file, read from the top.
std::unique_ptr<std::FILE, FileCloser> FileOf(const std::string& bytes)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::tmpfile());
    if (file) {
        std::fwrite(bytes.data(), 1, bytes.size(), file.get());
        std::rewind(file.get());
    }
    return file;
}

TEST(FileTips, APositionPastTheEndRewindsToTheFirstTipAndLongLinesComeInPieces)
{
    const std::string longLine(1500, 'a');
    auto file = FileOf("; head\nfirst\n" + longLine + "\n");
    ASSERT_TRUE(file);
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

// The place kept after a tip is the byte offset just after its line, whatever ends the
// lines; reading on from that offset gives the next tip. CR LF reads as a line feed, as
// text mode reads it; a CR alone stays; Ctrl+Z ends the text.
TEST(FileTips, ThePlaceAfterEachTipIsItsByteOffsetWhateverEndsTheLines)
{
    struct Tip {
        const wchar_t* text;
        long place;
    };
    const struct {
        const char* name;
        std::string bytes;
        std::vector<Tip> tips;  // in turn, the first again at the end
    } cases[] = {
        {"LF", "tipA\ntipB\ntipC\ntipD\n", {{L"tipA\n", 5}, {L"tipB\n", 10}, {L"tipC\n", 15}, {L"tipD\n", 20}, {L"tipA\n", 5}}},
        {"CR LF", "tipA\r\ntipB\r\n", {{L"tipA\n", 6}, {L"tipB\n", 12}, {L"tipA\n", 6}}},
        {"mixed, comments between", "; c\r\ntipA\n\r\n; d\ntipB\r\ntipC\n",
         {{L"tipA\n", 10}, {L"tipB\n", 22}, {L"tipC\n", 27}, {L"tipA\n", 10}}},
        {"no end at the end", "tipA\r\ntipB", {{L"tipA\n", 6}, {L"tipB", 10}, {L"tipA\n", 6}}},
        {"a CR alone", "ti\rpA\ntipB\r", {{L"ti\rpA\n", 6}, {L"tipB\r", 11}, {L"ti\rpA\n", 6}}},
        {"Ctrl+Z ends the text", "tipA\ntipB\n\x1AtipC\n", {{L"tipA\n", 5}, {L"tipB\n", 10}, {L"tipA\n", 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto file = FileOf(c.bytes);
        ASSERT_TRUE(file);
        FileTipSource source(file.get());
        for (const Tip& expected : c.tips) {
            std::wstring tip;
            ASSERT_EQ(ReadNextTip(source, tip), TipSearch::Found);
            EXPECT_EQ(tip, expected.text);
            EXPECT_EQ(std::ftell(file.get()), expected.place);
        }
        // A new showing starts at a kept place and reads the tip after it.
        for (size_t i = 0; i + 1 < c.tips.size(); ++i) {
            auto again = FileOf(c.bytes);
            ASSERT_EQ(std::fseek(again.get(), c.tips[i].place, SEEK_SET), 0);
            FileTipSource resumed(again.get());
            std::wstring tip;
            ASSERT_EQ(ReadNextTip(resumed, tip), TipSearch::Found);
            EXPECT_EQ(tip, c.tips[i + 1].text) << "after " << c.tips[i].place;
        }
    }
}

TEST(TimeStamp, TheDateLosesItsLineBreak)
{
    EXPECT_EQ(TrimTrailingSpace(L"Wed Jan 02 02:03:55 1980\n"), L"Wed Jan 02 02:03:55 1980");
    EXPECT_EQ(TrimTrailingSpace(L" \n"), L"");
}

}  // namespace
