// A picture of the main frame, the windows it owns and an open popup menu, as they show
// on the screen, as a PNG file written by the platform's own image encoder (the Windows Imaging Component).
#include "host/internal.h"

#include <wincodec.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace zkhost {

namespace {

// Releases a COM interface when it goes.
template <class T>
struct ComPtr {
    T* p = nullptr;
    ~ComPtr()
    {
        if (p) p->Release();
    }
    T** operator&() { return &p; }
    T* operator->() const { return p; }
};

// COM for the calling thread, for as long as the object lives.
struct ComScope {
    HRESULT result = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    ~ComScope()
    {
        if (SUCCEEDED(result)) ::CoUninitialize();
    }
};

// Rows of 24-bit blue-green-red pixels, top row first, into a PNG file.
bool WritePng(const std::wstring& path, UINT width, UINT height, std::vector<uint8_t>& bgr)
{
    ComScope com;
    ComPtr<IWICImagingFactory> factory;
    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapEncoder> encoder;
    ComPtr<IWICBitmapFrameEncode> frame;
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    const UINT stride = width * 3;
    return SUCCEEDED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                        IID_IWICImagingFactory, reinterpret_cast<void**>(&factory))) &&
           SUCCEEDED(factory->CreateStream(&stream)) &&
           SUCCEEDED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)) &&
           SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) &&
           SUCCEEDED(encoder->Initialize(stream.p, WICBitmapEncoderNoCache)) &&
           SUCCEEDED(encoder->CreateNewFrame(&frame, nullptr)) && SUCCEEDED(frame->Initialize(nullptr)) &&
           SUCCEEDED(frame->SetSize(width, height)) && SUCCEEDED(frame->SetPixelFormat(&format)) &&
           IsEqualGUID(format, GUID_WICPixelFormat24bppBGR) &&
           SUCCEEDED(frame->WritePixels(height, stride, stride * height, bgr.data())) &&
           SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

}  // namespace

}  // namespace zkhost

using namespace zkhost;

bool hostctl::Screenshot(const std::wstring& path)
{
    Host* h = Current();
    if (!h || !h->frame || !h->frame->m_hWnd) return false;
    HWND hwnd = h->frame->m_hWnd;
    // Everything painted first: the picture is taken from the screen, where the frame shows.
    ::ShowWindow(hwnd, SW_SHOW);
    ::SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // The frame's own windows (floating bars, dialogs) stay above it in their order, as they
    // do on screen when a window manager keeps them there: the lowest is raised first.
    struct Owned {
        HWND frame;
        std::vector<HWND> windows;  // topmost first, as the system lists them
    } owned{hwnd, {}};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM param) -> BOOL {
            auto* o = reinterpret_cast<Owned*>(param);
            if (window != o->frame && ::IsWindowVisible(window) && ::GetWindow(window, GW_OWNER) == o->frame)
                o->windows.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&owned));
    for (auto it = owned.windows.rbegin(); it != owned.windows.rend(); ++it) {
        // Through the topmost band and back: the system restacks a window it already
        // counts as above the frame, whatever an activation did to the screen meanwhile.
        const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
        ::SetWindowPos(*it, HWND_TOPMOST, 0, 0, 0, 0, flags);
        ::SetWindowPos(*it, HWND_NOTOPMOST, 0, 0, 0, 0, flags);
    }
    ::RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    hostctl::Pump();
    ::Sleep(200);
    hostctl::Pump();
    // The frame with its own windows, wherever on the screen they float.
    RECT rc;
    ::GetWindowRect(hwnd, &rc);
    for (HWND window : owned.windows) {
        RECT own;
        if (::GetWindowRect(window, &own)) ::UnionRect(&rc, &rc, &own);
    }
    if (const Popup* popup = OpenPopup()) {
        const RECT menu{popup->shown.x, popup->shown.y, popup->shown.x + popup->width, popup->shown.y + popup->height};
        ::UnionRect(&rc, &rc, &menu);
    }
    const RECT screenRect{::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN),
                          ::GetSystemMetrics(SM_XVIRTUALSCREEN) + ::GetSystemMetrics(SM_CXVIRTUALSCREEN),
                          ::GetSystemMetrics(SM_YVIRTUALSCREEN) + ::GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    ::IntersectRect(&rc, &rc, &screenRect);
    const int width = rc.right - rc.left, height = rc.bottom - rc.top;
    if (width <= 0 || height <= 0) return false;

    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool ok = false;
    if (bitmap && memory) {
        HGDIOBJ old = ::SelectObject(memory, bitmap);
        ::BitBlt(memory, 0, 0, width, height, screen, rc.left, rc.top, SRCCOPY);
        ::GdiFlush();
        if (const Popup* popup = OpenPopup()) {  // a scripted popup is drawn, not shown: add it
            auto* target = static_cast<uint32_t*>(bits);
            for (int y = 0; y < popup->height; ++y) {
                for (int x = 0; x < popup->width; ++x) {
                    const int tx = popup->shown.x - rc.left + x, ty = popup->shown.y - rc.top + y;
                    if (tx < 0 || ty < 0 || tx >= width || ty >= height) continue;
                    target[static_cast<size_t>(ty) * width + tx] = popup->pixels[static_cast<size_t>(y) * popup->width + x];
                }
            }
        }
        std::vector<uint8_t> bgr(static_cast<size_t>(width) * height * 3);
        const auto* pixels = static_cast<const uint8_t*>(bits);
        for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i)
            std::copy_n(pixels + i * 4, 3, bgr.begin() + static_cast<std::ptrdiff_t>(i * 3));
        ::SelectObject(memory, old);
        ok = WritePng(path, static_cast<UINT>(width), static_cast<UINT>(height), bgr);
    }
    if (bitmap) ::DeleteObject(bitmap);
    if (memory) ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return ok;
}
