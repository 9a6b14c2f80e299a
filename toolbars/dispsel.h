// The toolbar selection dialog "工具条状态设置" (command QXSETBAR): a check mark per
// toolbar that shows or hides it at once, and "全选" for all of them together.
#pragma once

#include "platform/framework/wfx.h"
#include "platform/maker/ZaZivuv3O.h"
#include "toolbars/catalogue.h"

class CTabDispSel : public CEasyTableWnd {
public:
    BOOL FillTable() override;
    // Any change: the values become the show flags, which are applied.
    void AfterDataChange(int row, int col) override;

    int m_values[kBarCount] = {};       // the check cells' variables, by toolbar number
    int m_savedValues[kBarCount] = {};  // what the window starts from when it is created
};

class CDlgDispSel : public CDialog {
public:
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // Moves the select-all value into its check box.
    void PutSelectAll();

    CTabDispSel m_table;
    int m_selectAll = 0;

private:
    void OnSelectAll();
};

// QXSETBAR: builds every toolbar and opens the dialog.
void QxSetBar();
// After a preset or QXSETBAR8: the check marks follow the show flags (the dialog's
// saved values stay). Does nothing to a window that does not exist yet.
void RefreshDispSelValues();
// Unload: the dialog goes with the module.
void DestroyDispSel();
