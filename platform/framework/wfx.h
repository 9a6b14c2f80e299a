// The window framework shared by the host and the modules it loads (wfx.dll):
// objects and typed arrays, windows with message dispatch, menus, frames with
// docking control bars, dialog bars, and the resource-handle chain that lets an
// extension module's own resources be found.
#pragma once

#include "platform/framework/cstring.h"

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#ifdef WFX_BUILD
#define WFX_API __declspec(dllexport)
#else
#define WFX_API __declspec(dllimport)
#endif

// ---------------------------------------------------------------------------
// Objects and arrays

class WFX_API CObject {
public:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
    virtual ~CObject();
};

// An ordered list of object pointers; it does not own what it points to.
class WFX_API CObArray : public CObject {
public:
    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_items.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    CObject* GetAt(INT_PTR i) const { return m_items.at(static_cast<size_t>(i)); }
    INT_PTR Add(CObject* p) { m_items.push_back(p); return GetSize() - 1; }
    void RemoveAt(INT_PTR i) { m_items.erase(m_items.begin() + i); }
    void RemoveAll() { m_items.clear(); }

private:
    std::vector<CObject*> m_items;
};

template <class BASE, class TYPE>
class CTypedPtrArray : public BASE {
public:
    TYPE GetAt(INT_PTR i) const { return static_cast<TYPE>(BASE::GetAt(i)); }
    TYPE operator[](INT_PTR i) const { return GetAt(i); }
    INT_PTR Add(TYPE p) { return BASE::Add(p); }
};

// ---------------------------------------------------------------------------
// Resources and extension modules

WFX_API HINSTANCE AfxGetInstanceHandle();          // the program's own instance
WFX_API void AfxSetInstanceHandle(HINSTANCE hInst);
WFX_API HINSTANCE AfxGetResourceHandle();          // where resources are looked for first
WFX_API void AfxSetResourceHandle(HINSTANCE hInst);
// Searches the current resource handle, then every extension module's library.
WFX_API HINSTANCE AfxFindResourceHandle(LPCWSTR name, LPCWSTR type);

struct AFX_EXTENSION_MODULE {
    BOOL bInitialized = FALSE;
    HMODULE hModule = nullptr;
    HMODULE hResource = nullptr;
};

WFX_API BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule);
// Also deletes the CDynLinkLibrary records the module left on the chain.
WFX_API void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state);
// Idle-time work, for the program's message loop to call whenever its queue is empty: the
// command-update pass over every frame's visible control bars, then dropping the temporary
// CMenu and CWnd wrappers of this thread.
WFX_API void AfxOnIdle();

// Puts an extension module's library on the resource search chain for as long as it lives.
class WFX_API CDynLinkLibrary : public CObject {
public:
    explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state);
    ~CDynLinkLibrary() override;
    HMODULE m_hResource;
};

// ---------------------------------------------------------------------------
// Menus

class WFX_API CMenu : public CObject {
public:
    CMenu() = default;
    ~CMenu() override;  // destroys the menu it holds, unless detached
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = nullptr;

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    BOOL Attach(HMENU h);
    HMENU Detach();
    BOOL DestroyMenu();
    operator HMENU() const { return m_hMenu; }

    // A wrapper owned by the framework that does not destroy the handle; valid until the next idle.
    static CMenu* FromHandle(HMENU h);

    int GetMenuItemCount() const;
    int GetMenuString(UINT item, CString& text, UINT flags) const;
    UINT GetMenuItemID(int pos) const;
    CMenu* GetSubMenu(int pos) const;
    BOOL AppendMenu(UINT flags, UINT_PTR idNewItem = 0, LPCWSTR newItem = nullptr);
    BOOL RemoveMenu(UINT position, UINT flags);
    BOOL DeleteMenu(UINT position, UINT flags);
    BOOL SetMenuContextHelpId(DWORD id);
};

// ---------------------------------------------------------------------------
// GDI objects

// Owns the GDI object it holds, unless detached.
class WFX_API CGdiObject : public CObject {
public:
    CGdiObject() = default;
    ~CGdiObject() override { DeleteObject(); }
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject = nullptr;
    BOOL Attach(HGDIOBJ object);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
};

class WFX_API CBitmap : public CGdiObject {
public:
    // From the resource chain.
    BOOL LoadBitmap(UINT id);
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
};

// ---------------------------------------------------------------------------
// Image lists

