/*
 * Lets a test look at a named shared-memory block from a second process. ProbeFromOtherProcess
 * starts this same executable again with kProbeFlag and the block name. In the child, RunProbe
 * reads the first 32-bit value and then writes that value plus one. The child's exit code carries
 * the value it read back to the test.
 */
#include "tests/e2e/maker/probe.h"

#include "platform/maker/ZaZivuv3O.h"

#include <cstdint>
#include <cstdio>
#include <memory>

int RunProbe(const wchar_t* name)
{
    CQxMemFile block;
    // The cast turns kProbeNoBlock into -1, which reaches the test as the exit code 0xFFFFFFFF.
    if (!block.Open(name)) return static_cast<int>(kProbeNoBlock);
    int32_t value = 0;
    block.fread(&value, sizeof value, 1);
    const int32_t next = value + 1;
    block.fwrite(&next, sizeof next, 1);
    return value;
}

namespace {

struct HandleCloser {
    void operator()(HANDLE h) const { ::CloseHandle(h); }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

std::wstring OwnPath()
{
    wchar_t path[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::wstring(path, length);
}

}  // namespace

DWORD ProbeFromOtherProcess(const std::wstring& name)
{
    const std::wstring exe = OwnPath();
    // The child is given its quoted path, the flag and the name, so RunMakerSuite sees argc 3 and
    // runs only the probe.
    std::wstring commandLine = L"\"" + exe + L"\" " + kProbeFlag + L" " + name;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process))
        return 0xDEADDEAD;
    // From here on, both handles are closed on every return.
    UniqueHandle processHandle(process.hProcess);
    UniqueHandle threadHandle(process.hThread);
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    ::GetExitCodeProcess(process.hProcess, &code);
    return code;
}

std::wstring UniqueBlockName(const std::wstring& stem)
{
    static int serial = 0;
    wchar_t suffix[48];
    // With process 4120 on its third call, stem "x" gives "ZkMakerTest-x-4120-3".
    std::swprintf(suffix, 48, L"-%lu-%d", ::GetCurrentProcessId(), ++serial);
    return L"ZkMakerTest-" + stem + suffix;
}
