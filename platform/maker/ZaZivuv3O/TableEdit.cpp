// CTableWnd: editing in place, the changes the user makes, and the hint.
#include "platform/maker/ZaZivuv3O/table.h"

#include <algorithm>

namespace {

constexpr UINT kEditorId = 1;
constexpr size_t kListRowsShown = 10;
constexpr int kMaxHintWidth = 600;  // wide enough that only the hints' own line feeds break them

std::wstring TextOf(HWND window)
{
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

TTTOOLINFOW HintTool(HWND table, wchar_t* text)
{
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = table;
    tool.uId = 1;
    tool.lpszText = text;
    return tool;
}

}  // namespace

void CTableWnd::BeginEdit(Pos at)
{
    EndEdit(true);
    const CETCell* cell = GetCell(at.row, at.col);
    RECT rc;
    if (!cell || !cell->IsEditable()) return;
    EnsureVisible(at);
    CellRect(at, rc);
    auto editor = std::make_unique<Editor>();
    editor->cell = at;
    const std::vector<std::wstring>& list = cell->GetSelectList();
    const auto id = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kEditorId));
    if (list.empty()) {
        editor->window.reset(::CreateWindowExW(0, L"EDIT", cell->GetText().c_str(), WS_CHILD | ES_AUTOHSCROLL,
                                               rc.left + 2, rc.top + 1, rc.right - rc.left - 3, rc.bottom - rc.top - 2,
                                               m_hWnd, id, TableLibraryInstance(), nullptr));
        editor->edit = editor->window.get();
        ::SendMessageW(editor->edit, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
    } else {
        // The combo box's height includes its list when dropped.
        const int listHeight = static_cast<int>(std::min(list.size(), kListRowsShown)) * m_rowHeight + 2;
        HWND combo = ::CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL,
                                       rc.left, rc.top, rc.right - rc.left, m_rowHeight + listHeight, m_hWnd, id,
                                       TableLibraryInstance(), nullptr);
        editor->window.reset(combo);
        ::SendMessageW(combo, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
        ::SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), m_rowHeight - 6);
        for (const std::wstring& item : list) ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
        ::SetWindowTextW(combo, cell->GetText().c_str());
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        if (::GetComboBoxInfo(combo, &info)) editor->edit = info.hwndItem;
    }
    if (!editor->window || !editor->edit) return;
    ::SetWindowSubclass(editor->edit, &CTableWnd::EditorProc, Editor::kSubclassId, reinterpret_cast<DWORD_PTR>(this));
    ::SendMessageW(editor->edit, EM_SETSEL, 0, -1);
    ::ShowWindow(editor->window.get(), SW_SHOW);
    m_current = at;
    m_editor = std::move(editor);
    ::SetFocus(m_editor->edit);
    RefreshHint();
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

// The editor is taken out of the table before anything else, so that the focus
// change and the report of the change below never find it open. Its window is only
// hidden here: this may run inside a notification of that very control, which
// still uses itself afterwards; it is destroyed once the posted drop arrives.
void CTableWnd::EndEdit(bool commit, const std::wstring* picked)
{
    if (!m_editor) return;
    std::unique_ptr<Editor> editor = std::move(m_editor);
    const std::wstring text = picked ? *picked : TextOf(editor->edit);
    HWND focus = ::GetFocus();
    const bool hadFocus = focus == editor->window.get() || ::IsChild(editor->window.get(), focus);
    editor->Unhook();
    if (hadFocus) ::SetFocus(m_hWnd);
    ::ShowWindow(editor->window.get(), SW_HIDE);
    const Pos at = editor->cell;
    m_retired.push_back(std::move(editor));
    ::PostMessageW(m_hWnd, ETM_DROPEDITORS, 0, 0);
    if (commit) ApplyText(at, text);
    RefreshHint();
    if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CTableWnd::DropRetiredEditors() { m_retired.clear(); }

// A pick from a cell's drop-down list commits it.
void CTableWnd::OnEditorCommand(WPARAM wParam, LPARAM lParam)
{
    if (!m_editor || HIWORD(wParam) != CBN_SELENDOK || reinterpret_cast<HWND>(lParam) != m_editor->window.get()) return;
    HWND combo = m_editor->window.get();
    const LRESULT index = ::SendMessageW(combo, CB_GETCURSEL, 0, 0);
    const LRESULT length = index < 0 ? CB_ERR : ::SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0) return;
    std::wstring item(static_cast<size_t>(length) + 1, L'\0');
    ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item.data()));
    item.resize(static_cast<size_t>(length));
    EndEdit(true, &item);
}

