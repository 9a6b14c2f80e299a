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

void ReportUnbalanced(const std::wstring& group)
{
    tell_error1(201, L"菜单组：[%s] 中子菜单开始与结束标志不匹配 !", group.c_str());
}

void ReportTooDeep(const std::wstring& group)
{
    tell_error1(202, L"菜单组：[%s] 中子菜单嵌套超过 %d 层 !", group.c_str(), static_cast<int>(kMaxSubmenuDepth));
}

void ReportOutOfIds(const std::wstring& group)
{
    tell_error1(203, L"菜单组：[%s] 中菜单命令号超过 %u，其后的菜单项不可用 !", group.c_str(),
                static_cast<unsigned>(kLastMenuCmdId));
}

// One build: the tree under construction and where the next record goes.
class Builder {
public:
    // Null when the top menu cannot be created.
    std::unique_ptr<CMenu> Build(CMyMenuItemList& list);

private:
    void Add(CMyMenuItem& item);
    void StartGroup(const CMyMenuItem& item);
    void OpenSubmenu(const CMyMenuItem& item);
    void CloseSubmenu();
    void AppendCommand(CMyMenuItem& item);
    CMenu* Wrap(HMENU handle);

    std::unique_ptr<CMenu> m_top;
    CMenu* m_current = nullptr;  // the popup that receives items; none before the first group
    std::vector<CMenu*> m_parents;
    // Wrappers over handles owned by the tree; detached at the end, so they destroy nothing.
    std::vector<std::unique_ptr<CMenu>> m_wrappers;
    std::wstring m_group;
    // Submenus opened beyond the depth bound: not built, only counted so their
    // closing markers are matched; what they hold is left out.
    size_t m_skipped = 0;
    bool m_reportedTooDeep = false;
    bool m_reportedOutOfIds = false;
};

std::unique_ptr<CMenu> Builder::Build(CMyMenuItemList& list)
{
    m_top = std::make_unique<CMenu>();
    if (!m_top->CreateMenu())
        return nullptr;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        Add(*list.GetAt(i));
    if (!m_parents.empty() || m_skipped > 0)
        ReportUnbalanced(m_group);
    for (auto& wrapper : m_wrappers)
        wrapper->Detach();
    return std::move(m_top);
}

void Builder::Add(CMyMenuItem& item)
{
    if (item.kind == kMenuGroup) {
        StartGroup(item);
        return;
    }
    if (!m_current)
        return;  // before the first group, or its popup could not be made
    if (m_skipped > 0) {
        if (item.kind == kMenuSubmenuStart)
            ++m_skipped;
        else if (item.kind == kMenuSubmenuLast || item.kind == kMenuSubmenuEnd)
            --m_skipped;
        return;
    }
    switch (item.kind) {
    case kMenuSubmenuStart:
        OpenSubmenu(item);
        break;
    case kMenuSubmenuLast:
        if (!m_parents.empty()) {
            AppendCommand(item);
            CloseSubmenu();
        }
        break;
    case kMenuSubmenuEnd:
        if (!m_parents.empty())
            CloseSubmenu();
        break;
    case kMenuSeparator:
        m_current->AppendMenu(MF_SEPARATOR);
        break;
    default:
        AppendCommand(item);
        break;
    }
}

void Builder::StartGroup(const CMyMenuItem& item)
{
    if (!m_parents.empty() || m_skipped > 0)
        ReportUnbalanced(m_group);
    m_current = Wrap(AppendPopup(*m_top, item.text.GetString()));
    m_parents.clear();
    m_skipped = 0;
    m_group = item.text;
}

void Builder::OpenSubmenu(const CMyMenuItem& item)
{
    if (m_parents.size() >= kMaxSubmenuDepth) {
        if (!m_reportedTooDeep)
            ReportTooDeep(m_group);
        m_reportedTooDeep = true;
        m_skipped = 1;
    } else if (CMenu* popup = Wrap(AppendPopup(*m_current, item.text.GetString()))) {
        m_parents.push_back(m_current);
        m_current = popup;
    }
}

void Builder::CloseSubmenu()
{
    m_current = m_parents.back();
    m_parents.pop_back();
}

// A command entry with the next id; once the ids are used up, a grey entry without one
// (id 0), so the menu keeps its shape and shows what cannot run.
void Builder::AppendCommand(CMyMenuItem& item)
{
    if (g_nMenuCmdId >= kLastMenuCmdId) {
        item.id = 0;
        m_current->AppendMenu(MF_STRING | MF_GRAYED, 0, item.text);
        if (!m_reportedOutOfIds)
            ReportOutOfIds(m_group);
        m_reportedOutOfIds = true;
        return;
    }
    item.id = ++g_nMenuCmdId;
    m_current->AppendMenu(MF_STRING | MF_ENABLED, item.id, item.text);
    m_current->SetMenuContextHelpId(item.id);
}

CMenu* Builder::Wrap(HMENU handle)
{
    if (!handle)
        return nullptr;
    m_wrappers.push_back(std::make_unique<CMenu>());
    m_wrappers.back()->Attach(handle);
    return m_wrappers.back().get();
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

CMyMenuItem* CMyMenuItemList::FindByText(const std::wstring& text) const
{
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        if (GetAt(i)->text == text.c_str())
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
        item->name = parsed.name.c_str();
        item->text = parsed.text.c_str();
        item->command = parsed.command.c_str();
        list.Append(std::move(item));
    }
    return 1;
}

std::unique_ptr<CMenu> BuildMenu(CMyMenuItemList& list)
{
    return Builder().Build(list);
}
