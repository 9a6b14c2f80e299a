#include "fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace tools_e2e {

namespace {

std::optional<std::wstring> ReadLocation()
{
    wchar_t buffer[1024] = {};
    // The size is in bytes, as RegGetValueW expects; a value too long for the buffer fails and
    // reads as absent.
    DWORD size = sizeof(buffer);
    if (RegGetValueW(HKEY_CURRENT_USER, kVksKey, L"Location", RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(buffer);
}

}  // namespace

void ToolsTest::SetUp()
{
    tree_ = e2e::FreshTree();
    savedLocation_ = ReadLocation();
    // Each test starts without "Location" whatever the user had; TearDown puts the saved value
    // back.
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kVksKey, L"Location");
    DeleteFileW(CommandFilePath().c_str());
}

void ToolsTest::TearDown()
{
    // Tests that never call Start reach TearDown with no host, so only a running one is stopped.
    if (hostctl::IsRunning())
        hostctl::Stop();
    if (savedLocation_)
        SetLocation(*savedLocation_);
    else
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kVksKey, L"Location");
}

void ToolsTest::Start(bool startProcesses, bool refuseFilters)
{
    e2e::RemoveWindowsIniFiles();
    // Clearing the host's key lets each start begin without settings an earlier test wrote.
    RegDeleteTreeW(HKEY_CURRENT_USER, kHostKey);
    hostctl::Options options;
    options.registryKey = kHostKey;
    options.startProcesses = startProcesses;
    options.refuseFilters = refuseFilters;
    ASSERT_TRUE(hostctl::Start(options));
    hostctl::NewDrawing();
    ASSERT_TRUE(hostctl::LoadModule(e2e::ModuleFileIn(tree_)));
    hostctl::Pump();
}

void ToolsTest::SetLocation(const std::wstring& value)
{
    // The size counts the terminating null, in bytes: "abc" gives (3 + 1) * 2 = 8.
    RegSetKeyValueW(HKEY_CURRENT_USER, kVksKey, L"Location", REG_SZ, value.c_str(),
                    static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

void ToolsTest::Run(const std::wstring& command)
{
    hostctl::Type(command + L" ");
    hostctl::Pump();
}

std::string FileBytes(const std::wstring& path)
{
    std::ifstream in(fs::path(path), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::wstring StandInRecord(const std::wstring& program)
{
    const std::wstring path = program + L".txt";
    // Polls at most 200 times, 100 ms apart, about 20 s, then reads the file anyway, so a missing
    // record gives "".
    for (int wait = 0; wait < 200 && GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES; ++wait)
        Sleep(100);
    return Utf8FileText(path);
}

std::wstring Utf8FileText(const std::wstring& path)
{
    const std::string bytes = FileBytes(path);
    const int size = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), size);
    return text;
}

std::wstring RecordLine(const std::wstring& record, const std::wstring& key)
{
    // The leading "\n" lets a key on the first line match like the others.
    const std::wstring text = L"\n" + record;
    const size_t at = text.find(L"\n" + key + L": ");
    if (at == std::wstring::npos)
        return L"<none>";
    // Skips the newline, the key and ": ": for key "show" in "\nshow: 5", start is at + 4 + 3, and
    // with no newline after it substr runs to the end, giving "5".
    const size_t start = at + key.size() + 3;
    return text.substr(start, text.find(L'\n', start) - start);
}

std::wstring Hex(const std::string& bytes)
{
    static const wchar_t digits[] = L"0123456789abcdef";
    std::wstring text;
    for (unsigned char c : bytes) {
        // High nibble first: byte 0xA5 gives "a5".
        text += digits[c >> 4];
        text += digits[c & 15];
    }
    return text;
}

std::wstring CommandFilePath()
{
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, temp);
    return temp + std::wstring(L"\\~VK50_0.CMD");
}

std::wstring CurrentFolder()
{
    wchar_t folder[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, folder);
    return folder;
}

namespace {

std::optional<int32_t> SignalField(int number, long offset)
{
    HANDLE mapping = OpenFileMappingW(FILE_MAP_READ, FALSE, SigFileName(number).c_str());
    if (!mapping)
        return std::nullopt;
    // Stays -1 when the block exists but its view can't be mapped.
    int32_t value = -1;
    if (const auto* view = static_cast<const BYTE*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0))) {
        CopyMemory(&value, view + offset, sizeof(value));
        UnmapViewOfFile(view);
    }
    CloseHandle(mapping);
    return value;
}

}  // namespace

std::optional<int32_t> SignalState(int number)
{
    return SignalField(number, kSigOffsetState);
}

HWND SignalWindow(int number)
{
    const std::optional<int32_t> low = SignalField(number, kSigOffsetWindow);
    // Window handles fit in 32 bits and are sign-extended, as between 32- and 64-bit programs.
    return low ? reinterpret_cast<HWND>(static_cast<intptr_t>(*low)) : nullptr;
}

}  // namespace tools_e2e
