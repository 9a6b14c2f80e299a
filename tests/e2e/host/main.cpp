// e2e_host: one program, every host test; also the place the shared helpers live.
#include "support.h"

#include <fstream>

namespace hosttest {

std::wstring HostFolder()
{
    wchar_t buffer[MAX_PATH] = {};
    // GetModuleFileNameW returns the number of characters written, so the string holds exactly the
    // path.
    DWORD n = ::GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    std::wstring path(buffer, n);
    // Keeps everything up to and including the last backslash: C:\b\e2e_host.exe gives C:\b\.
    return path.substr(0, path.find_last_of(L'\\') + 1);
}

std::wstring TempFile(const std::wstring& name, const std::wstring& content)
{
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    // Every temp file goes into one subfolder; CreateDirectoryW's result is ignored, so an
    // existing folder is fine.
    std::wstring folder = std::wstring(temp) + L"zk_e2e_host\\";
    ::CreateDirectoryW(folder.c_str(), nullptr);
    std::wstring path = folder + name;
    // The first call, with no buffer, only counts the UTF-8 bytes; the second call fills the
    // string of that size.
    int n = ::WideCharToMultiByte(CP_UTF8, 0, content.data(), static_cast<int>(content.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, content.data(), static_cast<int>(content.size()), bytes.data(), n, nullptr, nullptr);
    // Written in binary mode, so the bytes land exactly as converted with no newline translation
    // and no BOM.
    std::ofstream(path.c_str(), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::wstring HostTest::RegistryKey() { return L"Software\\ZembrikaHostTest\\e2e_host"; }

void HostTest::SetUp()
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, RegistryKey().c_str());
    hostctl::Options options;
    options.registryKey = RegistryKey();
    // An ASSERT in SetUp stops the test if the host does not start or cannot open a drawing.
    ASSERT_TRUE(hostctl::Start(options));
    ASSERT_TRUE(hostctl::NewDrawing());
}

void HostTest::TearDown()
{
    hostctl::Stop();
    ::RegDeleteTreeW(HKEY_CURRENT_USER, RegistryKey().c_str());
}

}  // namespace hosttest

int wmain(int argc, wchar_t** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
