// CETCell: what a cell shows of its variable, and how a typed text becomes a value.
#include "platform/maker/ZaZivuv3O/table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <limits>

namespace {

std::wstring Trim(const std::wstring& s)
{
    const size_t a = s.find_first_not_of(L" \t");
    if (a == std::wstring::npos) return {};
    // Only spaces and tabs are trimmed, and an all-blank text gives an empty string.
    return s.substr(a, s.find_last_not_of(L" \t") - a + 1);
}

// A limit as people write it: 100000, not 1e+05; -360, not -360.000000.
std::wstring LimitText(double v)
{
    wchar_t text[64];
    // Whole values below 1e15 in size print with no decimals. Fractional or larger values use %g,
    // so 0.25 prints as "0.25".
    if (std::fabs(v) < 1e15 && v == std::floor(v))
        std::swprintf(text, 64, L"%.0f", v);
    else
        std::swprintf(text, 64, L"%g", v);
    return text;
}

class LabelBinding : public CETCell::Binding {
public:
    explicit LabelBinding(std::wstring text) : m_text(std::move(text)) {}
    std::wstring Text() const override { return m_text; }
    Kind GetKind() const override { return Kind::Label; }
    // A label never takes typed text.
    Result Store(const std::wstring&, std::wstring&) override { return Result::Unchanged; }

private:
    std::wstring m_text;
};

class StringBinding : public CETCell::Binding {
public:
    explicit StringBinding(CString* value) : m_value(value) {}
    std::wstring Text() const override { return m_value->GetString(); }
    Kind GetKind() const override { return Kind::String; }
    Result Store(const std::wstring& typed, std::wstring&) override
    {
        // Equal text returns Unchanged without writing anything.
        if (m_value->GetString() == typed) return Result::Unchanged;
        *m_value = typed.c_str();
        return Result::Changed;
    }

private:
    CString* m_value;
};

class CheckBinding : public CETCell::Binding {
public:
    CheckBinding(int* value, std::wstring off, std::wstring on) : m_value(value), m_off(std::move(off)), m_on(std::move(on)) {}
    std::wstring Text() const override { return *m_value ? m_on : m_off; }
    Kind GetKind() const override { return Kind::Check; }
    // A check cell ignores typed text and changes only through Toggle.
    Result Store(const std::wstring&, std::wstring&) override { return Result::Unchanged; }
    void Toggle() override { *m_value = *m_value ? 0 : 1; }

private:
    int* m_value;
    std::wstring m_off, m_on;
};

}  // namespace

std::unique_ptr<CETCell::Binding> CETCell::Binding::Label(const wchar_t* text)
{
    return std::make_unique<LabelBinding>(text ? text : L"");
}

std::unique_ptr<CETCell::Binding> CETCell::Binding::String(CString* value)
{
    // A null variable gives a null binding, which Add then refuses.
    return value ? std::make_unique<StringBinding>(value) : nullptr;
}

std::unique_ptr<CETCell::Binding> CETCell::Binding::Check(int* value, const wchar_t* off, const wchar_t* on)
{
    return value ? std::make_unique<CheckBinding>(value, off ? off : L"", on ? on : L"") : nullptr;
}

std::optional<double> CETCell::Binding::ParseNumber(const std::wstring& typed)
{
    const std::wstring text = Trim(typed);
    if (text.empty()) return std::nullopt;
    wchar_t* end = nullptr;
    const double v = std::wcstod(text.c_str(), &end);
    // The whole trimmed text must be a number: " 12 " gives 12, while "12abc" is refused. "inf"
    // and "nan" parse but fail the finiteness test.
    if (*end || !std::isfinite(v)) return std::nullopt;
    return v;
}

CETCell::CETCell(int row, int col, std::unique_ptr<Binding> binding) : m_row(row), m_col(col), m_binding(std::move(binding)) {}

CETCell::~CETCell() = default;

// Accept narrows the binding's own range with these limits, so they can never widen it.
void CETCell::SetLimit(double low, double high)
{
    m_limited = true;
    m_low = low;
    m_high = high;
}

void CETCell::SetSelectList(const wchar_t* list)
{
    m_list.clear();
    if (!list || !*list) return;
    const std::wstring all = list;
    for (size_t start = 0;;) {
        const size_t comma = all.find(L',', start);
        // Every piece is trimmed, and empty pieces are kept: "a,,b" gives "a", "", "b", and "a,"
        // gives "a", "".
        m_list.push_back(Trim(all.substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start)));
        if (comma == std::wstring::npos) break;
        start = comma + 1;
    }
}

void CETCell::SetTiShi(const wchar_t* hint) { m_hint = hint ? hint : L""; }

void CETCell::SetTiShiPos(int dx, int dy)
{
    m_hasHintPos = true;
    m_hintPos = {dx, dy};
}

// Add never builds a cell without a binding, so m_binding is not checked here or below.
std::wstring CETCell::GetText() const { return m_binding->Text(); }

bool CETCell::IsCheck() const { return m_binding->GetKind() == Binding::Kind::Check; }

bool CETCell::IsLabel() const { return m_binding->GetKind() == Binding::Kind::Label; }

bool CETCell::IsEditable() const
{
    const Binding::Kind kind = m_binding->GetKind();
    // Labels and check cells are not edited as text; a check cell changes by Toggle.
    return kind == Binding::Kind::Number || kind == Binding::Kind::String;
}

CETCell::Outcome CETCell::Accept(const std::wstring& typed, std::wstring& why)
{
    if (m_binding->GetKind() == Binding::Kind::Number) {
        const std::optional<double> v = Binding::ParseNumber(typed);
        // The limits are inclusive; what the variable cannot hold is outside them too.
        auto [low, high] = m_binding->Range();
        if (m_limited) {
            low = std::max(low, m_low);
            high = std::min(high, m_high);
        }
        if (!v || *v < low || *v > high) {
            // If limits are set or the text parsed, the prompt names the range in force. Text that
            // does not parse, with no limits set, gets the plain number prompt.
            why = m_limited || v ? L"请输入 " + LimitText(low) + L" 到 " + LimitText(high) + L" 之间的数值" : L"请输入数值";
            return Outcome::Refused;
        }
    }
    // Text that passed the range check is still stored by the binding, which may itself refuse it
    // and fill in why.
    switch (m_binding->Store(typed, why)) {
    case Binding::Result::Changed: return Outcome::Changed;
    case Binding::Result::Refused: return Outcome::Refused;
    default: return Outcome::Unchanged;
    }
}

void CETCell::Toggle() { m_binding->Toggle(); }
