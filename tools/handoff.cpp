/*
 * Writes the command file and keeps the named shared-memory blocks of the hand-off layout: one
 * presence block and one signal block for this host. SigFileRegister must run first, because
 * SigFileSetActive writes only to the block this host created; after that it only resets the other
 * blocks. SigFileRelease closes the block and clears g_strSigFileName, so later activations again
 * only reset. g_sigFile, g_bSigFileOpen and g_strSigFileName are the state these calls share.
 */
#include "tools/handoff.h"

#include "platform/host/seam.h"
#include "platform/maker/ZaZivuv3O.h"
#include "core/workenv.h"

#include <windows.h>

#include <cstdio>
#include <memory>

std::wstring g_strSigFileName;

namespace {

// Held for the module's lifetime: a named block exists only while a handle to it is open.
CQxMemFile g_presenceBlock;
CQxMemFile g_sigFile;
bool g_bSigFileOpen = false;  // the block keeps no open state of its own to ask

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};

// For example, id 0 gives "<temporary folder>\~VK50_0.CMD".
std::wstring CmdFilePath(int32_t id)
{
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, temp);
    return temp + std::wstring(kCmdFilePrefix) + std::to_wstring(id) + kCmdFileSuffix;
}

// Nothing is written when the seek fails.
void WriteInt32At(CQxMemFile& block, long offset, int32_t value)
{
    if (block.fseek(offset, SEEK_SET) == 0)
        block.fwrite(&value, sizeof(value), 1);
}

}  // namespace

int WriteVK50Cmd(const CVK50Cmd& cmd)
{
    // "wb" creates or truncates the file, and FileCloser closes it on every return.
    std::unique_ptr<FILE, FileCloser> file(_wfopen(CmdFilePath(cmd.nId).c_str(), L"wb"));
    if (!file)
        return 0;
    const std::string bytes = EncodeVK50Cmd(cmd);
    std::fwrite(bytes.data(), 1, bytes.size(), file.get());
    return 1;
}

void MarkPresenceBlock()
{
    // Runs on each launch, so the mark is rewritten every time.
    if (g_presenceBlock.Create(kPresenceName, kPresenceSize))
        WriteInt32At(g_presenceBlock, 0, kPresenceMark);
}

void SigFileResetAll()
{
    // Only blocks that already exist are opened and set idle; a number with no block is skipped.
    for (int number = kSigFileFirst; number <= kSigFileLast; ++number) {
        CQxMemFile block;
        if (block.Open(SigFileName(number).c_str()))
            WriteInt32At(block, kSigOffsetState, kSigStateIdle);
    }
}

void SigFileRegister()
{
    SigFileResetAll();
    for (int number = kSigFileFirst; number <= kSigFileLast; ++number) {
        const std::wstring name = SigFileName(number);
        CQxMemFile probe;
        // A name that opens already belongs to another host, so the search moves to the next
        // number. The first name that does not open is created here.
        if (probe.Open(name.c_str()))
            continue;
        // If creation fails the search stops and the name stays empty, so SetActive later only
        // resets the other blocks.
        if (!g_sigFile.Create(name.c_str(), kSigFileSize))
            return;
        g_bSigFileOpen = true;
        // Only the low 32 bits of the handle fit the block's field.
        const auto window = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(adsw_acadMainWnd()));
        WriteInt32At(g_sigFile, kSigOffsetWindow, static_cast<int32_t>(window));
        WriteInt32At(g_sigFile, kSigOffsetState, kSigStateActive);
        g_strSigFileName = name;
        return;
    }
}

void SigFileSetActive()
{
    SigFileResetAll();
    if (!g_strSigFileName.empty() && g_bSigFileOpen)
        WriteInt32At(g_sigFile, kSigOffsetState, kSigStateActive);
}

void SigFileRelease()
{
    g_sigFile.Close();
    g_bSigFileOpen = false;
    g_strSigFileName.clear();
}

void QxGjjs()
{
    std::wstring folder = GetVK50Path();
    // Makes sure the folder ends in one backslash. For example, "C:\VK50" becomes
    // "C:\VK50\VK50.exe".
    if (folder.empty() || folder.back() != L'\\')
        folder += L'\\';
    HostStartProcess((folder + L"VK50.exe").c_str(), L"VK50.exe 1", nullptr);
}