void CTableWnd::ApplyText(Pos at, const std::wstring& text)
{
    CETCell* cell = GetCell(at.row, at.col);
    if (!cell) return;
    std::wstring why;
    switch (cell->Accept(text, why)) {
    case CETCell::Outcome::Refused:
        m_refusal = why;
        m_refusalAt = at;
        RefreshHint();
        break;
    case CETCell::Outcome::Changed:
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        CellChanged(at.row, at.col);
        break;
    case CETCell::Outcome::Unchanged: break;
    }
}

void CTableWnd::ToggleCheck(Pos at)
{
    CETCell* cell = GetCell(at.row, at.col);
    if (!cell || !cell->IsCheck()) return;
    cell->Toggle();
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    CellChanged(at.row, at.col);
}

void CTableWnd::CreateHintTip()
{
    INITCOMMONCONTROLSEX init{sizeof(init), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&init);
    m_tip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hWnd, nullptr,
                              TableLibraryInstance(), nullptr);
    if (!m_tip) return;
    wchar_t empty[] = L"";
    TTTOOLINFOW tool = HintTool(m_hWnd, empty);
    ::SendMessageW(m_tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    ::SendMessageW(m_tip, TTM_SETMAXTIPWIDTH, 0, kMaxHintWidth);
    ::SendMessageW(m_tip, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
}

// One hint at a time: why a value was refused, else the hint of the cell under the
// mouse, else that of the cell being edited.
void CTableWnd::RefreshHint()
{
    std::wstring text;
    Pos at;
    if (!m_refusal.empty()) {
        text = m_refusal;
        at = m_refusalAt;
    } else if (m_showHint) {
        for (Pos candidate : {m_hover, m_editor ? m_editor->cell : Pos{}}) {
            const CETCell* cell = GetCell(candidate.row, candidate.col);
            if (cell && !cell->GetTiShi().empty()) {
                text = cell->GetTiShi();
                at = candidate;
                break;
            }
        }
    }
    RECT rc;
    if (text.empty() || !CellRect(at, rc)) {
        if (m_tip && !m_shownHint.empty()) ::SendMessageW(m_tip, TTM_TRACKACTIVATE, FALSE, 0);
        m_shownHint.clear();
        return;
    }
    // The hint window is made for the first hint shown: most tables never show one.
    if (!m_tip) CreateHintTip();
    if (!m_tip) return;
    const CETCell* cell = GetCell(at.row, at.col);
    const POINT offset = cell->HasTiShiPos() ? cell->GetTiShiPos() : POINT{0, m_rowHeight};
    POINT corner{rc.left + offset.x, rc.top + offset.y};
    ::ClientToScreen(m_hWnd, &corner);
    TTTOOLINFOW tool = HintTool(m_hWnd, text.data());
    ::SendMessageW(m_tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    ::SendMessageW(m_tip, TTM_TRACKPOSITION, 0, MAKELPARAM(corner.x, corner.y));
    ::SendMessageW(m_tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    m_shownHint = text;
}

LRESULT CALLBACK CTableWnd::EditorProc(HWND h, UINT msg, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR self)
{
    auto* table = reinterpret_cast<CTableWnd*>(self);
    try {
        switch (msg) {
        case WM_GETDLGCODE:  // Enter and Esc end the edit, not the dialog
            return ::DefSubclassProc(h, msg, w, l) | DLGC_WANTALLKEYS;
        case WM_KEYDOWN:
            if (w == VK_RETURN || w == VK_ESCAPE) {
                table->EndEdit(w == VK_RETURN);
                return 0;
            }
            break;
        case WM_CHAR:
            if (w == L'\r' || w == L'\n' || w == 0x1B) return 0;  // no beep for the keys handled above
            break;
        case WM_KILLFOCUS: {
            // Leaving the cell keeps what was typed, as a click on another control expects.
            const LRESULT result = ::DefSubclassProc(h, msg, w, l);
            HWND next = reinterpret_cast<HWND>(w);
            if (table->m_editor && next != table->m_editor->window.get() && !::IsChild(table->m_editor->window.get(), next))
                table->EndEdit(true);
            return result;
        }
        default: break;
        }
    } catch (...) {
        // Nothing may unwind into the system's dispatcher.
        ::OutputDebugStringW(L"ZaZivuv3O: a table editor's procedure threw\n");
        return 0;
    }
    return ::DefSubclassProc(h, msg, w, l);
}
