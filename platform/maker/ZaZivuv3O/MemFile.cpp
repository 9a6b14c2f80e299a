/*
 * Wraps a named block of shared memory, backed by the paging file, in a cursor that reads and
 * writes like stdio. Create makes or joins a block and Open joins an existing one. Both hand the
 * mapping to Attach, which maps the whole block and sets the usable size. fseek, fread and fwrite
 * then move one position that stays within [0, m_size]. Close runs in the destructor and at the
 * start of Create and Open; it releases the view and the handle and zeroes the state.
 */
#include "platform/maker/ZaZivuv3O.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

CString G_strExePath;

CQxMemFile::~CQxMemFile() { Close(); }

int CQxMemFile::Create(const wchar_t* name, DWORD size)
{
    Close();
    if (!name || !*name || size == 0) return 0;
    HANDLE mapping = ::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, name);
    if (!mapping) return 0;
    // An existing block keeps its size; we never use more of it than was asked for.
    return Attach(mapping, size);
}

int CQxMemFile::Open(const wchar_t* name)
{
    Close();
    if (!name || !*name) return 0;
    HANDLE mapping = ::OpenFileMappingW(FILE_MAP_READ | FILE_MAP_WRITE, FALSE, name);
    if (!mapping) return 0;
    // The size is unknown when opening, so the largest size_t is passed and the region size alone
    // decides.
    return Attach(mapping, static_cast<size_t>(-1));
}

int CQxMemFile::Attach(HANDLE mapping, size_t sizeLimit)
{
    void* view = ::MapViewOfFile(mapping, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, 0);
    MEMORY_BASIC_INFORMATION info{};
    // On failure Attach closes the mapping handle it was given, so callers must not close it
    // again.
    if (!view || ::VirtualQuery(view, &info, sizeof info) != sizeof info) {
        if (view) ::UnmapViewOfFile(view);
        ::CloseHandle(mapping);
        return 0;
    }
    m_hMapping = mapping;
    m_pView = static_cast<BYTE*>(view);
    // RegionSize covers whole pages, so with 4 KB pages a 100-byte Create maps 4096 bytes but
    // m_size becomes 100.
    m_size = std::min(static_cast<size_t>(info.RegionSize), sizeLimit);
    m_pos = 0;
    return 1;
}

int CQxMemFile::fseek(long offset, int origin)
{
    long long base = 0;
    switch (origin) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = static_cast<long long>(m_pos); break;
    case SEEK_END: base = static_cast<long long>(m_size); break;
    default: return -1;
    }
    const long long wanted = base + offset;
    // An out-of-range target is clamped and -1 is returned, yet the position still moves. With
    // size 100 and position 90, fseek(20, SEEK_CUR) leaves the position at 100 and returns -1.
    const long long clamped = std::clamp(wanted, 0LL, static_cast<long long>(m_size));
    m_pos = static_cast<size_t>(clamped);
    return clamped == wanted ? 0 : -1;
}

size_t CQxMemFile::fwrite(const void* data, size_t size, size_t count)
{
    if (!m_pView || !data || size == 0) return 0;
    // Only whole items that fit are moved, and m_pos never exceeds m_size, so the subtraction
    // cannot wrap. With 10 bytes left, size 8 and count 3, one item is moved.
    const size_t items = std::min(count, (m_size - m_pos) / size);
    std::memcpy(m_pView + m_pos, data, items * size);
    m_pos += items * size;
    return items;
}

size_t CQxMemFile::fread(void* data, size_t size, size_t count)
{
    if (!m_pView || !data || size == 0) return 0;
    const size_t items = std::min(count, (m_size - m_pos) / size);
    std::memcpy(data, m_pView + m_pos, items * size);
    m_pos += items * size;
    return items;
}

void CQxMemFile::Close()
{
    if (m_pView) ::UnmapViewOfFile(m_pView);
    if (m_hMapping) ::CloseHandle(m_hMapping);
    m_pView = nullptr;
    m_hMapping = nullptr;
    m_size = 0;
    m_pos = 0;
}
