// What the module leaves for the main design program and the calculation programs:
// the command file, the presence block and the signal blocks. Every layout is
// written down here, beside its constants, and nowhere else; the stand-in programs
// read them through this header too. Pure text and data: no Windows header.
#pragma once

#include <cstdint>
#include <string>

// ---- Command file -------------------------------------------------------------
// "<temporary folder>\~VK50_<nId>.CMD" (the temporary folder already ends in a
// backslash; the doubled one is kept, the file system takes it). Created or
// truncated, binary, little-endian:
//
//   int32 n1, n1 bytes   strExeFolder   module folder, thread code page
//   int32 n2, n2 bytes   strWorkPath    "CurWorkPath" of "VK50.INI"
//   int32 n3, n3 bytes   strCalcCode    calculation code, e.g. "QJD"
//   int32 n4, n4 bytes   strExtra1
//   int32 n5, n5 bytes   strExtra2
//   int32 n6, n6 bytes   strExtra3
//   int32                nValue
//
// No terminators; an empty text is its zero length alone. A text is at most
// kCmdTextLimit bytes: longer ones are cut, so the reader's buffers always hold them.
constexpr wchar_t kCmdFilePrefix[] = L"\\~VK50_";
constexpr wchar_t kCmdFileSuffix[] = L".CMD";
constexpr size_t kCmdTextLimit = 1023;

struct CVK50Cmd {
    int32_t nId = 0;  // number in the file name; 0 for everything the module writes
    std::string strExeFolder;
    std::string strWorkPath;
    std::string strCalcCode;
    std::string strExtra1;
    std::string strExtra2;
    int32_t nValue = 0;  // not set by the launcher
    std::string strExtra3;
};

// The file's bytes for a record.
std::string EncodeVK50Cmd(const CVK50Cmd& cmd);

// ---- Presence block -----------------------------------------------------------
// Named shared memory "KorvathDizAv50", 1024 bytes: int32 kPresenceMark at offset 0,
// written each time a calculation is launched. Tells the calculation programs that
// they were started from a host with the toolbox.
constexpr wchar_t kPresenceName[] = L"KorvathDizAv50";
constexpr uint32_t kPresenceSize = 1024;
constexpr int32_t kPresenceMark = 25816;  // 0x64D8

// ---- Signal blocks ------------------------------------------------------------
// Named shared memory "QxDizAvSigFile1" to "QxDizAvSigFile100", one per running host
// with the module, 16 bytes each:
//
//   offset 0  uint32  low 32 bits of the host main window's handle
//   offset 4  int32   1: the host the user worked in last; 0: another one
//   offset 8  8 bytes not written
//
// A host takes the lowest free number at load and gives it up at unload; no lock,
// the last write wins.
constexpr wchar_t kSigFilePrefix[] = L"QxDizAvSigFile";
constexpr int kSigFileFirst = 1;
constexpr int kSigFileLast = 100;
constexpr uint32_t kSigFileSize = 16;
constexpr long kSigOffsetWindow = 0;
constexpr long kSigOffsetState = 4;
constexpr int32_t kSigStateActive = 1;
constexpr int32_t kSigStateIdle = 0;

inline std::wstring SigFileName(int number)
{
    return kSigFilePrefix + std::to_wstring(number);
}
