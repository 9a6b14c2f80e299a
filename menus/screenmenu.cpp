#include "menus/screenmenu.h"

#include "core/lispquote.h"
#include "platform/host/arxhost.h"
#include "platform/host/menutool.h"
#include "platform/maker/DeZurOvev.h"
#include "platform/maker/ZaZivuv3O.h"

namespace {

constexpr int kToolboxMenuKind = 3;

// 1 while the companion was last asked to show the menu.
int g_bScreenMenuShown = 0;

void Report(const wchar_t* text)
{
    DeZurOvev::MessageInfo(text, DeZurOvev::kIconWarning, MB_OK);
}

template <class Fn>
Fn FindMenuToolFunction(const wchar_t* symbol)
{
    return reinterpret_cast<Fn>(acrxGetServiceSymbolAddr(kMenuToolService, symbol));
}

// False when the companion lacks the function; it has then been reported.
bool ShowScreenMenu()
{
    const auto show = FindMenuToolFunction<ShowMenuToolFn>(kShowMenuToolSymbol);
    if (!show) {
        Report(L"\n检查工具栏菜单模块（QxAcadMenuTool.ARX）未找到显示菜单接口：I_QxAcadShowMenuTool！");
        return false;
    }
    // The paths stay plain text up to the call: the framework's strings go to the companion.
    const std::wstring menuFile = DoubleBackslashes((G_strExePath + L"QxJGScr0.mnu").GetString());
    const std::wstring iconLibrary = DoubleBackslashes((G_strExePath + L"Pictlib.DLL").GetString());
    show(kToolboxMenuKind, CString(menuFile.c_str()), CString(iconLibrary.c_str()));
    return true;
}

bool HideScreenMenu()
{
    const auto hide = FindMenuToolFunction<HideMenuToolFn>(kHideMenuToolSymbol);
    if (!hide) {
        Report(L"\n检查工具栏菜单模块（QxAcadMenuTool.ARX）未找到显示菜单接口：I_QxAcadHideMenuTool！");
        return false;
    }
    hide(kToolboxMenuKind, CString());
    return true;
}

}  // namespace

void XdPmcd()
{
    if (!acrxServiceIsRegistered(kMenuToolService)) {
        Report(L"\n检查工具栏菜单模块（QxAcadMenuTool.ARX）是否加载？");
        return;
    }
    // A failed look-up leaves the flag, so the next run asks for the same again.
    if (g_bScreenMenuShown ? HideScreenMenu() : ShowScreenMenu())
        g_bScreenMenuShown = !g_bScreenMenuShown;
}
