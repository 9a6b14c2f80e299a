// The screen-menu module's stand-in: it publishes the menu-tool service, shows the
// first page of the screen-menu file in a small window beside the drawings, and
// defines the LISP function that sets how deep its popups go. Each call says on the
// command line what it was asked.
#include "companions/screenmenu.h"

#include "platform/host/arxhost.h"
#include "platform/host/menutool.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <type_traits>
#include <vector>

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

constexpr wchar_t kWindowTitle[] = L"屏幕菜单";
constexpr int kWindowWidth = 120;
constexpr int kWindowHeight = 320;
constexpr int kCodePage = 936;  // the toolbox's text files

struct WindowCloser {
    void operator()(HWND window) const { DestroyWindow(window); }
};
using WindowHandle = std::unique_ptr<std::remove_pointer_t<HWND>, WindowCloser>;

WindowHandle g_menuWindow;

constexpr wchar_t kPopDepthFunction[] = L"lsp_SetScreenPopWndDeep";
constexpr int kPopDepthCode = 0;

// The paths come as LISP string text: every backslash written twice.
std::wstring FromLispText(const std::wstring& text)
{
    std::wstring plain;
    for (size_t i = 0; i < text.size(); ++i) {
        plain += text[i];
        if (text[i] == L'\\' && i + 1 < text.size() && text[i + 1] == L'\\')
            ++i;
    }
    return plain;
}

std::wstring ReadCodePageFile(const std::wstring& path)
{
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const int size = MultiByteToWideChar(kCodePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(kCodePage, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), size);
    return text;
}

// The captions of the first page ("**NAME" up to the next "**"): the text in brackets.
std::vector<std::wstring> FirstPageCaptions(const std::wstring& menuText)
{
    std::vector<std::wstring> captions;
    std::wistringstream lines(menuText);
    bool inPage = false;
    for (std::wstring line; std::getline(lines, line);) {
        if (line.starts_with(L"**") && !line.starts_with(L"***")) {
            if (inPage)
                break;
            inPage = true;
        } else if (inPage && line.starts_with(L"[")) {
            const size_t close = line.find(L']');
            captions.push_back(line.substr(1, close == std::wstring::npos ? std::wstring::npos : close - 1));
        }
    }
    return captions;
}

void ShowMenuWindow(const std::vector<std::wstring>& captions)
{
    g_menuWindow.reset();
    HWND main = adsw_acadMainWnd();
    RECT frame{};
    GetWindowRect(main, &frame);
    // No caption: a captioned window is left to the window manager, and under X without
    // one every hide would wait for it in vain. The page's own title heads the list.
    HWND list = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"LISTBOX", kWindowTitle,
                                WS_POPUP | WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT,
                                frame.right - kWindowWidth - 16, frame.top + 100, kWindowWidth, kWindowHeight,
                                main, nullptr, reinterpret_cast<HINSTANCE>(&__ImageBase), nullptr);
    if (!list)
        return;
    g_menuWindow.reset(list);
    SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    for (const std::wstring& caption : captions)
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(caption.c_str()));
    ShowWindow(list, SW_SHOWNOACTIVATE);
}

}  // namespace

extern "C" __declspec(dllexport) int I_QxAcadShowMenuTool(int kind, CString menuFile, CString iconLibrary)
{
    acutPrintf(L"\n[QxAcadMenuTool] I_QxAcadShowMenuTool %d \"%ls\" \"%ls\"", kind, menuFile.GetString(),
               iconLibrary.GetString());
    ShowMenuWindow(FirstPageCaptions(ReadCodePageFile(FromLispText(menuFile.GetString()))));
    return 1;
}

extern "C" __declspec(dllexport) int I_QxAcadHideMenuTool(int kind, CString text)
{
    acutPrintf(L"\n[QxAcadMenuTool] I_QxAcadHideMenuTool %d \"%ls\"", kind, text.GetString());
    g_menuWindow.reset();
    return 1;
}

static_assert(std::is_same_v<decltype(&I_QxAcadShowMenuTool), ShowMenuToolFn>);
static_assert(std::is_same_v<decltype(&I_QxAcadHideMenuTool), HideMenuToolFn>);

namespace companions {

void PublishMenuTool()
{
    acrxRegisterService(kMenuToolService);
    DefineScreenMenuLisp();
}

void DefineScreenMenuLisp()
{
    acedDefun(kPopDepthFunction, kPopDepthCode);
}

void CloseScreenMenu()
{
    g_menuWindow.reset();
    AcApDocManager* manager = acDocManagerPtr();
    AcApDocument* current = manager->curDocument();
    std::unique_ptr<AcApDocumentIterator> drawings(manager->newAcApDocumentIterator());
    for (; drawings && !drawings->done(); drawings->step()) {
        manager->setCurDocument(drawings->document());
        acedUndef(kPopDepthFunction, kPopDepthCode);
    }
    if (current) manager->setCurDocument(current);
    acrxUnregisterService(kMenuToolService);
}

// (lsp_SetScreenPopWndDeep n): the depth of the screen menu's popups; returns quietly.
int InvokeLispFunction()
{
    if (acedGetFunCode() != kPopDepthCode)
        return RTERROR;
    resbuf* args = acedGetArgs();
    long depth = 0;
    if (args && args->restype == RTSHORT) depth = args->resval.rint;
    if (args && args->restype == RTLONG) depth = args->resval.rlong;
    acutPrintf(L"\n[QxAcadMenuTool] %ls %ld", kPopDepthFunction, depth);
    acutRelRb(args);
    acedRetVoid();
    return RTNORM;
}

}  // namespace companions
