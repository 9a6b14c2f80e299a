// The command file for the main design program. The input's lines are the record's six
// texts and its value. Read back by the layout written down in handofflayout.h, the
// file gives each text (cut to kCmdTextLimit bytes) and the value, and nothing more.
#include "tests/fuzz/fuzzsupport.h"
#include "tools/handofflayout.h"

#include <charconv>

namespace {

// A little-endian int32 at the front of `bytes`, taken off it.
bool TakeInt32(std::string_view& bytes, int32_t& value)
{
    if (bytes.size() < 4)
        return false;
    uint32_t bits = 0;
    for (int i = 3; i >= 0; --i)
        bits = (bits << 8) | static_cast<unsigned char>(bytes[i]);
    value = static_cast<int32_t>(bits);
    bytes.remove_prefix(4);
    return true;
}

bool TakeText(std::string_view& bytes, std::string& text)
{
    int32_t length = 0;
    if (!TakeInt32(bytes, length) || length < 0 || static_cast<size_t>(length) > kCmdTextLimit ||
        static_cast<size_t>(length) > bytes.size())
        return false;
    text.assign(bytes.substr(0, static_cast<size_t>(length)));
    bytes.remove_prefix(static_cast<size_t>(length));
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto lines = zkfuzz::Split(zkfuzz::ByteText(data, size), '\n');
    auto line = [&](size_t k) { return k < lines.size() ? lines[k] : std::string(); };
    CVK50Cmd cmd;
    std::string* texts[] = {&cmd.strExeFolder, &cmd.strWorkPath, &cmd.strCalcCode,
                            &cmd.strExtra1,    &cmd.strExtra2,   &cmd.strExtra3};
    for (size_t k = 0; k < std::size(texts); ++k)
        *texts[k] = line(k);
    const std::string value = line(std::size(texts));
    std::from_chars(value.data(), value.data() + value.size(), cmd.nValue);

    const std::string file = EncodeVK50Cmd(cmd);
    std::string_view rest = file;
    for (const std::string* text : texts) {
        std::string read;
        ZK_REQUIRE(TakeText(rest, read));
        ZK_REQUIRE(read == text->substr(0, kCmdTextLimit));
    }
    int32_t readValue = 0;
    ZK_REQUIRE(TakeInt32(rest, readValue));
    ZK_REQUIRE(readValue == cmd.nValue);
    ZK_REQUIRE(rest.empty());
    return 0;
}
