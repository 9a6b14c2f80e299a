// A picture of the main frame as a PNG file (stored deflate blocks: no compressor needed).
#include "host/internal.h"

#include <vector>

#include <cstdint>
#include <fstream>

namespace zkhost {

namespace {

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0)
{
    static uint32_t table[256];
    static bool ready = false;
    if (!ready) {
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        ready = true;
    }
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void Chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data)
{
    Put32(png, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    Put32(png, Crc32(body.data(), body.size()));
}

std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgb)
{
    std::vector<uint8_t> raw;  // each row: filter byte 0, then RGB
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), rgb.begin() + static_cast<size_t>(y) * width * 3,
                   rgb.begin() + static_cast<size_t>(y + 1) * width * 3);
    }
    std::vector<uint8_t> z{0x78, 0x01};
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    for (size_t pos = 0; pos < raw.size() || pos == 0;) {
        size_t n = std::min<size_t>(65535, raw.size() - pos);
        bool last = pos + n >= raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<uint8_t>(n));
        z.push_back(static_cast<uint8_t>(n >> 8));
        z.push_back(static_cast<uint8_t>(~n));
        z.push_back(static_cast<uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
        pos += n;
        if (last) break;
    }
    Put32(z, (b << 16) | a);

    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    Put32(header, static_cast<uint32_t>(width));
    Put32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", {});
    return png;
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
    RECT rc;
    ::GetWindowRect(hwnd, &rc);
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
                    const int tx = popup->at.x - rc.left + x, ty = popup->at.y - rc.top + y;
                    if (tx < 0 || ty < 0 || tx >= width || ty >= height) continue;
                    target[static_cast<size_t>(ty) * width + tx] = popup->pixels[static_cast<size_t>(y) * popup->width + x];
                }
            }
        }
        std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
        const auto* pixels = static_cast<const uint8_t*>(bits);
        for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
            rgb[i * 3] = pixels[i * 4 + 2];
            rgb[i * 3 + 1] = pixels[i * 4 + 1];
            rgb[i * 3 + 2] = pixels[i * 4];
        }
        ::SelectObject(memory, old);
        std::vector<uint8_t> png = EncodePng(width, height, rgb);
        std::ofstream out(path.c_str(), std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        ok = static_cast<bool>(out);
    }
    if (bitmap) ::DeleteObject(bitmap);
    if (memory) ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return ok;
}
