// A second process that looks at a shared-memory block.
#pragma once

#include <windows.h>

#include <string>

inline constexpr const wchar_t* kProbeFlag = L"--shm-probe";
// Exit code of a probe that found no block of the name.
inline constexpr DWORD kProbeNoBlock = 0xFFFFFFFF;

// In the child: opens the block; when it exists, writes the 32-bit value at offset 0
// plus one at offset 4 and exits with the value at offset 0.
int RunProbe(const wchar_t* name);

// In the test: runs the probe in a new process and returns its exit code.
DWORD ProbeFromOtherProcess(const std::wstring& name);

// A block name no other run uses.
std::wstring UniqueBlockName(const std::wstring& stem);
