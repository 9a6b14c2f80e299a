/*
 * Checks CQxMemFile, a named shared-memory block with file-like read, write and seek calls, from a
 * second process as well as this one. ProbeFromOtherProcess opens the block by name and reports
 * either the int32 at its start or kProbeNoBlock. It also writes a value that the test then reads
 * back. Each test takes a fresh name from UniqueBlockName, so blocks left by other cases cannot
 * interfere. A table of cases drives seek and write on a new 16-byte block, and a second view
 * opened by name shows exactly which bytes changed.
 */
#include "platform/maker/ZaZivuv3O.h"
#include "tests/e2e/maker/probe.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kMarker = 25816;

TEST(MemFile, BlockIsSharedWithAnotherProcessExactlyWhileOpen)
{
    const std::wstring name = UniqueBlockName(L"life");
    // Before Create, no block of that name exists.
    EXPECT_EQ(ProbeFromOtherProcess(name), kProbeNoBlock);
    {
        CQxMemFile block;
        ASSERT_EQ(block.Create(name.c_str(), 16), 1);
        ASSERT_EQ(block.fwrite(&kMarker, sizeof kMarker, 1), 1u);

        EXPECT_EQ(ProbeFromOtherProcess(name), static_cast<DWORD>(kMarker));
        int32_t written = 0;  // by the other process
        // The write moved the position to 4, so this read picks up the int32 that the other
        // process stored after the marker.
        ASSERT_EQ(block.fread(&written, sizeof written, 1), 1u);
        EXPECT_EQ(written, kMarker + 1);
    }
    // Once the object has left scope, the other process no longer finds the block.
    EXPECT_EQ(ProbeFromOtherProcess(name), kProbeNoBlock);
}

TEST(MemFile, CreateOfAnExistingNameOpensThatBlock)
{
    const std::wstring name = UniqueBlockName(L"again");
    auto first = std::make_unique<CQxMemFile>();
    ASSERT_EQ(first->Create(name.c_str(), 16), 1);
    first->fwrite(&kMarker, sizeof kMarker, 1);

    CQxMemFile smaller;
    // Creating an existing name with a smaller size gives a view of that size over the same
    // memory, so the marker is visible.
    ASSERT_EQ(smaller.Create(name.c_str(), 8), 1);
    EXPECT_EQ(smaller.GetLength(), 8u);
    int32_t seen = 0;
    smaller.fread(&seen, sizeof seen, 1);
    EXPECT_EQ(seen, kMarker);

    CQxMemFile larger;  // cannot grow the block
    // A larger request still succeeds but cannot grow the block. Its length is at least the
    // original 16 and below the 1 MiB asked for.
    ASSERT_EQ(larger.Create(name.c_str(), 1 << 20), 1);
    EXPECT_GE(larger.GetLength(), 16u);
    EXPECT_LT(larger.GetLength(), size_t{1} << 20);

    first.reset();  // the others still hold the block
    // The block lives on while any other object still holds it.
    EXPECT_EQ(ProbeFromOtherProcess(name), static_cast<DWORD>(kMarker));
}

TEST(MemFile, RefusesWhatCannotBeABlock)
{
    CQxMemFile block;
    EXPECT_EQ(block.Create(L"", 16), 0);
    EXPECT_EQ(block.Create(nullptr, 16), 0);
    // A size of zero is refused.
    EXPECT_EQ(block.Create(UniqueBlockName(L"empty").c_str(), 0), 0);
    EXPECT_EQ(block.Open(UniqueBlockName(L"missing").c_str()), 0);
    const char byte = 1;
    // After all these failures the object holds no block, so a write stores nothing and the length
    // is 0.
    EXPECT_EQ(block.fwrite(&byte, 1, 1), 0u);
    EXPECT_EQ(block.GetLength(), 0u);
}

// Each case seeks by offset from origin and expects seekResult and position, then writes count
// items of itemSize. For example, from 12 with 4-byte items only one fits in 16 bytes. From 14
// none fits, because part of an item is never written.
struct BoundsCase {
    const char* label;
    int origin;
    long offset;
    int seekResult;
    long position;       // after the seek
    size_t itemSize;
    size_t count;
    // These are whole items. In the relative case, eleven 1-byte items go from 5 up to 16.
    size_t itemsWritten;
};

// A fresh 16-byte block for each case; writes are whole items that fit before the end.
constexpr BoundsCase kBoundsCases[] = {
    {"fills the block", SEEK_SET, 0, 0, 0, 4, 4, 4},
    {"stops at the end", SEEK_SET, 12, 0, 12, 4, 2, 1},
    {"writes no part of an item", SEEK_SET, 14, 0, 14, 4, 1, 0},
    {"nothing at the end", SEEK_END, 0, 0, 16, 1, 1, 0},
    {"back from the end", SEEK_END, -4, 0, 12, 4, 3, 1},
    {"relative", SEEK_CUR, 5, 0, 5, 1, 20, 11},
    {"past the end is clamped", SEEK_SET, 20, -1, 16, 1, 1, 0},
    {"before the start is clamped", SEEK_CUR, -3, -1, 0, 2, 1, 1},
    {"unknown origin keeps the position", 7, 9, -1, 0, 8, 1, 1},
    {"huge item count", SEEK_SET, 0, 0, 0, 8, SIZE_MAX / 4, 2},
};

TEST(MemFile, SeekAndWriteStayInsideTheBlock)
{
    for (const BoundsCase& c : kBoundsCases) {
        SCOPED_TRACE(c.label);
        const std::wstring name = UniqueBlockName(L"bounds");
        CQxMemFile block;
        ASSERT_EQ(block.Create(name.c_str(), 16), 1);
        EXPECT_EQ(block.fseek(c.offset, c.origin), c.seekResult);
        EXPECT_EQ(block.ftell(), c.position);

        const std::vector<char> data(64, 'x');
        const size_t items = block.fwrite(data.data(), c.itemSize, c.count);
        EXPECT_EQ(items, c.itemsWritten);
        // The position moves forward by exactly the items written times their size.
        EXPECT_EQ(block.ftell(), c.position + static_cast<long>(items * c.itemSize));

        // A second view sees the system's whole pages: the written bytes and nothing beyond.
        CQxMemFile view;
        ASSERT_EQ(view.Open(name.c_str()), 1);
        // A view opened by name covers whole system pages, so it holds at least 64 bytes although
        // the block was created with 16. Bytes past 16 read as zero.
        ASSERT_GE(view.GetLength(), 64u);
        std::array<char, 64> seen{};
        ASSERT_EQ(view.fread(seen.data(), 1, seen.size()), seen.size());
        for (long i = 0; i < 64; ++i) {
            // Only the bytes from the seek position to position + items × itemSize hold 'x'. For
            // "back from the end" that is bytes 12 to 15.
            const bool written = i >= c.position && i < c.position + static_cast<long>(items * c.itemSize);
            EXPECT_EQ(seen[i], written ? 'x' : '\0') << "byte " << i;
        }

        // Reading back is bounded the same way.
        block.fseek(c.position, SEEK_SET);
        std::vector<char> back(64, '?');
        // Reading from the same position stops at the same end, so it returns as many items as
        // were written.
        EXPECT_EQ(block.fread(back.data(), c.itemSize, c.count), c.itemsWritten);
    }
}

}  // namespace
