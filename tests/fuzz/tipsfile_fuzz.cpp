// The tips search over a C-runtime file holding the input ("!" first: the file cannot
// be rewound). The file source hands over lines of at most kTipLineChars characters,
// the same ones again after a rewind, and plain text unchanged. Every search ends
// after at most two passes over the file; the searches give the file's tip lines in
// order, starting again at the top, and a file without one gives none.
#include "tests/fuzz/fuzzsupport.h"
#include "tools/tipsfile.h"

#include <algorithm>
#include <memory>

#include <unistd.h>

namespace {

// Can refuse to go back to the top, and stops a search that reads more than two passes
// over the file (`lines` lines each) at once, instead of letting it hang.
class WatchedSource : public TipSource {
public:
    WatchedSource(TipSource& inner, bool rewindWorks, size_t lines)
        : m_inner(inner), m_rewindWorks(rewindWorks), m_readLimit(2 * (lines + 1))
    {
    }
    bool ReadLine(std::wstring& line) override
    {
        ++m_reads;
        ZK_REQUIRE(m_reads <= m_readLimit);
        return m_inner.ReadLine(line);
    }
    bool Rewind() override { return m_rewindWorks && m_inner.Rewind(); }
    void StartSearch() { m_reads = 0; }

private:
    TipSource& m_inner;
    bool m_rewindWorks;
    size_t m_readLimit;
    size_t m_reads = 0;
};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Every line of the source up to its end. Each is at most kTipLineChars long, with a
// line feed at most at its end; a bound on their number stops a source that never ends.
std::vector<std::wstring> AllLines(TipSource& source, size_t bytes)
{
    std::vector<std::wstring> lines;
    std::wstring line;
    while (source.ReadLine(line)) {
        ZK_REQUIRE(line.size() <= kTipLineChars);
        ZK_REQUIRE(line.find(L'\n') == std::wstring::npos || line.find(L'\n') + 1 == line.size());
        lines.push_back(line);
        ZK_REQUIRE(lines.size() <= bytes + 1);
    }
    return lines;
}

// Text that every reading of a text file hands over unchanged: ASCII without the
// bytes a reader may stop at or translate (NUL, CR, Ctrl+Z).
bool PlainText(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c > 0 && c != '\r' && c != 0x1A && static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const bool rewindWorks = size == 0 || data[0] != '!';
    const std::string text(zkfuzz::ByteText(data, size).substr(rewindWorks ? 0 : 1));
    // Written past the stream, which would otherwise be byte-oriented and refuse wide reads.
    std::unique_ptr<std::FILE, FileCloser> file(std::tmpfile());
    if (!file || write(fileno(file.get()), text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
        std::fseek(file.get(), 0, SEEK_SET))
        return 0;
    FileTipSource fileSource(file.get());

    const std::vector<std::wstring> lines = AllLines(fileSource, text.size());
    ZK_REQUIRE(fileSource.Rewind());
    if (PlainText(text)) {
        std::wstring joined;
        for (const std::wstring& line : lines)
            joined += line;
        ZK_REQUIRE(joined == std::wstring(text.begin(), text.end()));
    }
    // In the C locale a byte beyond ASCII may be a read error that outlasts the rewind;
    // the searches must still end, but need not find the same lines again.
    const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    std::vector<std::wstring> tips;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(tips), [](const std::wstring& l) { return IsTipLine(l); });

    WatchedSource source(fileSource, rewindWorks, lines.size());
    const size_t searches = 2 * tips.size() + 2;
    for (size_t n = 0; n < searches; ++n) {
        source.StartSearch();
        std::wstring tip;
        const TipSearch result = ReadNextTip(source, tip);
        if (!ascii) {
            ZK_REQUIRE(result != TipSearch::Found || IsTipLine(tip));
            continue;
        }
        if (tips.empty()) {
            ZK_REQUIRE(result == (rewindWorks ? TipSearch::NoTip : TipSearch::RewindFailed));
            continue;
        }
        // Without a rewind the tips come once; after the last every search fails.
        if (!rewindWorks && n >= tips.size()) {
            ZK_REQUIRE(result == TipSearch::RewindFailed);
            continue;
        }
        ZK_REQUIRE(result == TipSearch::Found);
        ZK_REQUIRE(tip == tips[n % tips.size()]);
    }
    return 0;
}
