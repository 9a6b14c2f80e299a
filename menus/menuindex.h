// Menu records by command id and by caption, for the paths that look up once per menu
// entry (a popup's update, the icons of a drop-down) or once per message (the filter's
// every WM_COMMAND): built once over a list, each look-up then takes constant time.
// An index answers for the list as it was built: build it again after the ids are
// written anew, and drop it before the records are deleted.
#pragma once

#include "menus/menuitem.h"

#include <string>
#include <unordered_map>

// The first record carrying each command id. Id 0 is no entry's (records never built,
// or built after the ids ran out) and is never found.
class MenuIdIndex {
public:
    MenuIdIndex() = default;
    explicit MenuIdIndex(const CMyMenuItemList& list);

    CMyMenuItem* Find(UINT id) const;

private:
    std::unordered_map<UINT, CMyMenuItem*> m_byId;
};

// The first record of each caption, letters in any case: a caption is found exactly when
// CompareStringOrdinal, ignoring case, holds it equal to the record's.
class MenuCaptionIndex {
public:
    MenuCaptionIndex() = default;
    explicit MenuCaptionIndex(const CMyMenuItemList& list);

    const CMyMenuItem* Find(const std::wstring& caption) const;

private:
    std::unordered_map<std::wstring, const CMyMenuItem*> m_byCaption;
};
