/*
 * Shows one tip line at a time from the tips file in a modal dialog. The constructor reads the
 * settings, opens the file, moves to the saved offset and reads the first tip into m_strTip.
 * OnInitDialog puts that text into the dialog, and the Next button reads on from the same open
 * m_file. The destructor saves the file's offset for the next showing, and OnOK saves the check
 * box.
 */
#include "tools/tipdlg.h"

#include "core/boundary.h"
#include "core/modulestate.h"
#include "core/resources.h"
#include "core/settings.h"
#include "platform/host/arxhost.h"
#include "platform/host/seam.h"
#include "tools/tipsfile.h"

#include <sys/stat.h>
#include <ctime>

namespace {

constexpr wchar_t kTipsFile[] = L"..\\Cfg\\tips.txt";

// The file's creation time as the C runtime writes it, without its line break.
std::wstring CreationStamp(std::FILE* file)
{
    struct _stat64 status {};
    if (_fstat64(_fileno(file), &status) != 0)
        return L"";
    // The C runtime's text ends in a line feed, which TrimTrailingSpace removes; a null result
    // gives an empty stamp.
    const wchar_t* text = _wctime64(&status.st_ctime);
    return text ? TrimTrailingSpace(text) : std::wstring();
}

}  // namespace

CTipDlg::CTipDlg(CWnd* parent) : CDialog(IDD_TIPDLG, parent)
{
    // A stored 0 means "show at start-up", the opposite of the check box value; OnOK writes it the
    // same way.
    m_bStartup = ReadIniInt(IniKey::TipStartUp) == 0;
    long position = ReadIniInt(IniKey::TipFilePos);
    // Binary: the place kept in "FilePos" is the true byte offset (see FileTipSource).
    m_file.reset(_wfopen(g_strModulePath + kTipsFile, L"rb"));
    if (!m_file) {
        m_strTip = ModuleString(IDS_TIP_NO_FILE);
        return;
    }
    // A new copy of the file starts again at its first tip.
    const std::wstring stamp = CreationStamp(m_file.get());
    // Changing the file's creation time, for example by copying in a new file, makes the stamps
    // differ. Reading then restarts at offset 0, so a saved offset is never applied to other
    // content.
    if (stamp != ReadIniString(IniKey::TipTimeStamp)) {
        position = 0;
        WriteIniString(IniKey::TipTimeStamp, stamp);
    }
    // On failure m_strTip stays empty but m_file stays open, so the destructor still saves an
    // offset.
    if (std::fseek(m_file.get(), position, SEEK_SET) != 0) {
        ShowReadError();
        return;
    }
    GetNextTipString();
}

CTipDlg::~CTipDlg()
{
    // ReadNextTip stops right after the tip's line break, so this offset is where the next
    // showing's fseek continues.
    if (m_file)
        WriteIniInt(IniKey::TipFilePos, static_cast<int>(std::ftell(m_file.get())));
}

void CTipDlg::ShowReadError()
{
    HostMessageBox(adsw_acadMainWnd(), ModuleString(IDS_TIP_READ_ERROR).c_str(), ModuleString(IDS_MODULE_TITLE).c_str(),
                   MB_OK | MB_ICONWARNING);
}

void CTipDlg::GetNextTipString()
{
    FileTipSource source(m_file.get());
    switch (ReadNextTip(source, m_strTip)) {
    case TipSearch::Found: break;
    case TipSearch::NoTip: m_strTip = ModuleString(IDS_TIP_NO_TIPS); break;
    case TipSearch::RewindFailed:
        ShowReadError();
        m_strTip = ModuleString(IDS_TIP_READ_ERROR);
        break;
    }
}

BOOL CTipDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ::CheckDlgButton(m_hWnd, IDC_TIP_STARTUP, m_bStartup ? BST_CHECKED : BST_UNCHECKED);
    ::SetDlgItemTextW(m_hWnd, IDC_TIP_TEXT, m_strTip.c_str());
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_TIP_NEXT), m_file != nullptr);
    return TRUE;
}

LRESULT CTipDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    return RunGuarded(L"CTipDlg", [&]() -> LRESULT {
        switch (msg) {
        case WM_PAINT:
            OnPaint();
            return 0;
        case WM_CTLCOLORSTATIC:
            // Only the tip text gets a white background, matching the white picture area that
            // OnPaint fills.
            if (reinterpret_cast<HWND>(lParam) == ::GetDlgItem(m_hWnd, IDC_TIP_TEXT))
                return reinterpret_cast<LRESULT>(::GetStockObject(WHITE_BRUSH));
            break;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDC_TIP_NEXT && HIWORD(wParam) == BN_CLICKED) {
                OnNextTip();
                return 0;
            }
            break;
        default: break;
        }
        return CDialog::WindowProc(msg, wParam, lParam);
    });
}

void CTipDlg::OnNextTip()
{
    if (!m_file)
        return;
    GetNextTipString();
    ::SetDlgItemTextW(m_hWnd, IDC_TIP_TEXT, m_strTip.c_str());
}

void CTipDlg::OnOK()
{
    m_bStartup = ::IsDlgButtonChecked(m_hWnd, IDC_TIP_STARTUP) == BST_CHECKED;
    // Writes 0 when the box is checked, so the constructor's "== 0" test reads it back as switched
    // on.
    EndDialog(IDOK);
    WriteIniInt(IniKey::TipStartUp, m_bStartup ? 0 : 1);
}

// The picture area: white, the bulb at its top left and the heading beside it.
void CTipDlg::OnPaint()
{
    ModuleResourceScope resources;
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    RECT area{};
    HWND picture = ::GetDlgItem(m_hWnd, IDC_TIP_PICTURE);
    ::GetWindowRect(picture, &area);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&area), 2);
    ::FillRect(dc, &area, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));

    if (HBITMAP bitmap = ::LoadBitmapW(g_hModule, MAKEINTRESOURCEW(IDB_TIP_PICTURE))) {
        BITMAP info{};
        ::GetObjectW(bitmap, sizeof(info), &info);
        if (HDC memory = ::CreateCompatibleDC(dc)) {
            HGDIOBJ old = ::SelectObject(memory, bitmap);
            ::BitBlt(dc, area.left, area.top, area.right - area.left, info.bmHeight, memory, 0, 0, SRCCOPY);
            ::SelectObject(memory, old);
            ::DeleteDC(memory);
        }
        // For example, an area whose left edge is 10, with a bitmap 32 wide and 40 high, gives a
        // heading box from x 42 to the area's right edge, 40 high, with the text centred
        // vertically.
        RECT heading{area.left + info.bmWidth, area.top, area.right, area.top + info.bmHeight};
        HGDIOBJ oldFont = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)));
        ::SetBkMode(dc, TRANSPARENT);
        const std::wstring text = ModuleString(IDS_TIP_HEADING);
        ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &heading, DT_SINGLELINE | DT_VCENTER);
        ::SelectObject(dc, oldFont);
        ::DeleteObject(bitmap);
    }
    ::EndPaint(m_hWnd, &ps);
}

namespace {

// Built either way; shown only when asked for always or switched on for start-up.
void ShowTipDlg(bool onlyAtStartup)
{
    ModuleResourceScope resources;
    CTipDlg dialog(CWnd::FromHandle(adsw_acadMainWnd()));
    // m_bStartup is only known after the constructor has read the settings, so the dialog is built
    // before this test.
    if (!onlyAtStartup || dialog.m_bStartup)
        dialog.DoModal();
}

}  // namespace

void QxTipDay()
{
    ShowTipDlg(false);
}

void ShowTipDay()
{
    ShowTipDlg(true);
}
