/*
 * Loads the toolbox's companion modules and its LISP package lispkit.vlx. At start-up,
 * LoadCompanionModules widens the support path and loads two fixed lists from the module folder,
 * with the screen menu installed between them. LoadCompanion, which other modules also reach
 * through qxappload, loads one companion on request. While g_bDwgJustLoaded is set, it first sends
 * the one-time drawing commands. For each opened drawing, two timers share g_nLispkitTicks: the
 * load timer sends the load expression, then hands over by setting the count to 55, which wakes
 * the check timer to resend while the package is not reported loaded.
 */
#include "core/companions.h"

#include "core/boundary.h"
#include "core/lispquote.h"
#include "core/modulestate.h"
#include "core/senders.h"
#include "core/workenv.h"
#include "menus/pulldown.h"
#include "menus/screenmenu.h"
#include "platform/host/seam.h"

namespace {

// Loaded in this order; the screen menu is installed between the two lists.
constexpr const wchar_t* kCompanionsBeforeScreenMenu[] = {
    L"Plotcore.dbx", L"glimpse10.arx", L"Plotkit.arx", L"Plotkit1.arx", L"Plotkit3.arx",
    L"Plotkit4.arx", L"Ironkit.arx", L"Flatkit.arx", L"QxAcadMenuTool.arx",
};
constexpr const wchar_t* kCompanionsAfterScreenMenu[] = {
    L"Quirx.arx", L"QxCK.arx", L"Keyentry10.arx", L"Plotkit2.arx",
};

constexpr UINT_PTR kLispkitLoadTimer = 5555;
constexpr UINT_PTR kLispkitCheckTimer = 55555;
constexpr UINT kLispkitLoadPeriodMs = 100;
constexpr UINT kLispkitCheckPeriodMs = 8000;
constexpr int kLoadAttempts = 5;   // the first phase gives up at this count
constexpr int kCheckPhase = 55;    // the count from which the second phase runs
constexpr int kCheckLimit = 60;    // the second phase sends only below this count
// Relative to the host's support path, where the module's own folder stands.
constexpr wchar_t kLispkitPath[] = L"..\\sys\\lispkit.vlx";

// Each name is joined to g_strModulePath, so every companion loads from the module folder.
void LoadEach(const auto& names)
{
    // A companion that is missing or refused leaves the rest to load; the host says why.
    for (const wchar_t* name : names)
        acedArxLoad(g_strModulePath + name);
}

std::wstring DrawingFolder()
{
    resbuf value{};
    if (acedGetVar(L"DWGPREFIX", &value) != RTNORM || value.restype != RTSTR)
        return {};
    std::wstring folder = value.resval.rstring ? value.resval.rstring : L"";
    // The folder is copied before the host's string is freed; a failed read gives an empty folder.
    acutDelString(value.resval.rstring);
    return folder;
}

std::wstring Lowered(std::wstring text)
{
    if (!text.empty())
        CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

bool IsLispkitLoaded()
{
    resbuf* value = nullptr;
    // Only the value T counts as loaded; any other result or type counts as not loaded.
    const bool loaded = acedGetSym(L"IS_LISPKIT_LOAD", &value) == RTNORM && value && value->restype == RTT;
    acutRelRb(value);
    return loaded;
}

// True when the host took the expression for the current drawing.
bool SendLispkitLoad()
{
    HWND main = adsw_acadMainWnd();
    SetForegroundWindow(main);
    SetFocus(main);
    AcApDocManager* manager = acDocManagerPtr();
    AcApDocument* document = manager->curDocument();
    if (!document)
        return false;
    // The trailing space ends the expression as Enter would.
    const std::wstring expression = L"(load " + LispString(kLispkitPath) + L") ";
    return manager->sendStringToExecute(document, expression.c_str(), true, false, true) == Acad::eOk;
}

void LispkitLoadTick(HWND hwnd, UINT_PTR id)
{
    ++g_nLispkitTicks;
    // Example: if the sends on ticks 1 to 4 are refused, tick 5 still stops here. Either way the
    // count jumps to 55, which releases the check phase.
    if (SendLispkitLoad() || g_nLispkitTicks >= kLoadAttempts) {
        HostKillTimer(hwnd, id);
        g_nLispkitTicks = kCheckPhase;
    }
}

void LispkitCheckTick(HWND hwnd, UINT_PTR id)
{
    if (g_nLispkitTicks < kCheckPhase)
        return;
    ++g_nLispkitTicks;
    // From 55 the ticks count 56 to 59, so it sends at most four times while the package is not
    // loaded; at 60, or once it is loaded, the timer stops.
    if (!IsLispkitLoaded() && g_nLispkitTicks < kCheckLimit)
        SendLispkitLoad();
    else
        HostKillTimer(hwnd, id);
}

}  // namespace

void LoadCompanionModules()
{
    WriteFontPathIni();
    AddSupportPathFolder(g_strModulePath.GetString());
    AddSupportPathFolder((g_strModulePath + L"..\\Cfg\\").GetString());
    LoadEach(kCompanionsBeforeScreenMenu);
    XdPmcd();
    LoadEach(kCompanionsAfterScreenMenu);
    // A drawing kept in the module folder would otherwise find the module's files first.
    if (DrawingFolder() == g_strModulePath.GetString())
        RemoveSupportPathFolder(g_strModulePath.GetString());
    // The SYS folder is added after the possible removal, so it stays in either case.
    AddSupportPathFolder((g_strModulePath + L"..\\SYS").GetString());
}

int LoadCompanion(const std::wstring& name)
{
    // Only the first request after a drawing opens sends these; an empty name still does, then
    // returns.
    if (g_bDwgJustLoaded) {
        SendCommandString(L"INIDRAW ");
        g_bDwgJustLoaded = 0;
        SendCommandString(L"LREBL_BAR ");
    }
    if (name.empty())
        return 1;
    std::wstring fileName;
    const std::wstring path = g_strModulePath.GetString() + name;
    switch (ClassifyCompanionFile(name, fileName)) {
    case kLispScript:
        SendCommandString((L"(load " + LispString(path) + L")\n").c_str());
        break;
    case kHostApplication:
        // Only 0 sends the load; when the host gives no list (2), nothing is sent.
        if (IsArxLoaded(fileName) == 0)
            SendCommandString((L"(arxload " + LispString(path) + L") ").c_str());
        break;
    default:
        break;
    }
    return 1;
}

int IsArxLoaded(const std::wstring& name)
{
    const std::wstring wanted = Lowered(name);
    resbuf* list = acedArxLoaded();
    if (!list)
        return 2;
    bool found = false;
    // Names compare lowered, so "Plotkit.ARX" matches "plotkit.arx"; entries that are not strings
    // are skipped.
    for (const resbuf* entry = list; entry && !found; entry = entry->rbnext)
        found = entry->restype == RTSTR && entry->resval.rstring && Lowered(entry->resval.rstring) == wanted;
    acutRelRb(list);
    return found ? 1 : 0;
}

int ClassifyCompanionFile(const std::wstring& path, std::wstring& fileName)
{
    const size_t slash = path.rfind(L'\\');
    // Only backslashes split: "cfg\tool.Lsp" gives fileName "tool.Lsp" and kLispScript, while
    // "tool." and "tool" give kOtherFile.
    fileName = slash == std::wstring::npos ? path : path.substr(slash + 1);
    const size_t dot = fileName.rfind(L'.');
    if (dot == std::wstring::npos)
        return kOtherFile;
    const std::wstring extension = Lowered(fileName.substr(dot + 1));
    if (extension == L"lsp")
        return kLispScript;
    if (extension == L"arx")
        return kHostApplication;
    return kOtherFile;
}

void StartLispkitLoader()
{
    HWND main = adsw_acadMainWnd();
    if (!main)
        return;
    HostSetTimer(main, kLispkitLoadTimer, kLispkitLoadPeriodMs, &OnLispkitLoadTimer);
    HostSetTimer(main, kLispkitCheckTimer, kLispkitCheckPeriodMs, &OnLispkitCheckTimer);
    // The count resets after both timers are set; the check timer then idles until the first phase
    // sets it to 55.
    g_nLispkitTicks = 0;
}

void StopLispkitLoader()
{
    HWND main = adsw_acadMainWnd();
    HostKillTimer(main, kLispkitLoadTimer);
    HostKillTimer(main, kLispkitCheckTimer);
}

void CALLBACK OnLispkitLoadTimer(HWND hwnd, UINT, UINT_PTR id, DWORD)
{
    // RunGuarded keeps anything thrown from reaching the host's timer dispatch.
    RunGuarded(L"timer 5555", [&] { LispkitLoadTick(hwnd, id); });
}

void CALLBACK OnLispkitCheckTimer(HWND hwnd, UINT, UINT_PTR id, DWORD)
{
    RunGuarded(L"timer 55555", [&] { LispkitCheckTick(hwnd, id); });
}

extern "C" ZK_MODULE_API void qxappload(CString name)
{
    RunGuarded(L"qxappload", [&] { LoadCompanion(name.GetString()); });
}
