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
        if (!source.Rewind())
            return TipSearch::RewindFailed;
        rewound = true;
    }
}

bool FileTipSource::ReadLine(std::wstring& line)
{
    wchar_t buffer[kTipLineChars + 1];
    if (!std::fgetws(buffer, kTipLineChars + 1, m_file))
        return false;
    line = buffer;
    return true;
}

bool FileTipSource::Rewind()
{
    return std::fseek(m_file, 0, SEEK_SET) == 0;
}

std::wstring TrimTrailingSpace(std::wstring text)
{
    const size_t end = text.find_last_not_of(L" \t\r\n");
    text.erase(end == std::wstring::npos ? 0 : end + 1);
    return text;
}
