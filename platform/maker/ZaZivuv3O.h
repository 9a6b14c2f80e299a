// ZaZivuv3O.dll: named shared memory, the configuration-folder string and the
// owner-drawn menu with images.
#pragma once

#include "platform/framework/wfx.h"

#include <windows.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#ifdef ZAZIVUV3O_BUILD
#define ZAZIVUV3O_API __declspec(dllexport)
#else
#define ZAZIVUV3O_API __declspec(dllimport)
#endif

// The configuration folder (ends with a backslash). The module sets it at start-up;
// the library and the module read it.
extern ZAZIVUV3O_API std::wstring G_strExePath;

// A named block of shared memory backed by the paging file. Processes that use the
// same name see the same bytes; the block exists while any process holds it open.
// A read/write position moves through the block like a file pointer; reads and
// writes never go past the block's end.
//
// Sizes: Create gives a new block exactly the size asked for. When the name already
// exists, Create opens that block instead (its size cannot change) and may use at most
// the smaller of the size asked for and the block's size. Open learns the size from the
// system, which reports whole pages, so it may see more than the creator asked for.
class ZAZIVUV3O_API CQxMemFile {
public:
    CQxMemFile() = default;
    ~CQxMemFile();
    CQxMemFile(const CQxMemFile&) = delete;
    CQxMemFile& operator=(const CQxMemFile&) = delete;

    // 1 when the block is created, or opened because it already existed; 0 otherwise.
    // A file already open is closed first.
    int Create(const wchar_t* name, DWORD size);
    // 1 when a block of that name exists and is now open; 0 otherwise.
    int Open(const wchar_t* name);
    // Moves the position (origin SEEK_SET, SEEK_CUR or SEEK_END). Returns 0 when the
    // new position lies within the block (its end included); otherwise the position is
    // clamped to the block and -1 is returned. An unknown origin changes nothing (-1).
    int fseek(long offset, int origin);
    long ftell() const { return static_cast<long>(m_pos); }
    // Writes whole items while they fit before the block's end; returns the items written.
    size_t fwrite(const void* data, size_t size, size_t count);
    // Reads whole items while they lie before the block's end; returns the items read.
    size_t fread(void* data, size_t size, size_t count);
    void Close();

    bool IsOpen() const { return m_pView != nullptr; }
    size_t GetLength() const { return m_size; }

private:
    int Attach(HANDLE mapping, size_t sizeLimit);

    HANDLE m_hMapping = nullptr;
    BYTE* m_pView = nullptr;
    size_t m_size = 0;
    size_t m_pos = 0;
};

// A menu whose text entries the library draws itself: an optional image in a column
// left of the caption, the caption, grey text for disabled entries; separators stay
// the system's. It works over a menu tree it does not own: whoever created the tree
// destroys it. The window that tracks the menu hands its WM_MEASUREITEM and
// WM_DRAWITEM messages to MeasureItem and DrawItem.
class ZAZIVUV3O_API CNewMenu : public CMenu {
public:
    CNewMenu();
    explicit CNewMenu(HMENU menu);  // as LoadMenu
    ~CNewMenu() override;           // the entries go back to plain text; the tree stays
    CNewMenu(const CNewMenu&) = delete;
    CNewMenu& operator=(const CNewMenu&) = delete;

    // Takes over the tree of `menu` (its states and ids stay) and makes every text entry
    // owner-drawn without an image; images of an earlier load are dropped. Nonzero on success.
    virtual BOOL LoadMenu(HMENU menu);
    // The caption of an entry of the tree (MF_BYCOMMAND, or MF_BYPOSITION in the top menu).
    BOOL GetMenuText(UINT id, std::wstring& text, UINT flags = MF_BYCOMMAND) const;
    // Makes the entry `id` (anywhere in the tree) owner-drawn with that caption and a copy
    // of image `image` of the list (none when the list has no such image).
    BOOL ModifyODMenu(const wchar_t* text, UINT id, CImageList* images, int image);
    // Appends the images of a bitmap strip of the resource chain, black being transparent.
    static BOOL AddBitmapToImageList(CImageList* images, UINT bitmapId);

    // Answer the owner-draw messages for this menu's entries; FALSE for any other item.
    BOOL MeasureItem(MEASUREITEMSTRUCT* measure) const;
    BOOL DrawItem(const DRAWITEMSTRUCT* draw) const;

private:
    struct Entry;
    Entry* FindEntry(ULONG_PTR data) const;
    Entry* MakeOwnerDrawn(HMENU menu, UINT item, BOOL byPosition);
    void OwnerDrawTree(HMENU menu);
    void ReleaseTree();

    std::vector<std::unique_ptr<Entry>> m_entries;
};