// An owning wrapper of an image list handle: images of one size, drawn with a mask.
class WFX_API CImageList : public CObject {
public:
    CImageList() = default;
    ~CImageList() override;  // destroys the list it holds
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    HIMAGELIST m_hImageList = nullptr;

    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    BOOL DeleteImageList();
    operator HIMAGELIST() const { return m_hImageList; }
    int GetImageCount() const;
    // Cuts the bitmap into images of the list's width; pixels of maskColor become transparent.
    // The index of the first image added, or -1.
    int Add(CBitmap* bitmap, COLORREF maskColor);
    // A new icon of one image, owned by the caller; null when there is no such image.
    HICON ExtractIcon(int image) const;
};

// ---------------------------------------------------------------------------
// Command targets and the command-update pass

// Codes of OnCmdMsg: a command, or a query of its user-interface state.
enum : int { CN_COMMAND = 0, CN_UPDATE_COMMAND_UI = -1 };
// Sent at idle time to every visible control bar; wParam: disable controls nobody serves.
constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;

class CCmdTarget;
class CCmdUI;
class CWnd;

// Filled by a target asked with CN_COMMAND whether it has a handler, instead of running it.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget = nullptr;
};

class WFX_API CCmdTarget : public CObject {
public:
    // Routes a command (CN_COMMAND) or an update query (CN_UPDATE_COMMAND_UI, pExtra: the
    // CCmdUI) to a handler; TRUE when one took it. With pHandlerInfo the handler is only
    // looked for. Nothing is handled here.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
};

// One control (or menu entry) whose state an update handler sets.
class WFX_API CCmdUI {
public:
    UINT m_nID = 0;
    CWnd* m_pOther = nullptr;  // the control
    BOOL m_bEnableChanged = FALSE;

    void Enable(BOOL bOn = TRUE);
    void SetCheck(int nCheck = 1);
    // Asks the target's update handler; when none set the state and the target has no command
    // handler either, the control is disabled if bDisableIfNoHndler.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};

// ---------------------------------------------------------------------------
// Windows

class WFX_API CWnd : public CCmdTarget {
public:
    CWnd() = default;
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;

    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }
    // The object of a window created through the framework, or a temporary wrapper.
    static CWnd* FromHandle(HWND h);
    static CWnd* FromHandlePermanent(HWND h);

    // Creates a window of the framework's class; its messages reach WindowProc.
    // `nID` is a child's id; a top-level window takes 0 (no menu).
    BOOL CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR title, DWORD style, const RECT& rect,
                  CWnd* parent, UINT nID, LPVOID lpParam = nullptr);
    virtual BOOL DestroyWindow();
    BOOL SubclassWindow(HWND h);
    HWND UnsubclassWindow();

    BOOL ShowWindow(int cmd) { return ::ShowWindow(m_hWnd, cmd); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE)); }
    void GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
    CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
    LRESULT SendMessage(UINT msg, WPARAM w = 0, LPARAM l = 0) { return ::SendMessageW(m_hWnd, msg, w, l); }
    BOOL PostMessage(UINT msg, WPARAM w = 0, LPARAM l = 0) { return ::PostMessageW(m_hWnd, msg, w, l); }
    void SetOwner(CWnd* owner) { m_pOwner = owner; }
    CWnd* GetOwner() const { return m_pOwner; }
    CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
    CMenu* GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }
    BOOL SetMenu(CMenu* menu) { return ::SetMenu(m_hWnd, menu ? menu->m_hMenu : nullptr); }
    void DrawMenuBar() { ::DrawMenuBar(m_hWnd); }
    void GetWindowText(CString& text) const;
    void SetWindowText(LPCTSTR text) { ::SetWindowTextW(m_hWnd, text); }
    // Asks each child control's update handler, this window's first, then the target's
    // (see CCmdUI::DoUpdate); push buttons nobody serves are disabled if bDisableIfNoHndler.
    void UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    // The window's message handler; the default hands WM_COMMAND to OnCommand and
    // forwards the rest, and any command OnCommand leaves, to DefWindowProc.
    virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    // A command (WM_COMMAND: id and notification code in wParam, control in lParam);
    // TRUE when handled. The default routes it to OnCmdMsg.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // Where unhandled messages go: the previous procedure of a subclassed window, or the
    // system's default; frames with an MDI client override it.
    virtual LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    // Called after the window is gone; frames that own themselves delete here.
    virtual void PostNcDestroy() {}
    // The default handling of the message being dispatched to this window now.
    LRESULT Default();

    static LPCWSTR ClassName();  // the framework's registered window class

protected:
    CWnd* m_pOwner = nullptr;
    WNDPROC m_pfnSuper = nullptr;

private:
    static LRESULT CALLBACK StdWndProc(HWND h, UINT msg, WPARAM w, LPARAM l);
};

