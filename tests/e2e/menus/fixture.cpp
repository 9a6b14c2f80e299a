/*
 * Returns the host's menu-bar captions from the first one starting with "QX" or "qx" to the end of
 * the bar.
 */
#include "fixture.h"

namespace menus_e2e {

std::vector<std::wstring> ModuleMenus()
{
    std::vector<std::wstring> result;
    bool found = false;
    for (const std::wstring& caption : hostctl::MenuBar()) {
        found = found || caption.rfind(L"QX", 0) == 0 || caption.rfind(L"qx", 0) == 0;
        if (found)
            result.push_back(caption);
    }
    return result;
}

}  // namespace menus_e2e
