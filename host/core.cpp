// The host singleton, text and file helpers, and the command line's output.
#include "host/internal.h"

#include <algorithm>
#include <cwctype>
#include <exception>
#include <fstream>
#include <iterator>
#include <sstream>

namespace zkhost {

std::wstring Upper(std::wstring s)
{
    // Maps one character at a time through the C library's current locale, so a length-changing
    // case mapping cannot happen.
    for (auto& c : s) c = static_cast<wchar_t>(std::towupper(c));
    return s;
}

std::wstring Lower(std::wstring s)
{
    for (auto& c : s) c = static_cast<wchar_t>(std::towlower(c));
    return s;
}

// Returns -1, 0 or 1, ignoring case by ordinal comparison. Empty strings are handled here: two
// empties give 0, and an empty a against a non-empty b gives -1.
int CompareText(std::wstring_view a, std::wstring_view b)
{
    if (a.empty() || b.empty()) return (a.empty() ? 0 : 1) - (b.empty() ? 0 : 1);
    const int result = ::CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                                              static_cast<int>(b.size()), TRUE);
    // CompareStringOrdinal returns CSTR_LESS_THAN, CSTR_EQUAL or CSTR_GREATER, which are 1, 2 and
    // 3, so subtracting CSTR_EQUAL centres the result on zero.
    return result - CSTR_EQUAL;
}

std::wstring FileNamePart(const std::wstring& path)
{
    // Both separators count. "C:\a\b.mns" gives "b.mns" here and "C:\a\" from FolderPart, which
    // keeps the trailing separator.
    size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::wstring FolderPart(const std::wstring& path)
{
    size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

std::wstring FullPath(const std::wstring& path)
{
    // The first call returns the buffer size including the terminator. The second returns the
    // length without it, so the resize drops the trailing null. If the first call fails, the input
    // comes back unchanged.
    DWORD length = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (length == 0) return path;
    std::wstring full(length, L'\0');
    length = ::GetFullPathNameW(path.c_str(), length, full.data(), nullptr);
    full.resize(length);
    return full;
}

bool FileExists(const std::wstring& path)
{
    DWORD attributes = ::GetFileAttributesW(path.c_str());
    // Directories and missing paths both give false.
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string ToUtf8(const std::wstring& s)
{
    if (s.empty()) return {};
    // Queries the needed size, then fills. A failed query gives n equal to 0 and an empty result.
    int n = ::WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), out.data(), n, nullptr, nullptr);
    return out;
}

static std::wstring Decode(UINT codePage, DWORD flags, const char* data, size_t size)
{
    if (size == 0) return {};
    // A failed or zero-length conversion gives an empty string rather than an error.
    int n = ::MultiByteToWideChar(codePage, flags, data, static_cast<int>(size), nullptr, 0);
    if (n <= 0) return {};
    std::wstring out(static_cast<size_t>(n), L'\0');
    ::MultiByteToWideChar(codePage, flags, data, static_cast<int>(size), out.data(), n);
    return out;
}

std::wstring FromUtf8(const std::string& s) { return Decode(CP_UTF8, 0, s.data(), s.size()); }

std::optional<std::string> ReadFileBytes(const std::wstring& path)
{
    // Shared for deleting too: a module may swap a new file in under this name meanwhile.
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::string bytes;
    char chunk[65536];
    DWORD got = 0;
    // ok keeps the last ReadFile result, so a failed read ends the loop and is told apart from end
    // of file, which is a success with zero bytes. A failure even after partial data gives
    // nullopt.
    bool ok = true;
    while ((ok = ::ReadFile(file, chunk, sizeof chunk, &got, nullptr)) && got > 0) bytes.append(chunk, got);
    ::CloseHandle(file);
    if (!ok) return std::nullopt;
    return bytes;
}

std::optional<std::wstring> ReadTextFile(const std::wstring& path)
{
    auto read = ReadFileBytes(path);
    if (!read) return std::nullopt;
    const std::string& bytes = *read;
    // A UTF-16LE byte-order mark means the rest is copied raw into wchar_t. An odd trailing byte
    // is dropped: 7 bytes give (7 - 2) / 2 = 2 characters taken from bytes 2 to 5.
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE) {
        std::wstring text((bytes.size() - 2) / 2, L'\0');
        std::copy(bytes.begin() + 2, bytes.begin() + 2 + text.size() * 2, reinterpret_cast<char*>(text.data()));
        return text;
    }
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        return Decode(CP_UTF8, 0, bytes.data() + 3, bytes.size() - 3);
    }
    // Plain text: UTF-8 when it is valid UTF-8, else the users' code page 936.
    if (::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0) > 0) {
        return Decode(CP_UTF8, 0, bytes.data(), bytes.size());
    }
    // An empty file falls through to here, because the probe returns 0 for zero bytes, and it
    // yields an empty string, not nullopt.
    return Decode(936, 0, bytes.data(), bytes.size());
}

