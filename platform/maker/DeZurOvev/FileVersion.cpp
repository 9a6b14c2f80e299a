/*
 * Reads a file's version resource and looks up its string values. Open(path) sizes and reads the
 * record, hands it to the shared pool and keeps only a pointer and a size into the pooled copy.
 * Close just forgets these, so a CFileVersion owns no memory and member-wise copies stay valid.
 * Open(HMODULE) finds the module's file name and goes through Open(path). QueryValue builds a
 * "\StringFileInfo\<language><code page>\key" path and uses the record's first translation when
 * the caller passes 0.
 */
#include "platform/maker/DeZurOvev.h"

#include <cwchar>
#include <iterator>
#include <list>
#include <mutex>

namespace {

// Version records read by any CFileVersion, kept until the library unloads. Equal
// records share one entry, so reopening the same files does not grow the pool.
class VersionPool {
public:
    // Searches linearly, byte for byte; the returned reference stays valid until the library
    // unloads.
    const std::vector<BYTE>& Keep(std::vector<BYTE> record)
    {
        // One pool serves every thread that opens a CFileVersion.
        std::lock_guard lock(m_mutex);
        for (const auto& kept : m_records)
            if (kept == record) return kept;
        return m_records.emplace_back(std::move(record));
    }

private:
    std::mutex m_mutex;
    std::list<std::vector<BYTE>> m_records;  // a list: entries never move
};

VersionPool& Pool()
{
    static VersionPool pool;
    return pool;
}

// The first "\VarFileInfo\Translation" entry as language << 16 | code page, or 0.
DWORD FirstTranslation(const void* data)
{
    void* value = nullptr;
    UINT length = 0;
    if (!::VerQueryValueW(data, L"\\VarFileInfo\\Translation", &value, &length) || !value ||
        length < 2 * sizeof(WORD))
        return 0;
    const WORD* pair = static_cast<const WORD*>(value);
    // The first WORD is the language and the second the code page: 0x0409 and 0x04B0 give
    // 0x040904B0.
    return static_cast<DWORD>(pair[0]) << 16 | pair[1];
}

}  // namespace

namespace QxMfcEx {

CFileVersion::CFileVersion() : m_pVersionData(nullptr), m_dwVersionSize(0) {}

CFileVersion::~CFileVersion() { Close(); }

BOOL CFileVersion::Open(const wchar_t* path)
{
    // Closing first leaves the object empty whenever a later step fails.
    Close();
    if (!path || !*path) return FALSE;
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(path, &ignored);
    if (size == 0) return FALSE;
    std::vector<BYTE> record(size);
    if (!::GetFileVersionInfoW(path, 0, size, record.data())) return FALSE;
    const std::vector<BYTE>& kept = Pool().Keep(std::move(record));
    m_pVersionData = kept.data();
    m_dwVersionSize = static_cast<DWORD>(kept.size());
    return TRUE;
}

BOOL CFileVersion::Open(HMODULE module)
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            Close();
            return FALSE;
        }
        // A result equal to the buffer size means the name was cut: a 300-character path in a
        // 260-character buffer returns 260, and the buffer grows to 520.
        if (length < path.size()) {
            path.resize(length);
            return Open(path.c_str());
        }
        path.resize(path.size() * 2);  // the name was cut; try a larger buffer
    }
}

void CFileVersion::Close()
{
    m_pVersionData = nullptr;
    m_dwVersionSize = 0;
}

CString CFileVersion::QueryValue(const wchar_t* key, DWORD langCodePage) const
{
    if (!m_pVersionData || !key || !*key) return {};
    // 0 asks for the record's first translation; a record without one yields an empty result.
    if (langCodePage == 0) langCodePage = FirstTranslation(m_pVersionData);
    if (langCodePage == 0) return {};
    wchar_t block[64];
    std::swprintf(block, std::size(block), L"\\StringFileInfo\\%04X%04X\\", static_cast<unsigned>(langCodePage >> 16),
                  static_cast<unsigned>(langCodePage & 0xFFFF));
    const std::wstring subBlock = block + std::wstring(key);
    void* value = nullptr;
    UINT length = 0;
    if (!::VerQueryValueW(m_pVersionData, subBlock.c_str(), &value, &length) || !value) return {};
    // length counts characters and may include the terminator.
    std::wstring text(static_cast<const wchar_t*>(value), length);
    // Anything after the first terminator is dropped.
    if (const auto nul = text.find(L'\0'); nul != std::wstring::npos) text.resize(nul);
    return CString(text.c_str());
}

}  // namespace QxMfcEx
