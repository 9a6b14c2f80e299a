// Tip of the day: a small dialog that shows one tip of "tips.txt" at a time and
// continues, at its next showing, after the last tip it showed.
#pragma once

#include "platform/framework/wfx.h"

#include <cstdio>
#include <memory>
#include <string>

class CTipDlg : public CDialog {
public:
    // Reads the settings of section "Tip", opens the tips file and reads the first tip.
    explicit CTipDlg(CWnd* parent = nullptr);
    // Keeps the place after the tip shown last, where the next showing starts.
    ~CTipDlg() override;

    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    BOOL m_bStartup = TRUE;  // the check box: show the tips at start-up
    std::wstring m_strTip;

protected:
    void OnOK() override;  // "关闭": keeps the check box in "StartUp"; the close box and Escape do not

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    void GetNextTipString();
    void OnNextTip();
    void OnPaint();
    void ShowReadError();

    std::unique_ptr<std::FILE, FileCloser> m_file;
};

// QXTIPDAY: shows the tip dialog, modally.
void QxTipDay();
// SHOWTIPDAY: shows it only when showing at start-up is switched on.
void ShowTipDay();
