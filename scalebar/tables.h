// The scale bar's two tables, both bound to the bar's scale record: the scale cell 1:N
// and the input table of the current mode. Each reports a change to the bar with
// kMsgTableChanged (wParam 1 from the scale table, 2 from the input table).
#pragma once

#include "platform/maker/ZaZivuv3O.h"
#include "scalebar/bilidata.h"

// Sent to the scale bar when a table changed a value, and by the bar itself (wParam 0)
// when the input table must be filled again; answered with 0.
inline constexpr UINT kMsgTableChanged = 0x1610;
inline constexpr WPARAM kFromBar = 0;
inline constexpr WPARAM kFromScaleTable = 1;
inline constexpr WPARAM kFromInputTable = 2;

class CTabBiLi : public CEasyTableWnd {
public:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL FillTable() override;
    // The user set a new scale: the drawing module "Plotkit.arx", when loaded, draws at it.
    void AfterDataChange(int row, int col) override;

    CBiLiData* m_pData = nullptr;
};

class CTabDxDy : public CEasyTableWnd {
public:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL FillTable() override;

    CBiLiData* m_pData = nullptr;
};
