// ZaZivuv3O.dll: named shared memory, the configuration-folder string, the
// owner-drawn menu with images and the table window.
#pragma once

#include "platform/framework/wfx.h"
#include "platform/maker/EasyTableMsg.h"

#include <windows.h>

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#ifdef ZAZIVUV3O_BUILD
#define ZAZIVUV3O_API __declspec(dllexport)
#else
#define ZAZIVUV3O_API __declspec(dllimport)
#endif

// The configuration folder (ends with a backslash). The module sets it at start-up;
// the library and the module read it.
extern ZAZIVUV3O_API CString G_strExePath;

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
    BOOL GetMenuText(UINT id, CString& text, UINT flags = MF_BYCOMMAND) const;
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
    // An entry as the menu functions take it: a popup and a position or command id in it.
    struct Place {
        HMENU menu;
        UINT item;
        BOOL byPosition;
    };
    Entry* FindEntry(ULONG_PTR data) const;
    Entry* MakeOwnerDrawn(HMENU menu, UINT item, BOOL byPosition);
    // The entry a search of the tree by command finds, by its position when it is known.
    Place Locate(UINT id) const;
    void OwnerDrawTree(HMENU menu);
    void ReleaseTree();

    // The menu font and a device context to measure with, made at each load rather than at
    // each entry (under Wine the font alone costs more than the rest of a measurement);
    // a system font changed meanwhile shows at the next load.
    struct Tools;
    std::unique_ptr<Tools> m_tools;
    // Every look-up goes through these maps: a menu may hold tens of thousands of entries.
    std::unordered_map<ULONG_PTR, std::unique_ptr<Entry>> m_entries;  // by item data
    std::unordered_map<UINT, Place> m_places;  // by id: the first entry without submenu
};

// ---------------------------------------------------------------------------
// Table window: a grid of cells bound to the caller's variables, edited in place.
// Each cell shows its variable's value as it is at paint time; a change the user
// makes is written to the variable, then reported (see CEasyTableWnd).

// One cell. The table owns its cells; a cell lives until the table is cleared.
class ZAZIVUV3O_API CETCell {
public:
    struct Binding;  // what the cell shows and how it writes its variable
    CETCell(int row, int col, std::unique_ptr<Binding> binding);
    ~CETCell();
    CETCell(const CETCell&) = delete;
    CETCell& operator=(const CETCell&) = delete;

    // Bounds a number cell: typed or picked values outside [low, high] are refused
    // (the bounds themselves are accepted), as are values its variable cannot hold.
    void SetLimit(double low, double high);
    // A drop-down list of comma-separated values; blanks around each value are dropped.
    void SetSelectList(const wchar_t* list);
    // The hint shown while the mouse is over the cell or while it is edited.
    void SetTiShi(const wchar_t* hint);
    // Where the hint appears: its top-left corner this far from the cell's top-left
    // corner, in pixels. Until set, it appears right under the cell.
    void SetTiShiPos(int dx, int dy);

    int GetRow() const { return m_row; }
    int GetCol() const { return m_col; }
    std::wstring GetText() const;  // what the cell shows
    const std::wstring& GetTiShi() const { return m_hint; }
    const std::vector<std::wstring>& GetSelectList() const { return m_list; }
    bool HasTiShiPos() const { return m_hasHintPos; }
    POINT GetTiShiPos() const { return m_hintPos; }
    bool IsCheck() const;
    bool IsEditable() const;  // opens an editor (number and text cells)
    bool IsLabel() const;     // a fixed text

    enum class Outcome { Unchanged, Changed, Refused };
    // Takes a typed or picked text: writes the variable when it is acceptable; when
    // refused, `why` says why (the allowed range, for a number beyond its limits or
    // beyond what its variable can hold).
    Outcome Accept(const std::wstring& typed, std::wstring& why);
    void Toggle();  // a check cell: 0 becomes 1, anything else 0

private:
    int m_row, m_col;
    std::unique_ptr<Binding> m_binding;
    bool m_limited = false;
    double m_low = 0, m_high = 0;
    std::vector<std::wstring> m_list;
    std::wstring m_hint;
    bool m_hasHintPos = false;
    POINT m_hintPos{0, 0};
};

// The grid window: drawing, scrolling, the in-place editors and the hint. Rows are
// numbered from 1; row 0 is the title row, shown when the table has titles.
class ZAZIVUV3O_API CTableWnd : public CWnd {
public:
    CTableWnd();
    ~CTableWnd() override;

    // Creates the table window in the place and size of the control `id` of
    // `parent`, with that control's id and its parent's font; the control is
    // destroyed. Style: kEasyStyle* bits. FALSE when there is no such control or
    // the table already has a window.
    BOOL CreateInPlaceOf(CWnd* parent, UINT id, int style);
    // Rebuilds every cell (the table-filling operation) and repaints. An open editor
    // is closed without taking its text. Does nothing before the window exists.
    void UpdateTable();

    // Whether the cells' hints are shown (default on). A refused value's hint is
    // always shown.
    void SetShowTiShi(BOOL show);
    // Whether grid lines are drawn between the cells (default on).
    void SetShowGrid(BOOL show);

    int GetRowCount() const { return m_rows; }
    int GetColCount() const { return static_cast<int>(m_edges.size()) - 1; }
    // The cell at a position; the first one added there when several were.
    CETCell* GetCell(int row, int col) const;

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    // Column edges in pixels from the left (the last is the right end) and one title
    // per column (none when empty). Drops every cell.
    void SetGrid(int rows, std::vector<int> edges, std::vector<std::wstring> titles);
    void RemoveAllCells();
    CETCell* PlaceCell(std::unique_ptr<CETCell> cell);

