/*
 * Serialises a CVK50Cmd as six length-prefixed texts followed by nValue.
 */
#include "tools/handofflayout.h"

namespace {

void AppendInt32(std::string& out, int32_t value)
{
    const auto bits = static_cast<uint32_t>(value);
    // Little-endian: 0x01020304 gives the bytes 04 03 02 01.
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((bits >> shift) & 0xFF);
}

void AppendText(std::string& out, const std::string& text)
{
    // Longer texts are cut to kCmdTextLimit bytes, and the prefix gives the cut length.
    const size_t length = text.size() < kCmdTextLimit ? text.size() : kCmdTextLimit;
    AppendInt32(out, static_cast<int32_t>(length));
    out.append(text, 0, length);
}

}  // namespace

std::string EncodeVK50Cmd(const CVK50Cmd& cmd)
{
    std::string out;
    for (const std::string* text : {&cmd.strExeFolder, &cmd.strWorkPath, &cmd.strCalcCode, &cmd.strExtra1,
                                    &cmd.strExtra2, &cmd.strExtra3})
        AppendText(out, *text);
    AppendInt32(out, cmd.nValue);
    return out;
}