class CControlBar;

enum : DWORD {
    CBRS_ALIGN_LEFT = 0x1000, CBRS_ALIGN_TOP = 0x2000, CBRS_ALIGN_RIGHT = 0x4000,
    CBRS_ALIGN_BOTTOM = 0x8000, CBRS_ALIGN_ANY = 0xF000,
    CBRS_BORDER_LEFT = 0x0100, CBRS_BORDER_TOP = 0x0200, CBRS_BORDER_RIGHT = 0x0400,
    CBRS_BORDER_BOTTOM = 0x0800, CBRS_BORDER_ANY = 0x0F00,
    CBRS_TOOLTIPS = 0x0010, CBRS_FLYBY = 0x0020, CBRS_SIZE_DYNAMIC = 0x0004,
    // A bar along an edge has its border on the side that faces the client area.
    CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM, CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP,
    CBRS_LEFT = CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT, CBRS_RIGHT = CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT,
};
enum : UINT {
    AFX_IDW_DOCKBAR_TOP = 0xE81B, AFX_IDW_DOCKBAR_LEFT = 0xE81C,
    AFX_IDW_DOCKBAR_RIGHT = 0xE81D, AFX_IDW_DOCKBAR_BOTTOM = 0xE81E,
    AFX_IDW_DOCKBAR_FLOAT = 0xE81F,
};

class WFX_API CFrameWnd : public CWnd {
public:
    CFrameWnd();
    ~CFrameWnd() override;  // bars still listed forget their dock site
    // Commands the frame serves (HasCommandHandler) count as handled when looked for.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // The command-update pass over this frame's visible bars (AfxOnIdle runs it).
    void UpdateControlBars();
    // When set, the framework greys menu entries that no command handler enables.
    BOOL m_bAutoMenuEnable = TRUE;

    virtual void RecalcLayout(BOOL bNotify = TRUE);
    void EnableDocking(DWORD dockStyle);
    // With a rectangle (screen coordinates), the bar joins its side's row at that place:
    // before the first bar of the side that begins beyond the rectangle's left (top) edge.
    void DockControlBar(CControlBar* bar, UINT dockBarId = 0, const RECT* rect = nullptr);
    // A hidden bar floats without a tool window until it is shown (FloatingWindow() is null).
    void FloatControlBar(CControlBar* bar, POINT point, DWORD style = CBRS_ALIGN_TOP);
    // With delay, the layout is recalculated at the next idle time instead of now.
    void ShowControlBar(CControlBar* bar, BOOL show, BOOL delay);
    void DelayRecalcLayout() { m_bLayoutPending = TRUE; }
    // Runs a delayed layout; the host calls it when its message queue is empty.
    void OnIdleUpdate();
    BOOL IsLayoutPending() const { return m_bLayoutPending; }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    const std::vector<CControlBar*>& ControlBars() const { return m_bars; }
    void AddControlBar(CControlBar* bar);
    void RemoveControlBar(CControlBar* bar);
    DWORD DockingStyle() const { return m_dwDockStyle; }

    // While a modal dialog runs over the frame (DoModal), the floating bars' tool windows are
    // disabled with the frame: a click on them would act behind the dialog. Calls nest; the
    // last end enables again the tool windows the first begin disabled (those that were enabled).
    void BeginModalState();
    void EndModalState();
    BOOL InModalState() const { return m_nModalDepth > 0; }

protected:
    friend class CControlBar;
    // Whether a command handler of this frame serves the menu id; with automatic
    // enabling on, entries nobody serves are greyed when their popup opens.
    virtual BOOL HasCommandHandler(UINT id) const { (void)id; return FALSE; }
    // Moves a docked bar within m_bars, which gives each side's order, to the rectangle's place.
    void PlaceInRow(CControlBar* bar, const RECT& rect);
    // Puts a floating bar into its tool window at its float point, making the window if needed.
    void PlaceInFloatWindow(CControlBar* bar);
    // Gets what the dock rows leave of the client area (frame client coordinates).
    virtual void LayoutClient(const RECT& rc) { (void)rc; }

    std::vector<CControlBar*> m_bars;
    DWORD m_dwDockStyle = 0;
    BOOL m_bLayoutPending = FALSE;
    // What a layout pass depends on: the client size and each docked, visible bar in order
    // with its side and size. A pass with the inputs of the last one has nothing to move; a
    // frame whose LayoutClient places windows of its own adds what that depends on.
    virtual std::vector<LONG_PTR> LayoutInputs() const;
    std::vector<LONG_PTR> m_layoutInputs;  // of the last pass
    int m_nModalDepth = 0;
    std::vector<HWND> m_modalDisabled;  // tool windows the modal state disabled
};

