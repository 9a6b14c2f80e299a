// The tips file of the tip of the day: one tip per line, read in the C runtime's
// locale. Lines that start with a blank, a tab, a line feed (empty lines) or ";"
// (comments) are not tips. After the last line the reading starts at the top again.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// A line of at most this many characters is read at a time.
inline constexpr int kTipLineChars = 999;

bool IsTipLine(std::wstring_view line);

// Where the next tip comes from: a line at a time, and back to the first line.
class TipSource {
public:
    virtual ~TipSource() = default;
    virtual bool ReadLine(std::wstring& line) = 0;  // false at the end or on an error
    virtual bool Rewind() = 0;
};

enum class TipSearch {
    Found,         // the tip is the next tip line, its line break included
    NoTip,         // a whole pass over the file held no tip line
    RewindFailed,  // the end was reached and the file could not go back to its start
};

// Reads on until a tip line. The end of the file rewinds it once; a second end
// without a tip in between means the file holds none, so the search stops there.
TipSearch ReadNextTip(TipSource& source, std::wstring& tip);

// An open C-runtime file, opened in binary mode so that its position is the true byte
// offset (the text mode's position is wrong for lines that end in a line feed alone).
// Its lines are read as text mode reads them: characters in the C runtime's locale,
// CR LF as a line feed, and Ctrl+Z as the end of the text. A byte that starts no
// character of the code page comes as U+FFFD.
class FileTipSource : public TipSource {
public:
    explicit FileTipSource(std::FILE* file) : m_file(file) {}
    bool ReadLine(std::wstring& line) override;
    bool Rewind() override;

private:
    std::FILE* m_file;
};

// The C runtime's date text ("Wed Jan 02 02:03:55 1980\n") without its trailing white space.
std::wstring TrimTrailingSpace(std::wstring text);
