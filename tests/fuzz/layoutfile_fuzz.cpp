// The toolbar layout file. The input's first line is the screen's width and height, the
// rest is the file's text. Whatever is read lies on the screen or keeps the default
// place, what is written reads back the same, and either kind of line end reads alike.
#include "tests/fuzz/fuzzsupport.h"
#include "toolbars/layoutfile.h"

#include <charconv>

namespace {

bool operator==(const BarLayout& a, const BarLayout& b)
{
    for (int k = 0; k < kBarCount; ++k) {
        const BarPlace &p = a.bars[k], &q = b.bars[k];
        if (p.show != q.show || p.x != q.x || p.y != q.y)
            return false;
    }
    return a.layout == b.layout;
}

// A screen size as the system reports one; anything else counts as 0.
int ScreenSize(std::string_view text)
{
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value >= 0 && value <= 65535 ? value : 0;
}

// Inside 1 .. size - margin; on a screen too small for that, at the upper bound.
bool OnScreen(int position, int screenSize)
{
    const int last = screenSize - kScreenMargin;
    return last < 1 ? position == last : position >= 1 && position <= last;
}

void CheckFormat(const std::string& text)
{
    ZK_REQUIRE(text.find_first_not_of("0123456789-,\r\n") == std::string::npos);
    size_t lines = 0;
    for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2)
        ++lines;
    ZK_REQUIRE(lines == kBarCount + 1);
    ZK_REQUIRE(text.ends_with("\r\n"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input = zkfuzz::ByteText(data, size);
    const size_t firstLine = input.find('\n');
    const std::string_view screen = input.substr(0, firstLine);
    const std::string_view file = firstLine == std::string_view::npos ? std::string_view() : input.substr(firstLine + 1);
    const size_t blank = screen.find(' ');
    const int width = ScreenSize(screen.substr(0, blank));
    const int height = blank == std::string_view::npos ? 0 : ScreenSize(screen.substr(blank + 1));

    // A line that was read lies on the screen; one that was not keeps the default place.
    const BarLayout read = ParseBarLayout(file, width, height);
    for (const BarPlace& bar : read.bars) {
        const bool unread = bar.show == 0 && bar.x == kDefaultBarX && bar.y == kDefaultBarY;
        ZK_REQUIRE(unread || (OnScreen(bar.x, width) && OnScreen(bar.y, height)));
    }
    const std::string written = FormatBarLayout(read);
    CheckFormat(written);
    const BarLayout again = ParseBarLayout(written, width, height);
    for (const BarPlace& bar : again.bars)
        ZK_REQUIRE(OnScreen(bar.x, width) && OnScreen(bar.y, height));
    // Unless a default place lies off a small screen, what is written reads back the same.
    if (width >= kDefaultBarX + kScreenMargin && height >= kDefaultBarY + kScreenMargin)
        ZK_REQUIRE(again == read);
    ZK_REQUIRE(ParseBarLayout(FormatBarLayout(again), width, height) == again);
    // Line ends written on another system read the same.
    std::string lineFeeds;
    for (char c : written)
        if (c != '\r')
            lineFeeds += c;
    ZK_REQUIRE(ParseBarLayout(lineFeeds, width, height) == again);
    return 0;
}
