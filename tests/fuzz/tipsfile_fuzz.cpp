// The tips search over a C-runtime file holding the input ("!" first: the file
// cannot be rewound). Every search ends after at most two passes over the file; the
// searches give the file's tip lines in order, starting again at the top, and a file
// without one gives none.
#include "tests/fuzz/fuzzsupport.h"
#include "tools/tipsfile.h"

#include <algorithm>
#include <memory>

#include <unistd.h>

namespace {

// Can refuse to go back to the top, and stops a search that reads more than two passes
// over the file (`reads` lines each) at once, instead of letting it hang.
class WatchedSource : public TipSource {
public:
    WatchedSource(TipSource& inner, bool rewindWorks, size_t reads)
        : m_inner(inner), m_rewindWorks(rewindWorks), m_readLimit(2 * (reads + 1))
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

// What fgetws hands over, one read after another: a line with its break, or the next
// kTipLineChars characters of a longer one, as a C string (cut at a NUL).
std::vector<std::wstring> Reads(std::string_view text)
{
    std::vector<std::wstring> reads;
    while (!text.empty()) {
        const size_t lineBreak = text.find('\n');
        const size_t lineLength = lineBreak == std::string_view::npos ? text.size() : lineBreak + 1;
        const size_t length = std::min<size_t>(lineLength, kTipLineChars);
        const std::string_view piece = text.substr(0, length);
        reads.emplace_back(piece.begin(), std::find(piece.begin(), piece.end(), '\0'));
        text.remove_prefix(length);
    }
    return reads;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const bool rewindWorks = size == 0 || data[0] != '!';
    std::string text(zkfuzz::ByteText(data, size).substr(rewindWorks ? 0 : 1));
    // Written past the stream, which would otherwise be byte-oriented and refuse fgetws.
    std::unique_ptr<std::FILE, FileCloser> file(std::tmpfile());
    if (!file || write(fileno(file.get()), text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
        std::fseek(file.get(), 0, SEEK_SET))
        return 0;
    // In the C locale a byte beyond ASCII is a read error: the searches must still end.
    const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    const std::vector<std::wstring> reads = Reads(text);
    FileTipSource fileSource(file.get());
    WatchedSource source(fileSource, rewindWorks, reads.size());
    std::vector<std::wstring> tips;
    std::copy_if(reads.begin(), reads.end(), std::back_inserter(tips), [](const std::wstring& r) { return IsTipLine(r); });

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
