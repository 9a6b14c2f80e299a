// GDI helpers shared by the library's own drawing (owner-drawn menus, table windows).
#pragma once

#include <windows.h>

namespace zazivuv3o {

// Selects an object into a device context for as long as it lives.
class Selected {
public:
    Selected(HDC dc, HGDIOBJ object) : m_dc(dc), m_old(object ? ::SelectObject(dc, object) : nullptr) {}
    ~Selected()
    {
        if (m_old) ::SelectObject(m_dc, m_old);
    }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_old;
};

}  // namespace zazivuv3o
