// Menu records read from the toolbox's menu definition files, the lists that
// own them, the file reader and the builder that turns a list into menus.
#pragma once

#include "menus/menuline.h"
#include "platform/framework/wfx.h"

#include <memory>
#include <string>

// One line of a menu file. Ids are 0 until the builder gives the record an entry.
class CMyMenuItem : public CObject {
public:
    CMyMenuItem() = default;
    ~CMyMenuItem() override = default;

    UINT kind = kMenuGroup;  // MenuLineKind
    UINT id = 0;
    int disabled = 0;
    CString name;     // identifier for toolbar buttons; icon name in the menu-bar file
    CString text;     // caption
    CString command;  // sent to the command line when the entry is chosen
};

// The records of one file, in file order. The list owns its records.
class CMyMenuItemList : public CTypedPtrArray<CObArray, CMyMenuItem*> {
public:
    CMyMenuItemList() = default;
    ~CMyMenuItemList() override;
    CMyMenuItemList(const CMyMenuItemList&) = delete;
    CMyMenuItemList& operator=(const CMyMenuItemList&) = delete;

    void Append(std::unique_ptr<CMyMenuItem> item);
    // Deletes every record and empties the list.
    void DeleteAll();

    // The first record with that caption, or null. Look-ups per entry go through an index
    // (menus/menuindex.h).
    CMyMenuItem* FindByText(const std::wstring& text) const;
};

// Line limits of the two menu files the module reads.
inline constexpr int kMainMenuLineChars = 489;   // "QxJGMainmnu0.mnu"
inline constexpr int kMenuBarLineChars = 289;    // "QxJGHT.mnu"

// Appends one record per counted line of the file. 1, or 0 when the file cannot
// be opened (the list is then unchanged). Lines longer than `lineChars` are cut
// and their remainder read as a line of its own.
int ReadMenuFile(const std::wstring& path, CMyMenuItemList& list, int lineChars);

// Submenus nest at most this deep below a group; Windows destroys a menu tree
// recursively, so a file nesting thousands of levels would overflow the stack.
// Real menus nest a handful of levels.
inline constexpr size_t kMaxSubmenuDepth = 64;

// Command ids are 16 bits wide where they arrive (the low word of WM_COMMAND's wParam), so
// the module-wide sequence (2305 on) stops here for good.
inline constexpr UINT kLastMenuCmdId = 0xFFFF;

// A new menu-bar menu with one popup per group of the list, owned by the caller
// (destroying it destroys the tree); writes the ids of the records it turns into
// command entries. Null when no menu can be created. Submenus deeper than
// kMaxSubmenuDepth are left out with what they hold, reported once per build.
// Once the ids are used up, command records get id 0 and a grey entry, reported
// once per build.
std::unique_ptr<CMenu> BuildMenu(CMyMenuItemList& list);