class WFX_API CMDIFrameWnd : public CFrameWnd {
public:
    HWND m_hWndMDIClient = nullptr;
    // Creates the MDI client window that holds the child frames.
    BOOL CreateClient();
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    void LayoutClient(const RECT& rc) override;
};

// A bar that docks in a frame's dock rows or floats in a small tool window.
class WFX_API CControlBar : public CWnd {
public:
    ~CControlBar() override;
    BOOL DestroyWindow() override;
    // Any call, 0 included, lets the bar be docked and floated; the style says where it may dock.
    void EnableDocking(DWORD style)
    {
        m_dwDockStyle = style;
        m_bDockContext = TRUE;
    }
    BOOL IsFloating() const { return m_bFloating; }
    UINT DockSide() const { return m_nDockBarId; }  // AFX_IDW_DOCKBAR_*
    // The CBRS_ style: the alignment follows where the bar was last docked or floated.
    DWORD GetBarStyle() const { return m_dwStyle; }
    // The frame the bar sits in: the floating tool frame while it floats, else its dock site.
    // A bar floated hidden gets its tool frame when first shown; until then this is null.
    CFrameWnd* GetDockingFrame() const;
    // The tool window that holds a floating bar; null while the bar is docked, or floats
    // hidden and has not been shown since.
    HWND FloatingWindow() const { return m_hWndFloat; }
    CFrameWnd* DockSite() const { return m_pDockSite; }
    std::wstring Title() const;
    SIZE Size() const;
    // The command-update pass of one bar: its controls, asked with this target.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    friend class CFrameWnd;
    void LeaveDockSite();
    CFrameWnd* m_pDockSite = nullptr;
    DWORD m_dwDockStyle = 0;
    DWORD m_dwStyle = 0;
    UINT m_nDockBarId = AFX_IDW_DOCKBAR_TOP;
    BOOL m_bFloating = FALSE;
    BOOL m_bDockContext = FALSE;  // EnableDocking ran: the bar may be docked and floated
    POINT m_floatPoint{0, 0};            // where FloatControlBar put it
    CFrameWnd* m_pFloatFrame = nullptr;  // the tool frame that holds a floating bar
    HWND m_hWndFloat = nullptr;          // its window
};

// A dialog from a template of the resource chain, modeless (Create) or modal (DoModal).
// Its OK and Cancel buttons, the close box and Escape end it: a modal dialog with that
// result, a modeless one is hidden and lives until the object destroys it.
class WFX_API CDialog : public CWnd {
public:
    CDialog() = default;
    // The template and parent of a modal dialog (DoModal).
    explicit CDialog(UINT templateId, CWnd* parent = nullptr) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

    // Modeless.
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    // Shows the dialog of the constructor's template with its owner disabled and returns once
    // it has ended: the result it ended with (IDOK, IDCANCEL, ...), or -1 when it could not be
    // made. The window is gone then.
    INT_PTR DoModal();
    // Ends a modal dialog with the result; hides a modeless one.
    void EndDialog(int result);
    // True while a modal dialog runs: its loop dispatches messages until this turns false.
    BOOL ContinueModal() const { return m_bContinueModal && m_hWnd != nullptr; }
    // What a modal dialog ended with so far (IDCANCEL while it runs).
    INT_PTR ModalResult() const { return m_nModalResult; }
    // Called once the controls exist; true lets the dialog set the default focus. Overrides
    // call this first.
    virtual BOOL OnInitDialog() { return TRUE; }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    CWnd* GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }

protected:
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }

private:
    static INT_PTR CALLBACK DialogProc(HWND h, UINT msg, WPARAM w, LPARAM l);

    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;
    BOOL m_bContinueModal = FALSE;
    INT_PTR m_nModalResult = -1;
};

// The loop that runs a modal dialog (DoModal): it dispatches messages while
// dialog.ContinueModal() holds. The framework's own waits for the next message and
// gives the dialog its keys (Tab, Enter, Escape). A program installs its own to pass the
// messages through its filters too, or to drive the dialog from a script; a loop that
// returns while the dialog still runs ends it as Escape does. Null restores the framework's.
using AFX_MODAL_LOOP = void (*)(CDialog& dialog);
WFX_API void AfxSetModalLoop(AFX_MODAL_LOOP loop);

// A control bar whose content is a dialog template of the resource chain. Create shows it.
class WFX_API CDialogBar : public CControlBar {
public:
    BOOL Create(CWnd* parent, UINT templateId, UINT style, UINT id);
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
};
