// System variables, environment values and profiles (the host's own registry key).
#include "host/internal.h"

#include <algorithm>
#include <cstring>

namespace zkhost {

namespace {

constexpr wchar_t kDefaultProfile[] = L"<<未命名配置>>";

// Owns at most one open registry handle: reopening or destruction closes it, and copying is
// disabled so that no two objects close the same handle.
class RegKey {
public:
    RegKey() = default;
    ~RegKey() { Close(); }
    RegKey(const RegKey&) = delete;
    RegKey& operator=(const RegKey&) = delete;

    // Any key held before is closed first. With create set, missing keys along the path are made.
    // On failure m_key is reset to null, so get() returns null and Close() has nothing to release.
    bool Open(HKEY parent, const std::wstring& path, bool create)
    {
        Close();
        LONG rc = create ? ::RegCreateKeyExW(parent, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_key, nullptr)
                         : ::RegOpenKeyExW(parent, path.c_str(), 0, KEY_ALL_ACCESS, &m_key);
        if (rc != ERROR_SUCCESS) m_key = nullptr;
        return m_key != nullptr;
    }
    void Close()
    {
        if (m_key) ::RegCloseKey(m_key);
        m_key = nullptr;
    }
    HKEY get() const { return m_key; }

    // Uses two queries: the first gets only the type and byte size, and anything other than a
    // string type gives nullopt. The buffer is one character longer than the size, so a value
    // stored without its terminator still ends in a null. Example: size 8 bytes gives a
    // 5-character buffer; a value "abc" with its terminator returns 8 bytes, is cut to 4
    // characters, then trailing nulls are stripped, leaving "abc".
    std::optional<std::wstring> Read(const std::wstring& name) const
    {
        DWORD type = 0, size = 0;
        if (::RegQueryValueExW(m_key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return std::nullopt;
        if (type != REG_SZ && type != REG_EXPAND_SZ) return std::nullopt;
        std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
        DWORD bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
        if (::RegQueryValueExW(m_key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &bytes) !=
            ERROR_SUCCESS)
            return std::nullopt;
        value.resize(bytes / sizeof(wchar_t));
        while (!value.empty() && value.back() == L'\0') value.pop_back();
        return value;
    }
    // Always stores REG_SZ, and the byte count includes the terminating null, hence size() + 1.
    bool Write(const std::wstring& name, const std::wstring& value) const
    {
        return ::RegSetValueExW(m_key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
    }
    // Enumerates by index until the first index that does not succeed, which ends the list at
    // ERROR_NO_MORE_ITEMS. length is reset on every pass because each call overwrites it with the
    // length of the name it returned.
    std::vector<std::wstring> SubKeys() const
    {
        std::vector<std::wstring> names;
        wchar_t name[512];
        for (DWORD i = 0;; ++i) {
            DWORD length = 512;
            if (::RegEnumKeyExW(m_key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
            names.emplace_back(name, length);
        }
        return names;
    }
    // Only the names are enumerated here; each value is then fetched through Read, so values that
    // are not strings are left out of the result.
    std::vector<std::pair<std::wstring, std::wstring>> Values() const
    {
        std::vector<std::pair<std::wstring, std::wstring>> values;
        wchar_t name[512];
        for (DWORD i = 0;; ++i) {
            DWORD length = 512;
            if (::RegEnumValueW(m_key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
            std::wstring n(name, length);
            if (auto v = Read(n)) values.emplace_back(n, *v);
        }
        return values;
    }

private:
    HKEY m_key = nullptr;
};

// Relative to HKEY_CURRENT_USER: profiles are the subkeys of this path, and the profile in use is
// named by this key's unnamed value.
std::wstring ProfilesPath() { return H().options.registryKey + L"\\Profiles"; }

bool ProfileExists(const std::wstring& name)
{
    RegKey key;
    // An empty name is never a profile; otherwise the key is only opened, never created.
    return !name.empty() && key.Open(HKEY_CURRENT_USER, ProfilesPath() + L"\\" + name, false);
}

// Copies the values and subkeys of one key into another, depth first.
void CopyTree(HKEY from, HKEY to)
{
    wchar_t name[512];
    for (DWORD i = 0;; ++i) {
        DWORD length = 512, type = 0, size = 0;
        // The first call passes no data buffer and only learns the value's type and byte size.
        if (::RegEnumValueW(from, i, name, &length, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) break;
        std::vector<BYTE> data(size);
        // The previous call overwrote length with the name's length, so it is reset before reading
        // the data.
        length = 512;
        if (::RegEnumValueW(from, i, name, &length, nullptr, &type, data.data(), &size) == ERROR_SUCCESS) {
            ::RegSetValueExW(to, name, 0, type, data.data(), size);
        }
    }
    for (DWORD i = 0;; ++i) {
        DWORD length = 512;
        if (::RegEnumKeyExW(from, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        RegKey source, target;
        // Target subkeys are created as needed, and the copy recurses into each pair.
        if (source.Open(from, name, false) && target.Open(to, name, true)) CopyTree(source.get(), target.get());
    }
}

// Every operation fails, or lists nothing, while Current() is false.
class HostProfileManager : public AcApProfileManager {
public:
    int ProfileListNames(std::vector<std::wstring>& names) override
    {
        names.clear();
        if (!Current()) return 0;
        RegKey key;
        if (key.Open(HKEY_CURRENT_USER, ProfilesPath(), false)) names = key.SubKeys();
        return static_cast<int>(names.size());
    }
    Acad::ErrorStatus ProfileCopy(const wchar_t* newName, const wchar_t* oldName, const wchar_t* description) override
    {
        if (!Current()) return Acad::eInvalidContext;
        // A backslash would make the new name a nested key path, so it is refused.
        if (!newName || !*newName || !oldName || std::wcschr(newName, L'\\')) return Acad::eInvalidInput;
        if (ProfileExists(newName)) return Acad::eDuplicateKey;
        RegKey source, target;
        if (!ProfileExists(oldName) || !source.Open(HKEY_CURRENT_USER, ProfilesPath() + L"\\" + oldName, false)) {
            return Acad::eKeyNotFound;
        }
        // Order matters: an existing new name and a missing source are both reported before
        // anything is created. A null description is stored as an empty string.
        if (!target.Open(HKEY_CURRENT_USER, ProfilesPath() + L"\\" + newName, true)) return Acad::eInvalidInput;
        CopyTree(source.get(), target.get());
        target.Write(L"ProfileDescription", description ? description : L"");
        return Acad::eOk;
    }
    Acad::ErrorStatus ProfileSetCurrent(const wchar_t* profileName) override
    {
        if (!Current()) return Acad::eInvalidContext;
        if (!profileName || !ProfileExists(profileName)) return Acad::eKeyNotFound;
        RegKey key;
        // Creating the Profiles key here means a missing key is made rather than reported.
        if (!key.Open(HKEY_CURRENT_USER, ProfilesPath(), true) || !key.Write(L"", profileName)) return Acad::eInvalidInput;
        return Acad::eOk;
    }
};

HostProfileManager g_profiles;

// The current profile name is re-read on every call, so environment values follow
// ProfileSetCurrent at once.
std::wstring GeneralPath() { return ProfilesPath() + L"\\" + CurrentProfileName() + L"\\General"; }

}  // namespace

AcApProfileManager* ProfileManager() { return &g_profiles; }

// Creates the Profiles key if needed. When it has no profiles, one default profile is made whose
// General\ACAD value points to the host's Support folder. Afterwards, a current name that is
// missing or names no existing profile is replaced by the default profile if that exists,
// otherwise by the first subkey.
void InitProfiles()
{
    RegKey key;
    if (!key.Open(HKEY_CURRENT_USER, ProfilesPath(), true)) return;
    if (key.SubKeys().empty()) {
        RegKey general;
        if (general.Open(HKEY_CURRENT_USER, ProfilesPath() + L"\\" + kDefaultProfile + L"\\General", true)) {
            std::wstring support = HostFolder() + L"Support";
            general.Write(L"ACAD", support);
        }
    }
    auto current = key.Read(L"");
    if (!current || !ProfileExists(*current)) {
        auto names = key.SubKeys();
        key.Write(L"", ProfileExists(kDefaultProfile) ? std::wstring(kDefaultProfile) : names.front());
    }
}

// Falls back to the default name both when the key cannot be opened and when it has no unnamed
// value; the profile's existence is not checked.
std::wstring CurrentProfileName()
{
    RegKey key;
    if (!key.Open(HKEY_CURRENT_USER, ProfilesPath(), false)) return kDefaultProfile;
    return key.Read(L"").value_or(kDefaultProfile);
}

std::optional<std::wstring> GetEnv(const std::wstring& name)
{
    RegKey key;
    // Reading never creates the General key; a profile without one simply has no values.
    if (!key.Open(HKEY_CURRENT_USER, GeneralPath(), false)) return std::nullopt;
    return key.Read(name);
}

bool SetEnv(const std::wstring& name, const std::wstring& value)
{
    RegKey key;
    // An empty name is refused because it would write the key's unnamed value. The General key is
    // created on demand.
    return !name.empty() && key.Open(HKEY_CURRENT_USER, GeneralPath(), true) && key.Write(name, value);
}

std::vector<std::pair<std::wstring, std::wstring>> EnvValues()
{
    RegKey key;
    if (!key.Open(HKEY_CURRENT_USER, GeneralPath(), false)) return {};
    auto values = key.Values();
    // Pairs sort by name first, then by value.
    std::sort(values.begin(), values.end());
    return values;
}

// Names are matched case-insensitively through Upper. The active drawing's styles come first, then
// stored entries, which shadow the computed ACADVER, DWGPREFIX, DWGNAME and CMDNAMES. Without an
// active drawing, DIMSTYLE and TEXTSTYLE are looked up in the stored map.
std::optional<std::wstring> GetSysVar(const std::wstring& name)
{
    Host& h = H();
    std::wstring upper = Upper(name);
    if (h.activeDoc && upper == L"DIMSTYLE") return h.activeDoc->styles.dimStyle;
    if (h.activeDoc && upper == L"TEXTSTYLE") return h.activeDoc->styles.textStyle;
    if (auto it = h.sysvars.find(upper); it != h.sysvars.end()) return it->second;
    if (upper == L"ACADVER") return h.options.acadver;
    if (upper == L"DWGPREFIX") return h.activeDoc ? h.activeDoc->prefix : std::wstring();
    if (upper == L"DWGNAME") return h.activeDoc ? FileNamePart(h.activeDoc->path) : std::wstring();
    if (upper == L"CMDNAMES") {
        // The active document's running command takes precedence over the host-wide command name.
        if (h.activeDoc && h.activeDoc->active) return h.activeDoc->active->Name();
        return h.activeCommandName;
    }
    return std::nullopt;
}

bool SetSysVar(const std::wstring& name, const std::wstring& value, bool fromModule)
{
    Host& h = H();
    std::wstring upper = Upper(name);
    // Example: a module setting ACADVER gets false. The test driver setting ACADVER stores it in
    // sysvars, and GetSysVar then returns the stored value instead of the host option.
    const bool writable = upper == L"DIMSTYLE" || upper == L"TEXTSTYLE";
    const bool known = writable || upper == L"ACADVER" || upper == L"DWGPREFIX" || upper == L"DWGNAME" || upper == L"CMDNAMES";
    // Modules may set what a user may set; the test driver may set any variable.
    if (fromModule ? !writable : !known) return false;
    // The current styles are the drawing's own.
    if (h.activeDoc && upper == L"DIMSTYLE") h.activeDoc->styles.dimStyle = value;
    else if (h.activeDoc && upper == L"TEXTSTYLE") h.activeDoc->styles.textStyle = value;
    else h.sysvars[upper] = value;
    return true;
}

}  // namespace zkhost

using namespace zkhost;

int acedGetVar(const wchar_t* name, resbuf* result)
{
    if (!Current() || !name || !result) return RTERROR;
    auto value = GetSysVar(name);
    if (!value) return RTERROR;
    // The answer is always a single RTSTR node holding a string from acutNewString.
    result->rbnext = nullptr;
    result->restype = RTSTR;
    result->resval.rstring = acutNewString(value->c_str());
    return RTNORM;
}

int acedSetVar(const wchar_t* name, const resbuf* value)
{
    // Only string values are accepted, and they are set with module rights, so only DIMSTYLE and
    // TEXTSTYLE succeed.
    if (!Current() || !name || !value || value->restype != RTSTR || !value->resval.rstring) return RTERROR;
    return SetSysVar(name, value->resval.rstring, true) ? RTNORM : RTERROR;
}

int acedGetEnv(const wchar_t* name, wchar_t* value, size_t length)
{
    if (!Current() || !name || !value || length == 0) return RTERROR;
    auto stored = GetEnv(name);
    if (!stored) return RTERROR;
    // length counts wide characters including the terminator. Example: "abc" needs a length of at
    // least 4; with 3, RTERROR is returned and the buffer is left untouched.
    if (stored->size() + 1 > length) return RTERROR;  // never past the caller's buffer
    std::memcpy(value, stored->c_str(), (stored->size() + 1) * sizeof(wchar_t));
    return RTNORM;
}

int acedSetEnv(const wchar_t* name, const wchar_t* value)
{
    if (!Current() || !name || !value) return RTERROR;
    return SetEnv(name, value) ? RTNORM : RTERROR;
}

// Returns null outside a valid context, matching the manager's own checks.
AcApProfileManager* acProfileManagerPtr() { return Current() ? ProfileManager() : nullptr; }
