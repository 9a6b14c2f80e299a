// e2e_maker: the maker's libraries and the companion modules under Wine.
//
// The libraries live in root\Sys, not beside this program, so the tests are built
// into e2e_maker_suite.dll, which this program loads after adding root\Sys to the
// DLL search path. Re-invoked as "e2e_maker.exe --shm-probe <name>" the suite acts
// as a second process for the shared-memory tests.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::wstring OwnFolder()
{
    wchar_t path[MAX_PATH];
    const std::wstring own(path, ::GetModuleFileNameW(nullptr, path, MAX_PATH));
    return own.substr(0, own.find_last_of(L'\\') + 1);
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    const std::wstring folder = OwnFolder();
    ::SetDllDirectoryW((folder + L"..\\root\\Sys").c_str());
    HMODULE suite = ::LoadLibraryW((folder + L"e2e_maker_suite.dll").c_str());
    using RunSuite = int (*)(int, wchar_t**);
    const auto run = suite ? reinterpret_cast<RunSuite>(reinterpret_cast<void*>(::GetProcAddress(suite, "RunMakerSuite"))) : nullptr;
    if (!run) {
        std::fwprintf(stderr, L"e2e_maker: cannot load e2e_maker_suite.dll (error %lu)\n", ::GetLastError());
        return 2;
    }
    return run(argc, argv);
}
