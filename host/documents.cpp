// Drawings: their MDI windows, the document manager and the drawing messages.
#include "host/internal.h"

#include <algorithm>

namespace zkhost {

namespace {

// The class name registered by RegisterDrawingClass and also used as szClass in NewDocument's
// MDICREATESTRUCTW; the two must name the same class or WM_MDICREATE creates no window.
constexpr wchar_t kDrawingClass[] = L"ZkDrawingWindow";

// Window procedure of every drawing child. It paints the client area black and sends WM_CLOSE
// through CloseDocument so the modules get kUnloadDwgMsg before the window goes. Every other
// message, and a close of a window no Document owns, goes to DefMDIChildProcW, which MDI children
// use in place of DefWindowProcW.
LRESULT CALLBACK DrawingProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l)
{
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(hwnd, &ps);
        RECT rc;
        ::GetClientRect(hwnd, &rc);
        ::FillRect(dc, &rc, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
        ::EndPaint(hwnd, &ps);
        return 0;
    }
    if (msg == WM_CLOSE) {  // the user closes a drawing through the host, so the modules hear of it
        if (Host* h = Current()) {
            for (auto& doc : h->docs) {
                if (doc->window == hwnd) {
                    // CloseDocument erases the entry from h->docs, so the loop returns at once
                    // instead of iterating a vector that has just changed.
                    CloseDocument(doc.get());
                    return 0;
                }
            }
        }
    }
    return ::DefMDIChildProcW(hwnd, msg, w, l);
}

bool RegisterDrawingClass()
{
    // The function-local static registers the class once per process and caches the outcome; a
    // failed registration is never retried, so every later NewDocument makes drawings with no
    // window.
    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = &DrawingProc;
        // The module that holds DrawingProc, the same value NewDocument passes as hOwner, so the
        // MDI child is created against the module that registered the class.
        wc.hInstance = ModuleOfAddress(reinterpret_cast<const void*>(&DrawingProc));
        wc.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_CROSS));
        wc.lpszClassName = kDrawingClass;
        return ::RegisterClassExW(&wc) != 0;
    }();
    return registered;
}

// Over the drawings open when it was made; one closed since is skipped.
class HostDocIterator : public AcApDocumentIterator {
public:
    // Serials are kept rather than Document pointers: a closed drawing's pointer would dangle,
    // while its serial just fails FindDocument.
    HostDocIterator()
    {
        for (auto& doc : H().docs) serials_.push_back(doc->serial);
        SkipClosed();
    }
    bool done() const override { return next_ >= serials_.size(); }
    // Stepping at the end does nothing; otherwise it advances and SkipClosed moves past any serial
    // no longer open.
    void step() override
    {
        if (done()) return;
        ++next_;
        SkipClosed();
    }
    // The serial is looked up again on each call, so a drawing closed after the last step yields
    // null here rather than a freed pointer.
    AcApDocument* document() override { return done() ? nullptr : FindDocument(serials_[next_]); }

private:
    void SkipClosed()
    {
        while (!done() && !FindDocument(serials_[next_])) ++next_;
    }
    std::vector<int> serials_;
    size_t next_ = 0;
};

