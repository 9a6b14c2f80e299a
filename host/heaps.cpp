// The process heaps walked, for the heap census of tests and benchmarks (@print heaps).
#include "host/internal.h"

#include <malloc.h>

#include <algorithm>
#include <cwchar>

namespace zkhost {

namespace {

// A heap may not be walked while something allocates from it, and the census's own
// containers allocate from the C runtime's heap: the sizes go into pages of their own.
class SizeBuffer {
public:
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

    bool Add(size_t size)
    {
        if (!data_ || count_ == kCapacity) return false;
        data_[count_++] = size;
        return true;
    }
    const size_t* begin() const { return data_; }
    const size_t* end() const { return data_ + count_; }
    void Clear() { count_ = 0; }

private:
    static constexpr size_t kCapacity = size_t{1} << 22;
    size_t* data_;
    size_t count_ = 0;
};

std::wstring HeapName(HANDLE heap)
{
    if (heap == ::GetProcessHeap()) return L"process";
    if (heap == reinterpret_cast<HANDLE>(_get_heap_handle())) return L"crt";
    wchar_t text[32];
    std::swprintf(text, 32, L"%p", heap);
    return text;
}

}  // namespace

std::vector<std::wstring> HeapLines()
{
    std::vector<std::wstring> lines;
    for (const hostctl::HeapCensus& heap : hostctl::WalkHeaps()) {
        lines.push_back(heap.heap + L" blocks " + std::to_wstring(heap.blocks) + L" bytes " + std::to_wstring(heap.bytes));
    }
    return lines;
}

}  // namespace zkhost

namespace hostctl {

std::vector<HeapCensus> WalkHeaps()
{
    std::vector<HANDLE> heaps(64);
    for (;;) {
        const DWORD n = ::GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data());
        if (n <= heaps.size()) {
            heaps.resize(n);
            break;
        }
        heaps.resize(n);
    }
    std::vector<HeapCensus> census;
    census.reserve(heaps.size());
    zkhost::SizeBuffer sizes;
    for (HANDLE heap : heaps) {
        sizes.Clear();
        bool complete = true;
        if (!::HeapLock(heap)) continue;
        PROCESS_HEAP_ENTRY entry{};
        while (::HeapWalk(heap, &entry)) {
            if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) && !sizes.Add(entry.cbData)) complete = false;
        }
        ::HeapUnlock(heap);
        HeapCensus one;
        one.heap = zkhost::HeapName(heap);
        for (size_t size : sizes) {
            ++one.blocks;
            one.bytes += size;
            ++one.sizes[size];
        }
        if (!complete) one.heap += L" (incomplete)";
        census.push_back(std::move(one));
    }
    return census;
}

}  // namespace hostctl
