/*
 * Shared helpers for error messages, a readability check on a file and reading a text system
 * variable into a buffer the caller owns.
 */
#include "core/helpers.h"

#include "core/resources.h"
#include "platform/host/seam.h"

#include <cstdio>
#include <cwchar>

void tell_error(int /*code*/, const wchar_t* text)
{
    HostMessageBox(adsw_acadMainWnd(), text, ModuleString(IDS_MODULE_TITLE).c_str(), MB_OK);
}

void tell_error1(int /*code*/, const wchar_t* /*format*/, ...)
{
}

int if_file_exist(const wchar_t* path)
{
    FILE* file = _wfopen(path, L"rt");
    if (!file)
        return 0;
    std::fclose(file);
    return 1;
}

int GetVarString(const wchar_t* name, wchar_t* buffer, size_t capacity)
{
    resbuf value{};
    // Any failure of the read, or a value that is not text, returns 0 before anything is copied or
    // freed.
    if (acedGetVar(name, &value) != RTNORM || value.restype != RTSTR)
        return 0;
    const size_t length = value.resval.rstring ? std::wcslen(value.resval.rstring) : 0;
    // The terminator needs one more place: "abc" has length 3 and so needs a capacity of at least
    // 4.
    const bool fits = length < capacity;
    if (fits)
        std::wmemcpy(buffer, value.resval.rstring ? value.resval.rstring : L"", length + 1);
    // The host's string is freed whether it fit or not.
    acutDelString(value.resval.rstring);
    return fits ? RTNORM : 0;
}
