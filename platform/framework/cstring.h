// The framework's wide string: the part of its interface that the host and the modules
// use. Header-only, so a module and the framework share it without a link dependency.
// Positions and lengths are in characters; out-of-range arguments are clamped, as the
// framework's own string does, rather than thrown.
#pragma once

#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <string>
#include <utility>

class CString {
public:
    CString() = default;
    CString(LPCTSTR text) : m_text(text ? text : L"") {}
    CString(LPCTSTR text, int length) : m_text(text ? text : L"", text && length > 0 ? length : 0) {}
    explicit CString(wchar_t ch, int repeat = 1) : m_text(repeat > 0 ? repeat : 0, ch) {}

    operator LPCTSTR() const { return m_text.c_str(); }
    LPCTSTR GetString() const { return m_text.c_str(); }
    int GetLength() const { return static_cast<int>(m_text.size()); }
    BOOL IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    wchar_t GetAt(int i) const { return m_text.at(static_cast<size_t>(i)); }
    wchar_t operator[](int i) const { return GetAt(i); }

    // printf-style, with the wide conventions: %s takes a wide string.
    void Format(LPCTSTR format, ...)
    {
        va_list args;
        va_start(args, format);
        FormatV(format, args);
        va_end(args);
    }
    void FormatV(LPCTSTR format, va_list args)
    {
        va_list counting;
        va_copy(counting, args);
        const int length = _vscwprintf(format, counting);
        va_end(counting);
        if (length < 0) {
            m_text.clear();
            return;
        }
        std::wstring text(static_cast<size_t>(length) + 1, L'\0');
        _vsnwprintf(text.data(), text.size(), format, args);
        text.resize(static_cast<size_t>(length));
        m_text = std::move(text);
    }

    CString Left(int count) const { return Sub(0, count); }
    CString Mid(int first) const { return Mid(first, GetLength()); }
    CString Mid(int first, int count) const
    {
        first = Clamp(first);
        return Sub(first, count);
    }
    CString Right(int count) const
    {
        count = Clamp(count);
        return Sub(GetLength() - count, count);
    }

    // The position of the first match at or after `start`, or -1.
    int Find(wchar_t ch, int start = 0) const { return Position(m_text.find(ch, Start(start))); }
    int Find(LPCTSTR sub, int start = 0) const
    {
        if (!sub || start > GetLength()) return -1;
        return Position(m_text.find(sub, Start(start)));
    }
    int ReverseFind(wchar_t ch) const { return Position(m_text.rfind(ch)); }

    int Compare(LPCTSTR other) const { return std::wcscmp(m_text.c_str(), other ? other : L""); }
    int CompareNoCase(LPCTSTR other) const { return ::lstrcmpiW(m_text.c_str(), other ? other : L""); }

    CString& MakeUpper()
    {
        ::CharUpperBuffW(m_text.data(), static_cast<DWORD>(m_text.size()));
        return *this;
    }
    CString& MakeLower()
    {
        ::CharLowerBuffW(m_text.data(), static_cast<DWORD>(m_text.size()));
        return *this;
    }

    // A buffer of at least `minLength` characters (and a terminator) to write into;
    // ReleaseBuffer then takes its text up to the terminator, or `newLength` characters.
    LPTSTR GetBuffer(int minLength)
    {
        if (minLength > GetLength()) m_text.resize(static_cast<size_t>(minLength));
        return m_text.data();
    }
    LPTSTR GetBuffer() { return m_text.data(); }
    void ReleaseBuffer(int newLength = -1)
    {
        if (newLength < 0) newLength = static_cast<int>(std::wcslen(m_text.c_str()));
        m_text.resize(static_cast<size_t>(Clamp(newLength)));
    }

    CString& operator=(LPCTSTR text)
    {
        m_text = text ? text : L"";
        return *this;
    }
    CString& operator+=(const CString& more)
    {
        m_text += more.m_text;
        return *this;
    }
    CString& operator+=(LPCTSTR more)
    {
        if (more) m_text += more;
        return *this;
    }
    CString& operator+=(wchar_t ch)
    {
        m_text += ch;
        return *this;
    }

    friend CString operator+(const CString& a, const CString& b) { return CString(a) += b; }
    friend CString operator+(const CString& a, LPCTSTR b) { return CString(a) += b; }
    friend CString operator+(LPCTSTR a, const CString& b) { return CString(a) += b; }
    friend CString operator+(const CString& a, wchar_t b) { return CString(a) += b; }

    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
    friend bool operator==(const CString& a, LPCTSTR b) { return a.Compare(b) == 0; }
    friend bool operator<(const CString& a, const CString& b) { return a.m_text < b.m_text; }

private:
    int Clamp(int i) const { return i < 0 ? 0 : (i > GetLength() ? GetLength() : i); }
    size_t Start(int start) const { return static_cast<size_t>(start < 0 ? 0 : start); }
    static int Position(size_t found) { return found == std::wstring::npos ? -1 : static_cast<int>(found); }
    CString Sub(int first, int count) const
    {
        count = count < 0 ? 0 : count;
        const int end = Clamp(first + (count > GetLength() ? GetLength() : count));
        return CString(m_text.c_str() + first, end - first);
    }

    std::wstring m_text;
};