HMODULE ModuleOfAddress(const void* address)
{
    // The unchanged-refcount flag means no matching FreeLibrary is needed. An address outside
    // every module leaves module null.
    HMODULE module = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         static_cast<LPCWSTR>(address), &module);
    return module;
}

bool AddressInModule(const void* address, HMODULE module)
{
    if (!address || !module) return false;
    // The image's extent from its own headers: an unload asks this for every window of the
    // thread, and the loader's look-up by address takes its lock and walks its list each time.
    const auto* base = reinterpret_cast<const BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const auto* at = static_cast<const BYTE*>(address);
    // The end is exclusive. With a base of 0x10000 and SizeOfImage of 0x5000, addresses 0x10000
    // through 0x14FFF match. The handle must be a mapped image base with valid headers.
    return at >= base && at < base + nt->OptionalHeader.SizeOfImage;
}

std::wstring HostFolder()
{
    wchar_t buffer[MAX_PATH * 2] = {};
    // Looks up the module that contains this function, so the result is the host binary's own
    // folder with a trailing separator, or empty if the lookup fails.
    DWORD n = ::GetModuleFileNameW(ModuleOfAddress(reinterpret_cast<const void*>(&HostFolder)), buffer,
                                   static_cast<DWORD>(std::size(buffer)));
    return FolderPart(std::wstring(buffer, n));
}

// ---------------------------------------------------------------------------

std::unique_ptr<Host> g_host;

// Current may return null, but H() requires the host to exist.
Host* Current() { return g_host.get(); }
Host& H() { return *g_host; }

// Counts nest, so busy stays above zero until the outermost scope ends.
BusyScope::BusyScope() { ++H().busy; }

// Strings sent meanwhile posted a wake-up message; the loop's idle work runs them.
BusyScope::~BusyScope() { --H().busy; }

// Catches every C++ exception from body and reports it as a history line tagged with what. The
// exception message is decoded as UTF-8.
void Guarded(const wchar_t* what, const std::function<void()>& body)
{
    try {
        body();
    } catch (const std::exception& e) {
        PrintLine(std::wstring(L"; 错误: ") + what + L": " + FromUtf8(e.what()));
    } catch (...) {
        PrintLine(std::wstring(L"; 错误: ") + what + L": 未知异常");
    }
}

// ---------------------------------------------------------------------------
// Output. The history is a list of lines; the last one stays open for more text until
// a line feed closes it.

void CloseOpenLine() { H().lineOpen = false; }

// CR is dropped. LF closes the open line, or adds an empty line when none is open. For example,
// "a\n\nb" on closed history gives "a", then "", then an open "b".
void PrintText(const std::wstring& text)
{
    Host& h = H();
    for (wchar_t c : text) {
        if (c == L'\r') continue;
        if (c == L'\n') {
            if (!h.lineOpen) h.history.emplace_back();
            h.lineOpen = false;
            continue;
        }
        if (!h.lineOpen) {
            h.history.emplace_back();
            h.lineOpen = true;
        }
        h.history.back() += c;
    }
    MarkCommandLineDirty();
}

// Always adds a new closed line. Any open line is closed as it stands, and line feeds in text are
// not split.
void PrintLine(const std::wstring& text)
{
    Host& h = H();
    h.history.push_back(text);
    h.lineOpen = false;
    MarkCommandLineDirty();
}

// Joins text to the open line with a space, so "Command:" plus "LINE" becomes "Command: LINE".
// Empty text leaves the line unchanged but open. With no open line, text starts a new open line.
void AppendToPrompt(const std::wstring& text)
{
    Host& h = H();
    if (h.lineOpen && !h.history.empty()) {
        if (!text.empty()) h.history.back() += L" " + text;
    } else {
        h.history.push_back(text);
    }
    h.lineOpen = true;
    MarkCommandLineDirty();
}

}  // namespace zkhost