    virtual void Refill() = 0;                       // builds the cells again
    virtual void CellChanged(int row, int col) = 0;  // the user changed that cell

private:
    struct Editor;
    struct Pos {
        int row = 0, col = 0;
        bool operator==(const Pos&) const = default;
    };

    // tablewnd.cpp: layout, drawing, mouse, keyboard, scrolling
    int TitleHeight() const;
    int VisibleRows() const;
    bool CellRect(Pos at, RECT& rc) const;
    Pos HitTest(POINT pt) const;
    void Layout();
    void ScrollTo(int top);
    void EnsureVisible(Pos at);
    void Paint(HDC dc);
    void PaintCell(HDC dc, const CETCell& cell, const RECT& rc) const;
    void OnClick(POINT pt);
    bool OnKey(UINT vk);
    void OnVScroll(int code);
    void MoveCurrent(int dRow, int dCol);
    LRESULT OnDriverMessage(UINT msg, WPARAM wParam, LPARAM lParam);

    // tableedit.cpp: editors, changes by the user, the hint
    void BeginEdit(Pos at);
    // Takes the editor's text, or `picked` from its list, when committing.
    void EndEdit(bool commit, const std::wstring* picked = nullptr);
    void DropRetiredEditors();
    void OnEditorCommand(WPARAM wParam, LPARAM lParam);
    void ApplyText(Pos at, const std::wstring& text);
    void ToggleCheck(Pos at);
    void CreateHintTip();
    void RefreshHint();
    static LRESULT CALLBACK EditorProc(HWND h, UINT msg, WPARAM w, LPARAM l, UINT_PTR id, DWORD_PTR self);

    int m_rows = 0;
    std::vector<int> m_edges;
    std::vector<std::wstring> m_titles;
    std::vector<std::unique_ptr<CETCell>> m_cells;
    HFONT m_font = nullptr;  // the parent's; not ours to delete
    int m_rowHeight = 18;
    int m_style = 0;
    int m_top = 0;  // rows scrolled off above
    Pos m_current, m_hover;
    BOOL m_showHint = TRUE, m_showGrid = TRUE;
    std::unique_ptr<Editor> m_editor;
    std::vector<std::unique_ptr<Editor>> m_retired;
    HWND m_tip = nullptr;  // the hint's tooltip, destroyed with the table window
    std::wstring m_shownHint;
    std::wstring m_refusal;  // why the last typed value was refused, until the next action
    Pos m_refusalAt;
};

// The table the toolbox's dialogs derive from: they fill it in FillTable with the
// builders below and may override AfterDataChange.
class ZAZIVUV3O_API CEasyTableWnd : public CTableWnd {
public:
    // `rows` data rows; `flags` has no defined bits (pass 0); `edges`: the left edge
    // of each column in pixels, then the right end of the last, then -1; `titles`:
    // null, or one title per column. Drops every cell. FALSE for fewer than two edges.
    BOOL IniEasyTable(int rows, int flags, const int* edges, const wchar_t* const* titles = nullptr);
    // Drops every cell and every reaction.
    void ClearEasyTable();

    // Cell builders. Each places a cell at (row, col), 1-based, bound to the caller's
    // variable, which must outlive the cell, and returns it; null when the position
    // lies outside the grid or the variable is null. A second cell at an occupied position is kept but never
    // shown: the first one stays. `format` is a printf format for one value of the
    // variable's type (default "%d" for integers, "%g" for floating point).
    virtual CETCell* AddText(int row, int col, const wchar_t* text);
    virtual CETCell* AddInt(int row, int col, int* value, const wchar_t* format = nullptr);
    virtual CETCell* AddInt(int row, int col, long* value, const wchar_t* format = nullptr);
    virtual CETCell* AddInt(int row, int col, unsigned int* value, const wchar_t* format = nullptr);
    virtual CETCell* AddShort(int row, int col, short* value, const wchar_t* format = nullptr);
    virtual CETCell* AddFloat(int row, int col, float* value, const wchar_t* format = nullptr);
    virtual CETCell* AddDouble(int row, int col, double* value, const wchar_t* format = nullptr);
    virtual CETCell* AddCString(int row, int col, CString* value);
    // A check cell: shows `textOff` while the value is 0, else `textOn`; a click or
    // the space bar sets it to 1 or 0.
    virtual CETCell* AddCheck(int row, int col, int* value, const wchar_t* textOff, const wchar_t* textOn);
    // kEasyReactNotifyParent or kEasyReactNone (EasyTableMsg.h); FALSE for others.
    virtual BOOL AddReact(int reaction, UINT message, WPARAM param, LPARAM reserved);

    // The table-filling operation: builds all rows; nonzero on success. Runs when the
    // table is created and on every UpdateTable. The library's own keeps the cells.
    virtual BOOL FillTable();
    // Called after the user changed a cell (its variable already written), before the
    // parent is notified. The library's own does nothing.
    virtual void AfterDataChange(int row, int col);

protected:
    void Refill() override;
    void CellChanged(int row, int col) override;

private:
    CETCell* Add(int row, int col, std::unique_ptr<CETCell::Binding> binding);

    struct Reaction {
        int kind;
        UINT message;
        WPARAM param;
    };
    std::vector<Reaction> m_reactions;
};

// Creates `table` in place of the placeholder control `id` of the dialog `parent`
// (see CTableWnd::CreateInPlaceOf) and fills it. Style: kEasyStyle* bits.
ZAZIVUV3O_API BOOL CreateEasyTable(CWnd* parent, CEasyTableWnd* table, UINT id, int style);
