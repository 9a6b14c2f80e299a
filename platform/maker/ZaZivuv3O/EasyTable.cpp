// CEasyTableWnd: the grid set-up, the cell builders and the report of a change.
#include "platform/maker/ZaZivuv3O/table.h"

BOOL CEasyTableWnd::IniEasyTable(int rows, int flags, const int* edges, const wchar_t* const* titles)
{
    (void)flags;  // no flag is defined; the toolbox passes 0
    // Edges are read up to the -1 terminator, and null edges give none. With n edges there are n-1
    // columns: {0, 80, 200, -1} gives three edges and two columns.
    std::vector<int> columns;
    for (const int* e = edges; e && *e != -1; ++e) columns.push_back(*e);
    if (rows < 0 || columns.size() < 2) return FALSE;
    std::vector<std::wstring> texts;
    // One title is taken per column, so there are columns.size()-1 of them, and a null entry
    // becomes an empty title. A null titles array leaves every column without a title.
    for (size_t c = 0; titles && c + 1 < columns.size(); ++c) texts.emplace_back(titles[c] ? titles[c] : L"");
    SetGrid(rows, std::move(columns), std::move(texts));
    return TRUE;
}

void CEasyTableWnd::ClearEasyTable()
{
    RemoveAllCells();
    // The fill adds its reactions again; kept ones would report each change twice.
    m_reactions.clear();
}

CETCell* CEasyTableWnd::Add(int row, int col, std::unique_ptr<CETCell::Binding> binding)
{
    // Rows and columns count from 1. A null binding is refused, which covers the String and Check
    // builders when they are given a null variable.
    if (!binding || row < 1 || row > GetRowCount() || col < 1 || col > GetColCount()) return nullptr;
    return PlaceCell(std::make_unique<CETCell>(row, col, std::move(binding)));
}

CETCell* CEasyTableWnd::AddText(int row, int col, const wchar_t* text)
{
    return Add(row, col, CETCell::Binding::Label(text));
}

CETCell* CEasyTableWnd::AddInt(int row, int col, int* value, const wchar_t* format)
{
    return Add(row, col, CETCell::Binding::Number(value, format));
}

CETCell* CEasyTableWnd::AddInt(int row, int col, long* value, const wchar_t* format)
{
    return Add(row, col, CETCell::Binding::Number(value, format));
}

CETCell* CEasyTableWnd::AddInt(int row, int col, unsigned int* value, const wchar_t* format)
{
    return Add(row, col, CETCell::Binding::Number(value, format));
}

CETCell* CEasyTableWnd::AddShort(int row, int col, short* value, const wchar_t* format)
{
    return Add(row, col, CETCell::Binding::Number(value, format));
}

CETCell* CEasyTableWnd::AddFloat(int row, int col, float* value, const wchar_t* format)
{
    return Add(row, col, CETCell::Binding::Number(value, format));
}

CETCell* CEasyTableWnd::AddDouble(int row, int col, double* value, const wchar_t* format)
{
    return Add(row, col, CETCell::Binding::Number(value, format));
}

CETCell* CEasyTableWnd::AddCString(int row, int col, CString* value)
{
    return Add(row, col, CETCell::Binding::String(value));
}

CETCell* CEasyTableWnd::AddCheck(int row, int col, int* value, const wchar_t* textOff, const wchar_t* textOn)
{
    return Add(row, col, CETCell::Binding::Check(value, textOff, textOn));
}

BOOL CEasyTableWnd::AddReact(int reaction, UINT message, WPARAM param, LPARAM reserved)
{
    (void)reserved;
    // Any other reaction kind returns FALSE and stores nothing.
    if (reaction != kEasyReactNone && reaction != kEasyReactNotifyParent) return FALSE;
    m_reactions.push_back({reaction, message, param});
    return TRUE;
}

BOOL CEasyTableWnd::FillTable() { return TRUE; }

void CEasyTableWnd::AfterDataChange(int row, int col)
{
    (void)row;
    (void)col;
}

void CEasyTableWnd::Refill() { FillTable(); }

void CEasyTableWnd::CellChanged(int row, int col)
{
    // The derived hook runs before any parent hears of the change.
    AfterDataChange(row, col);
    // A copy: the parent may refill the table, and with it the reactions, while it answers.
    const std::vector<Reaction> reactions = m_reactions;
    // The handle is kept so that IsWindow can be checked on every pass, because the parent's
    // answer may destroy this window.
    HWND self = m_hWnd;
    for (const Reaction& r : reactions) {
        // Only notify reactions send anything. The row goes into the low word of lParam and the
        // column into the high word: row 3, column 2 gives 0x00020003.
        if (r.kind != kEasyReactNotifyParent || !::IsWindow(self)) continue;
        ::SendMessageW(::GetParent(self), r.message, r.param, MAKELPARAM(row, col));
    }
}

BOOL CreateEasyTable(CWnd* parent, CEasyTableWnd* table, UINT id, int style)
{
    // UpdateTable runs only once the window exists, and a null table fails at once.
    if (!table || !table->CreateInPlaceOf(parent, id, style)) return FALSE;
    table->UpdateTable();
    return TRUE;
}
