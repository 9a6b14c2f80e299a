// The process heaps walked, for the heap census of tests and benchmarks (@print heaps).
#include "host/internal.h"

#include <malloc.h>

#include <algorithm>
#include <cwchar>
#include <map>

namespace zkhost {

namespace {

// The most heaps examined; any beyond this are left out.
constexpr size_t kMostHeaps = 256;

size_t ProcessHeaps(HANDLE (&heaps)[kMostHeaps])
{
    // GetProcessHeaps returns the total number of heaps, which may exceed the array, so the count
    // is clamped to what was written.
    return std::min<size_t>(::GetProcessHeaps(kMostHeaps, heaps), kMostHeaps);
}

// Calls `visit` with the size of each busy block of `heap`, the heap locked meanwhile: what
// `visit` does may not allocate.
template <typename Visit>
void WalkBlocks(HANDLE heap, Visit visit)
{
    // If the heap cannot be locked, visit is never called. The lock keeps other threads from
    // changing the heap during the walk.
    if (!::HeapLock(heap)) return;
    PROCESS_HEAP_ENTRY entry{};
    while (::HeapWalk(heap, &entry)) {
        if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) visit(static_cast<size_t>(entry.cbData));
    }
    ::HeapUnlock(heap);
}

// The block sizes of one heap, kept in pages of their own while the heap is walked.
class SizeBuffer {
public:
    // Memory comes from VirtualAlloc rather than a heap, so recording sizes allocates nothing from
    // the locked heap. Capacity is 2^22 entries, 32 MiB for 8-byte size_t; on failure data_ stays
    // null and Add drops every size.
    SizeBuffer()
        : data_(static_cast<size_t*>(::VirtualAlloc(nullptr, kCapacity * sizeof(size_t), MEM_RESERVE | MEM_COMMIT,
                                                    PAGE_READWRITE)))
    {
    }
    ~SizeBuffer()
    {
        if (data_) ::VirtualFree(data_, 0, MEM_RELEASE);
    }
    SizeBuffer(const SizeBuffer&) = delete;
    SizeBuffer& operator=(const SizeBuffer&) = delete;

    void Add(size_t size)
    {
        // Sizes beyond capacity are silently dropped.
        if (data_ && count_ < kCapacity) data_[count_++] = size;
    }
    const size_t* begin() const { return data_; }
    const size_t* end() const { return data_ + count_; }

private:
    static constexpr size_t kCapacity = size_t{1} << 22;
    size_t* data_;
    size_t count_ = 0;
};

}  // namespace

// Gives one totals line per heap. With bySize it also gives one line per distinct block size,
// sorted by size; the map is filled after the walk, once the heap is unlocked again.
std::vector<std::wstring> HeapLines(bool bySize)
{
    hostctl::HeapTotals totals[kMostHeaps];
    const size_t count = hostctl::WalkHeaps(totals, kMostHeaps);
    std::vector<std::wstring> lines;
    for (size_t i = 0; i < count; ++i) {
        const std::wstring name = hostctl::HeapName(totals[i].heap);
        lines.push_back(name + L" blocks " + std::to_wstring(totals[i].blocks) + L" bytes " +
                        std::to_wstring(totals[i].bytes));
        if (!bySize) continue;
        SizeBuffer sizes;
        WalkBlocks(totals[i].heap, [&](size_t size) { sizes.Add(size); });
        std::map<size_t, size_t> counts;
        for (size_t size : sizes) ++counts[size];
        for (const auto& [size, blocks] : counts)
            lines.push_back(name + L" size " + std::to_wstring(size) + L" x " + std::to_wstring(blocks));
    }
    return lines;
}

}  // namespace zkhost

namespace hostctl {

size_t WalkHeaps(HeapTotals* heaps, size_t capacity)
{
    HANDLE handles[zkhost::kMostHeaps];
    // The count is clamped to the caller's capacity as well as to the heaps found.
    const size_t count = std::min(zkhost::ProcessHeaps(handles), capacity);
    for (size_t i = 0; i < count; ++i) {
        HeapTotals& totals = heaps[i];
        totals = HeapTotals{handles[i], 0, 0};
        zkhost::WalkBlocks(handles[i], [&](size_t size) {
            ++totals.blocks;
            totals.bytes += size;
        });
    }
    return count;
}

// Names the process heap and the CRT heap; any other heap is shown by its handle formatted with
// %p.
std::wstring HeapName(HANDLE heap)
{
    if (heap == ::GetProcessHeap()) return L"process";
    if (heap == reinterpret_cast<HANDLE>(_get_heap_handle())) return L"crt";
    wchar_t text[32];
    std::swprintf(text, 32, L"%p", heap);
    return text;
}

}  // namespace hostctl
