// PxnControl.dll: the icon push button.
#pragma once

#include "platform/framework/wfx.h"

#ifdef PXNCONTROL_BUILD
#define PXNCONTROL_API __declspec(dllexport)
#else
#define PXNCONTROL_API __declspec(dllimport)
#endif

namespace COMMCONTROL {

// A push button that shows an icon (or, without one, its own caption), lights up while
// the mouse is over it and can look pressed while checked. It takes over an existing
// button control (usually one of a dialog template) and draws it itself; clicks still
// reach the parent as the button's usual command notification.
class PXNCONTROL_API CButtonST : public CWnd {
public:
    // Colour indexes of SetColor, GetColor and OffsetColor.
    enum : BYTE {
        BTNST_COLOR_BK_IN = 0,   // background, mouse over the button
        BTNST_COLOR_FG_IN,       // text, mouse over the button
        BTNST_COLOR_BK_OUT,      // background, mouse elsewhere
        BTNST_COLOR_FG_OUT,      // text, mouse elsewhere
        BTNST_MAX_COLORS
    };
    // Results of the colour and cursor operations.
    enum : DWORD { BTNST_OK = 0, BTNST_INVALIDINDEX = 1, BTNST_FAILEDMASK = 2, BTNST_INVALIDRESOURCE = 3 };

    CButtonST();
    ~CButtonST() override;

    // Takes over the button control `id` of `parent`; FALSE when there is none.
    BOOL SubclassDlgItem(UINT id, CWnd* parent);

    // Icons from the resource chain (the caller pushes its resource handle first), loaded
    // once per picture and shared with the other buttons that show it; freed with the last.
    // idOut 0: the same icon in both states.
    DWORD SetIcon(int idIconIn, int idIconOut = 0);
    // Icons the caller keeps owning. iconOut null: the same icon in both states.
    DWORD SetIcon(HICON iconIn, HICON iconOut = nullptr);
    void SetTooltipText(const wchar_t* text, BOOL activate = TRUE);
    // Shifts each channel of colour `index` by `offset` (clamped to 0..255).
    DWORD OffsetColor(BYTE index, short offset, BOOL repaint = TRUE);
    DWORD SetColor(BYTE index, COLORREF color, BOOL repaint = TRUE);
    DWORD GetColor(BYTE index, COLORREF* color) const;
    // The cursor shown over the button, from the resource chain; 0 restores the default.
    DWORD SetBtnCursor(int idCursor, BOOL repaint = TRUE);
    // Flat: the border shows only while the mouse is over the button or it is pressed.
    void SetFlat(BOOL state = TRUE, BOOL repaint = TRUE);
    void SetCheck(int check, BOOL repaint = TRUE);
    int GetCheck() const { return m_nCheck; }
    bool IsHot() const { return m_bHot; }

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint(HDC dc);
    void Repaint(BOOL repaint);
    void FreeIcons();
    void DestroyTooltip();
    void RelayToTooltip(UINT msg, WPARAM wParam, LPARAM lParam);

    HICON m_hIconIn = nullptr;
    HICON m_hIconOut = nullptr;
    bool m_bOwnIcons = false;
    HCURSOR m_hCursor = nullptr;
    HWND m_hTooltip = nullptr;        // shared with the other buttons of the top-level window
    HWND m_hTooltipParent = nullptr;  // the window the tool was added under (the parent then)
    HWND m_hTooltipOwner = nullptr;   // the top-level window it is shared under
    COLORREF m_colors[BTNST_MAX_COLORS];
    bool m_bFlat = true;
    bool m_bHot = false;
    int m_nCheck = 0;
};

}  // namespace COMMCONTROL
