#include "menus/menuitem.h"

#include "core/helpers.h"

#include <cstdio>
#include <vector>

namespace {

// Command ids of built entries: one sequence for the module's lifetime, so an id
// never names two entries while the module is loaded.
UINT g_nMenuCmdId = 2304;

struct FileCloser {
    void operator()(FILE* f) const { fclose(f); }
};

std::unique_ptr<CMenu> NewPopup()
{
    auto popup = std::make_unique<CMenu>();
    if (!popup->CreatePopupMenu())
        return nullptr;
    return popup;
}

// Hangs a new popup captioned `text` under `parent`; the parent's tree owns it from then on.
HMENU AppendPopup(CMenu& parent, const std::wstring& text)
{
    std::unique_ptr<CMenu> popup = NewPopup();
    if (!popup || !parent.AppendMenu(MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup->m_hMenu), text.c_str()))
        return nullptr;
    return popup->Detach();
}

void AppendCommand(CMenu& popup, CMyMenuItem& item)
{
    item.id = ++g_nMenuCmdId;
    popup.AppendMenu(MF_STRING | MF_ENABLED, item.id, item.text.c_str());
    popup.SetMenuContextHelpId(item.id);
}

void ReportUnbalanced(const std::wstring& group)
{
    tell_error1(201, L"菜单组：[%s] 中子菜单开始与结束标志不匹配 !", group.c_str());
}

void ReportTooDeep(const std::wstring& group)
{
    tell_error1(202, L"菜单组：[%s] 中子菜单嵌套超过 %d 层 !", group.c_str(), static_cast<int>(kMaxSubmenuDepth));
}

}  // namespace

CMyMenuItemList::~CMyMenuItemList()
{
    DeleteAll();
}

void CMyMenuItemList::Append(std::unique_ptr<CMyMenuItem> item)
{
    Add(item.get());
    item.release();
}

void CMyMenuItemList::DeleteAll()
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        std::unique_ptr<CMyMenuItem> owned(GetAt(i));
    RemoveAll();
}

CMyMenuItem* CMyMenuItemList::FindById(UINT id) const
{
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        if (GetAt(i)->id == id)
            return GetAt(i);
    }
    return nullptr;
}

CMyMenuItem* CMyMenuItemList::FindByText(const std::wstring& text) const
{
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        if (GetAt(i)->text == text)
            return GetAt(i);
    }
    return nullptr;
}

int ReadMenuFile(const std::wstring& path, CMyMenuItemList& list, int lineChars)
{
    std::unique_ptr<FILE, FileCloser> file(_wfopen(path.c_str(), L"rt"));
    if (!file)
        return 0;
    std::vector<wchar_t> buffer(static_cast<size_t>(lineChars) + 1);
    while (fgetws(buffer.data(), lineChars + 1, file.get())) {
        const std::wstring line(buffer.data());
        if (!MenuLineCounts(line))
            continue;
        const MenuLine parsed = ParseMenuLine(line);
        auto item = std::make_unique<CMyMenuItem>();
        item->kind = parsed.kind;
        item->disabled = parsed.disabled;
        item->name = parsed.name;
        item->text = parsed.text;
        item->command = parsed.command;
        list.Append(std::move(item));
    }
    return 1;
}

std::unique_ptr<CMenu> BuildMenu(CMyMenuItemList& list)
{
    auto top = std::make_unique<CMenu>();
    if (!top->CreateMenu())
        return nullptr;

    // Wrappers over handles owned by the tree; they never destroy what they hold.
    CMenu* current = nullptr;
    std::vector<CMenu*> parents;
    std::vector<std::unique_ptr<CMenu>> wrappers;
    auto wrap = [&wrappers](HMENU handle) -> CMenu* {
        if (!handle)
            return nullptr;
        wrappers.push_back(std::make_unique<CMenu>());
        wrappers.back()->Attach(handle);
        return wrappers.back().get();
    };
    std::wstring group;
    bool inGroup = false;
    // Submenus opened beyond the depth bound: not built, only counted so their
    // closing markers are matched; what they hold is left out.
    size_t skipped = 0;
    bool reportedTooDeep = false;

    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        CMyMenuItem& item = *list.GetAt(i);
        if (item.kind == kMenuGroup) {
            if (!parents.empty() || skipped > 0)
                ReportUnbalanced(group);
            current = wrap(AppendPopup(*top, item.text));
            parents.clear();
            skipped = 0;
            group = item.text;
            inGroup = true;
            continue;
        }
        if (!inGroup || !current)
            continue;
        if (skipped > 0) {
            if (item.kind == kMenuSubmenuStart)
                ++skipped;
            else if (item.kind == kMenuSubmenuLast || item.kind == kMenuSubmenuEnd)
                --skipped;
            continue;
        }
        switch (item.kind) {
        case kMenuSubmenuStart:
            if (parents.size() >= kMaxSubmenuDepth) {
                if (!reportedTooDeep)
                    ReportTooDeep(group);
                reportedTooDeep = true;
                skipped = 1;
            } else if (CMenu* popup = wrap(AppendPopup(*current, item.text))) {
                parents.push_back(current);
                current = popup;
            }
            break;
        case kMenuSubmenuLast:
            if (!parents.empty()) {
                AppendCommand(*current, item);
                current = parents.back();
                parents.pop_back();
            }
            break;
        case kMenuSubmenuEnd:
            if (!parents.empty()) {
                current = parents.back();
                parents.pop_back();
            }
            break;
        case kMenuSeparator:
            current->AppendMenu(MF_SEPARATOR);
            break;
        default:
            AppendCommand(*current, item);
            break;
        }
    }
    if (!parents.empty() || skipped > 0)
        ReportUnbalanced(group);

    for (auto& wrapper : wrappers)
        wrapper->Detach();
    return top;
}
