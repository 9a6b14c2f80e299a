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
