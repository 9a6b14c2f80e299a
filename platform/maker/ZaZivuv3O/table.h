// What the table window's files share; not part of the library's interface.
#pragma once

#include "platform/maker/ZaZivuv3O.h"

#include <commctrl.h>

#include <cmath>
#include <cwchar>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

// A cell's tie to its variable: the text shown, and the writing of a typed text.
struct CETCell::Binding {
    enum class Kind { Label, Number, String, Check };
    enum class Result { Unchanged, Changed, Refused };

    virtual ~Binding() = default;
    virtual std::wstring Text() const = 0;
    virtual Kind GetKind() const = 0;
    // The values a number cell's variable can hold; typed values beyond them are
    // refused as values beyond the cell's limits are, never narrowed to infinity.
    virtual std::pair<double, double> Range() const
    {
        return {std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max()};
    }
    // Writes the variable from a text the caller already checked against the cell's
    // limits and Range(); `why` says why when it cannot be represented.
    virtual Result Store(const std::wstring& typed, std::wstring& why) = 0;
    virtual void Toggle() {}

    static std::unique_ptr<Binding> Label(const wchar_t* text);
    static std::unique_ptr<Binding> String(CString* value);
    static std::unique_ptr<Binding> Check(int* value, const wchar_t* off, const wchar_t* on);
    template <class T>
    static std::unique_ptr<Binding> Number(T* value, const wchar_t* format);

    // A whole number text, blanks around it allowed; nothing for anything else.
    static std::optional<double> ParseNumber(const std::wstring& typed);
};

template <class T>
class NumberBinding : public CETCell::Binding {
public:
    NumberBinding(T* value, const wchar_t* format) : m_value(value), m_format(format ? format : L"") {}

    std::wstring Text() const override
    {
        wchar_t text[128] = {};
        std::swprintf(text, 128, m_format.empty() ? DefaultFormat() : m_format.c_str(), *m_value);
        return text;
    }
    Kind GetKind() const override { return Kind::Number; }
    std::pair<double, double> Range() const override
    {
        return {static_cast<double>(std::numeric_limits<T>::lowest()), static_cast<double>(std::numeric_limits<T>::max())};
    }
    Result Store(const std::wstring& typed, std::wstring& why) override
    {
        const double v = ParseNumber(typed).value_or(0.0);
        if (kIntegral && v != std::floor(v)) {
            why = L"请输入整数";
            return Result::Refused;
        }
        const T next = static_cast<T>(v);
        if (next == *m_value) return Result::Unchanged;
        *m_value = next;
        return Result::Changed;
    }

private:
    static const wchar_t* DefaultFormat()
    {
        if constexpr (std::is_same_v<T, long>) return L"%ld";
        if constexpr (std::is_unsigned_v<T>) return L"%u";
        if constexpr (kIntegral) return L"%d";
        return L"%g";
    }

    static constexpr bool kIntegral = std::is_integral_v<T>;
    // Range() is exact in double only for integers of at most 53 bits.
    static_assert(!kIntegral || std::numeric_limits<T>::digits <= std::numeric_limits<double>::digits);
    T* m_value;
    std::wstring m_format;
};

template <class T>
std::unique_ptr<CETCell::Binding> CETCell::Binding::Number(T* value, const wchar_t* format)
{
    return value ? std::make_unique<NumberBinding<T>>(value, format) : nullptr;
}

// An owned child or pop-up window, destroyed with its owner object.
struct WindowDestroyer {
    void operator()(HWND h) const { ::DestroyWindow(h); }
};
using UniqueWindow = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDestroyer>;

// The module instance of ZaZivuv3O.dll: owner of the table's window class.
HINSTANCE TableLibraryInstance();

// The in-place editor of one cell: an edit control, or a combo box for a cell with a
// list. Its keys reach the table through a subclass of the edit, removed before the
// window goes.
struct CTableWnd::Editor {
    static constexpr UINT_PTR kSubclassId = 1;
    UniqueWindow window;
    HWND edit = nullptr;  // the window itself, or the combo box's own edit
    Pos cell;

    ~Editor() { Unhook(); }
    void Unhook()
    {
        if (edit) ::RemoveWindowSubclass(edit, &CTableWnd::EditorProc, kSubclassId);
        edit = nullptr;
    }
};