class HostDocManager : public AcApDocManager {
public:
    // The lock mode is ignored. Activation comes first because ActivateDocument clears curDoc.
    // Example: with A active, setting B without activation stores curDoc = B; setting A stores
    // null, so curDocument falls back to activeDoc.
    Acad::ErrorStatus setCurDocument(AcApDocument* doc, AcAp::DocLockMode, bool activate) override
    {
        Host* h = Current();
        if (!h) return Acad::eInvalidContext;
        // Known rejects any pointer not in h->docs, such as a drawing already closed.
        Document* d = Known(doc);
        if (!d) return Acad::eInvalidInput;
        if (activate && d != h->activeDoc) ActivateDocument(d);
        // The active drawing is the current one by default; only another is remembered.
        h->curDoc = d == h->activeDoc ? nullptr : d;
        return Acad::eOk;
    }
    AcApDocumentIterator* newAcApDocumentIterator() override
    {
        // Returns a newly allocated iterator that the caller takes over, or null when there is no
        // host.
        return Current() ? new HostDocIterator : nullptr;
    }
    AcApDocument* curDocument() const override
    {
        Host* h = Current();
        // A null curDoc means "the active drawing".
        return h ? (h->curDoc ? h->curDoc : h->activeDoc) : nullptr;
    }
    AcApDocument* mdiActiveDocument() const override
    {
        Host* h = Current();
        return h ? h->activeDoc : nullptr;
    }
    int documentCount() const override
    {
        Host* h = Current();
        return h ? static_cast<int>(h->docs.size()) : 0;
    }
    // Locks nest as a plain count. Each one needs a matching unlockDocument, which refuses with
    // eNotApplicable to go below zero.
    Acad::ErrorStatus lockDocument(AcApDocument* doc) override
    {
        Document* d = Known(doc);
        if (!d) return Acad::eInvalidInput;
        ++d->locks;
        return Acad::eOk;
    }
    Acad::ErrorStatus unlockDocument(AcApDocument* doc) override
    {
        Document* d = Known(doc);
        if (!d || d->locks == 0) return Acad::eNotApplicable;
        --d->locks;
        return Acad::eOk;
    }
    // The unnamed flag is ignored. The text is recorded in h->sent and queued for the drawing,
    // which is activated on request. WM_NULL is then posted so the message loop wakes up and
    // IdleWork can drain the queued input.
    Acad::ErrorStatus sendStringToExecute(AcApDocument* doc, const wchar_t* text, bool activate, bool,
                                          bool bEchoString) override
    {
        Host* h = Current();
        if (!h) return Acad::eInvalidContext;
        Document* d = Known(doc);
        if (!d || !text) return Acad::eInvalidInput;
        h->sent.push_back(text);
        QueueString(d, text, bEchoString);
        if (activate && d != h->activeDoc) ActivateDocument(d);
        // Run after the current handler returns: from the message loop, never from here.
        if (h->frame && h->frame->m_hWnd) ::PostMessageW(h->frame->m_hWnd, WM_NULL, 0, 0);
        return Acad::eOk;
    }
    void pushResourceHandle(HINSTANCE hNewResourceFile) override
    {
        Host* h = Current();
        if (!h) return;
        // The previous MFC resource handle is saved on a stack, so pops restore handles in LIFO
        // order; popping an empty stack does nothing.
        h->resourceStack.push_back(AfxGetResourceHandle());
        AfxSetResourceHandle(hNewResourceFile);
    }
    void popResourceHandle() override
    {
        Host* h = Current();
        if (!h || h->resourceStack.empty()) return;
        AfxSetResourceHandle(h->resourceStack.back());
        h->resourceStack.pop_back();
    }

private:
    // Finds the pointer by address in the current host's list. It returns the same object only
    // when it belongs there, which checks foreign or stale pointers before they are used as
    // Document.
    static Document* Known(AcApDocument* doc)
    {
        Host* h = Current();
        if (!h || !doc) return nullptr;
        for (auto& d : h->docs) {
            if (d.get() == doc) return d.get();
        }
        return nullptr;
    }
};

// One manager at namespace scope. It keeps no state of its own: every call reads the Host returned
// by Current().
HostDocManager g_docManager;

}  // namespace

AcApDocManager* DocManager() { return &g_docManager; }

// A linear search by serial; null when there is no host or no open drawing has that serial.
Document* FindDocument(int serial)
{
    Host* h = Current();
    if (!h) return nullptr;
    for (auto& doc : h->docs) {
        if (doc->serial == serial) return doc.get();
    }
    return nullptr;
}

// Clearing curDoc makes the current drawing follow the active one. WM_MDIACTIVATE is sent only
// when a window exists, so a drawing without a window (no frame) still becomes active.
bool ActivateDocument(Document* doc)
{
    Host& h = H();
    if (!doc) return false;
    h.activeDoc = doc;
    h.curDoc = nullptr;
    if (doc->window && h.frame && h.frame->m_hWndMDIClient) {
        ::SendMessageW(h.frame->m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(doc->window), 0);
    }
    return true;
}

// Example: with three drawings and the active one at index 2, next = (2 + 1) % 3 = 0. If activeDoc
// is not in the list (for instance null), next stays 0 and the first drawing is activated.
bool ActivateNextDocument()
{
    Host& h = H();
    if (h.docs.empty()) return false;
    size_t next = 0;
    for (size_t i = 0; i < h.docs.size(); ++i) {
        if (h.docs[i].get() == h.activeDoc) next = (i + 1) % h.docs.size();
    }
    return ActivateDocument(h.docs[next].get());
}

