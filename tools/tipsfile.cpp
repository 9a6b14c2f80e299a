/*
 * Reads tips line by line from a source that rewinds once at the end. FileTipSource rebuilds
 * text-mode lines from a binary file.
 */
#include "tools/tipsfile.h"

#include <cwchar>

bool IsTipLine(std::wstring_view line)
{
    if (line.empty())
        return false;
    switch (line.front()) {
    case L' ':
    case L'\t':
    case L'\n':
    case L';':
        return false;
    default:
        return true;
    }
}

TipSearch ReadNextTip(TipSource& source, std::wstring& tip)
{
    bool rewound = false;
    std::wstring line;
    for (;;) {
        if (source.ReadLine(line)) {
            if (IsTipLine(line)) {
                tip = line;
                return TipSearch::Found;
            }
            continue;
        }
        if (rewound)
            return TipSearch::NoTip;
        // Example: the file "a\n;x\n" read from just after "a\n" gives ";x\n", which is skipped,
        // then the end, then a rewind, then "a\n" as Found.
        if (!source.Rewind())
            return TipSearch::RewindFailed;
        rewound = true;
    }
}

namespace {

constexpr int kEndOfText = 0x1A;  // Ctrl+Z: text mode reads no further

// The next byte as text mode would give it: CR LF as LF, nothing from Ctrl+Z on.
int NextTextByte(std::FILE* file)
{
    const int c = std::getc(file);
    // Pushed back, so each later call also stops here and the position stays before Ctrl+Z.
    if (c == kEndOfText) {
        std::ungetc(c, file);
        return EOF;
    }
    if (c != '\r')
        return c;
    const int next = std::getc(file);
    if (next == '\n')
        return next;
    // A lone CR is kept as a character, and the byte after it is read again next time.
    if (next != EOF)
        std::ungetc(next, file);
    return c;
}

}  // namespace

bool FileTipSource::ReadLine(std::wstring& line)
{
    line.clear();
    std::mbstate_t state{};
    bool partial = false;  // bytes of a character read, the character not yet whole
    int c = EOF;
    // A longer line comes in pieces of 999 characters, and each piece is judged by IsTipLine on
    // its own.
    while (line.size() < kTipLineChars && (c = NextTextByte(m_file)) != EOF) {
        const char byte = static_cast<char>(c);
        wchar_t wide = 0;
        const size_t used = std::mbrtowc(&wide, &byte, 1, &state);
        // Bytes of a multibyte character build up in state until mbrtowc completes it.
        partial = used == static_cast<size_t>(-2);
        if (partial)
            continue;
        if (used == static_cast<size_t>(-1)) {
            wide = L'\xFFFD';
            state = {};
        }
        line.push_back(wide);
        if (wide == L'\n')
            break;
    }
    if (partial)
        line.push_back(L'\xFFFD');  // the file ended inside a character
    return !line.empty();
}

bool FileTipSource::Rewind()
{
    return std::fseek(m_file, 0, SEEK_SET) == 0;
}

std::wstring TrimTrailingSpace(std::wstring text)
{
    const size_t end = text.find_last_not_of(L" \t\r\n");
    // Text made only of white space becomes empty.
    text.erase(end == std::wstring::npos ? 0 : end + 1);
    return text;
}
