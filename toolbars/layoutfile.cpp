/*
 * Converts a BarLayout to the file's text and back. FormatBarLayout writes 33 "show,x,y" lines and
 * a layout line, each ending in CR LF. ParseBarLayout splits on LF and drops a trailing CR. It
 * scans each of the first 33 lines, pulls their positions inside the screen, and reads the layout
 * number from the next line.
 */
#include "toolbars/layoutfile.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

namespace {

std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    // Empty text gives no lines, and a final LF adds no empty line: "a\r\nb\r\n" gives "a" and
    // "b".
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// As "%d" scans: blanks first, a sign, digits; a value beyond int is cut to its limit.
std::optional<int> ScanInt(std::string_view& text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    size_t digitsAt = !text.empty() && (text.front() == '+' || text.front() == '-') ? 1 : 0;
    // A sign with no digit after it fails. The blanks already skipped stay consumed.
    if (text.size() <= digitsAt || text[digitsAt] < '0' || text[digitsAt] > '9')
        return std::nullopt;
    const bool negative = text.front() == '-';
    long long value = 0;
    size_t i = digitsAt;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<long long>(value * 10 + (text[i] - '0'), static_cast<long long>(INT_MAX) + 1);
    text.remove_prefix(i);
    value = negative ? -value : value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

bool ScanChar(std::string_view& text, char c)
{
    if (text.empty() || text.front() != c)
        return false;
    text.remove_prefix(1);
    return true;
}

std::optional<BarPlace> ScanBarLine(std::string_view line)
{
    const auto show = ScanInt(line);
    // Each scan runs only if the one before it succeeded; text after y is ignored.
    const auto x = show && ScanChar(line, ',') ? ScanInt(line) : std::nullopt;
    const auto y = x && ScanChar(line, ',') ? ScanInt(line) : std::nullopt;
    if (!y)
        return std::nullopt;
    return BarPlace{*show, *x, *y};
}

// Pulled inside the screen; the upper bound wins on a screen too small for both.
int Clamp(int value, int screenSize)
{
    // For a width of 1920, x = 5000 gives 1820 and x = -3 gives 1. For a width of 50, the result
    // is -50.
    return std::min(std::max(value, 1), screenSize - kScreenMargin);
}

}  // namespace

std::string FormatBarLayout(const BarLayout& layout)
{
    std::string text;
    for (const BarPlace& bar : layout.bars)
        text += std::to_string(bar.show) + "," + std::to_string(bar.x) + "," + std::to_string(bar.y) + "\r\n";
    text += std::to_string(layout.layout) + "\r\n";
    return text;
}

BarLayout ParseBarLayout(std::string_view text, int screenWidth, int screenHeight)
{
    const std::vector<std::string_view> lines = SplitLines(text);
    BarLayout layout;
    for (size_t k = 0; k < layout.bars.size() && k < lines.size(); ++k) {
        // A line that does not scan leaves the default {0, 153, 153}.
        if (const auto place = ScanBarLine(lines[k]))
            layout.bars[k] = {place->show, Clamp(place->x, screenWidth), Clamp(place->y, screenHeight)};
    }
    // The line after the 33 toolbar lines holds the layout number; if it is absent, the empty view
    // fails to scan and gives 99.
    std::string_view layoutLine = lines.size() > layout.bars.size() ? lines[layout.bars.size()] : std::string_view{};
    layout.layout = ScanInt(layoutLine).value_or(kNoLayout);
    return layout;
}