Document* NewDocument(const std::wstring& path, const std::wstring& prefix, DrawingStyles styles)
{
    Host& h = H();
    auto doc = std::make_unique<Document>();
    // Serials only grow, so a closed drawing's serial is never handed out again, and the database
    // is keyed by it.
    doc->serial = h.nextSerial++;
    doc->path = path;
    doc->prefix = prefix;
    doc->styles = std::move(styles);
    doc->database = MakeDatabase(doc->serial);
    // d is taken before the unique_ptr moves into h.docs; it stays valid because the move does not
    // relocate the Document itself.
    Document* d = doc.get();
    d->lisp = std::make_unique<zklisp::Interpreter>(MakeLispHooks(d));

    // Without a frame or a registered class, the drawing still exists but has neither window nor
    // view.
    if (h.frame && h.frame->m_hWndMDIClient && RegisterDrawingClass()) {
        RECT rc{};
        ::GetClientRect(h.frame->m_hWndMDIClient, &rc);
        const std::wstring title = FileNamePart(path);
        MDICREATESTRUCTW mcs{};
        mcs.szClass = kDrawingClass;
        mcs.szTitle = title.c_str();
        mcs.hOwner = ModuleOfAddress(reinterpret_cast<const void*>(&DrawingProc));
        mcs.x = 0;
        mcs.y = 0;
        // The child fills the MDI client area but is at least 200 by 150; a minimized client of 0
        // by 0 gives 200 by 150.
        mcs.cx = std::max<LONG>(rc.right, 200);
        mcs.cy = std::max<LONG>(rc.bottom, 150);
        mcs.style = WS_VISIBLE;
        d->window = reinterpret_cast<HWND>(
            ::SendMessageW(h.frame->m_hWndMDIClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
        if (d->window) {
            // A CWnd subclass is attached so acedGetAcadDwgView can hand out a CWnd for the active
            // drawing; CloseDocument detaches it before the window is destroyed.
            d->view = std::make_unique<CWnd>();
            d->view->SubclassWindow(d->window);
        }
    }
    h.docs.push_back(std::move(doc));
    ActivateDocument(d);
    // The first open drawing switches the menu bar from the reduced set to the full one.
    if (h.docs.size() == 1) RebuildMenuBar();

    // Every module hears of the new drawing while it is the current one.
    h.curDoc = d;
    SendToModules(AcRx::kLoadDwgMsg);
    h.curDoc = nullptr;
    // Looked up again because a module handling kLoadDwgMsg may have closed the drawing; in that
    // case the result is null.
    return FindDocument(d->serial);
}

bool CloseDocument(Document* doc)
{
    Host& h = H();
    // A stale pointer is refused by checking its serial against the open drawings.
    if (!doc || !FindDocument(doc->serial)) return false;
    int serial = doc->serial;
    // The modules are told while the drawing still counts.
    h.curDoc = doc;
    SendToModules(AcRx::kUnloadDwgMsg);
    h.curDoc = nullptr;
    // A module may have closed the drawing while handling kUnloadDwgMsg; that nested close already
    // did the work, so this one just reports success.
    doc = FindDocument(serial);
    if (!doc) return true;
    doc->active.reset();
    doc->input.clear();
    if (doc->window) {
        HWND window = doc->window;
        // The handle is cleared first, so no lookup by window handle matches this drawing while
        // its window is torn down.
        doc->window = nullptr;
        if (doc->view) doc->view->UnsubclassWindow();
        if (h.frame && h.frame->m_hWndMDIClient) {
            ::SendMessageW(h.frame->m_hWndMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(window), 0);
        }
    }
    auto it = std::find_if(h.docs.begin(), h.docs.end(), [&](const auto& d) { return d.get() == doc; });
    // Moved out of the vector so the Document stays alive until the end of this function while
    // curDoc and activeDoc are compared with it.
    std::unique_ptr<Document> closing = std::move(*it);
    h.docs.erase(it);
    if (h.curDoc == closing.get()) h.curDoc = nullptr;
    if (h.activeDoc == closing.get()) {
        h.activeDoc = nullptr;
        // Activation passes to the last drawing in the list.
        if (!h.docs.empty()) ActivateDocument(h.docs.back().get());
    }
    // Closing the last drawing brings back the reduced menu bar.
    if (h.docs.empty()) RebuildMenuBar();
    return true;
}

}  // namespace zkhost

AcApDocManager* acDocManagerPtr() { return zkhost::DocManager(); }

// Null when there is no active drawing or when it has no window and so no view.
CWnd* acedGetAcadDwgView()
{
    zkhost::Host* h = zkhost::Current();
    if (!h || !h->activeDoc) return nullptr;
    return h->activeDoc->view.get();
}
