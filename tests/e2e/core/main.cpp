// The test program; run with --probe-shm=<name> it is the second process that
// looks for a named shared-memory block (exit 0 when it exists, 2 when not).
#include <gtest/gtest.h>

#include <windows.h>

#include <cwchar>
#include <string>

int wmain(int argc, wchar_t** argv)
{
    constexpr wchar_t kProbe[] = L"--probe-shm=";
    if (argc == 2 && std::wcsncmp(argv[1], kProbe, std::wcslen(kProbe)) == 0) {
        HANDLE block = OpenFileMappingW(FILE_MAP_READ, FALSE, argv[1] + std::wcslen(kProbe));
        if (!block)
            return 2;
        CloseHandle(block);
        return 0;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
