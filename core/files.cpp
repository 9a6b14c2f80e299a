#include "core/files.h"

#include <windows.h>

#include <fstream>
#include <iterator>
#include <optional>

namespace {

constexpr int kSwapAttempts = 10;
constexpr DWORD kSwapRetryMs = 10;

std::optional<std::string> ReadFileBytes(const std::wstring& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Whether the target may be replaced: a file that cannot be opened for writing (read-only,
// or denied to this user) is refused, as Windows refuses to swap a file over it. Only a
// reader holding it without sharing it (a sharing violation) lets the swap go on and retry.
bool MayWrite(const std::wstring& target)
{
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return true;  // no file yet: the swap makes it
    if (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))
        return false;
    HANDLE file = CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_SHARING_VIOLATION;
    CloseHandle(file);
    return true;
}

}  // namespace

bool ReplaceFileWith(const std::wstring& source, const std::wstring& target)
{
    const auto bytes = ReadFileBytes(source);
    if (!bytes)
        return false;
    if (ReadFileBytes(target) == bytes)
        return true;
    return WriteFileReplacing(target, *bytes);
}

bool WriteFileReplacing(const std::wstring& target, const std::string& bytes)
{
    if (!MayWrite(target))
        return false;
    // The name carries the process, so two hosts never write the same side file.
    const std::wstring side = target + L"." + std::to_wstring(GetCurrentProcessId()) + L".new";
    {
        std::ofstream out(side.c_str(), std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) {
            out.close();
            DeleteFileW(side.c_str());
            return false;
        }
    }
    // A reader that holds the target without sharing it for deletion blocks the
    // swap for the moment of its read; after that the old file simply stays.
    for (int attempt = 0; attempt < kSwapAttempts; ++attempt) {
        if (MoveFileExW(side.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        Sleep(kSwapRetryMs);
    }
    DeleteFileW(side.c_str());
    return false;
}
