// The host's picture of its frame: a PNG file that the platform's own decoder reads back
// at the frame's size, with the frame's pixels in it.
#include "support.h"

#include <wincodec.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace hosttest {
namespace {

struct Decoded {
    UINT width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 32-bit blue-green-red-alpha, top row first
};

Decoded DecodePng(const std::wstring& path)
{
    Decoded decoded;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IWICImagingFactory* factory = nullptr;
    IWICBitmapDecoder* decoder = nullptr;
    IWICBitmapFrameDecode* frame = nullptr;
    IWICFormatConverter* converter = nullptr;
    GUID container{};
    if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                   reinterpret_cast<void**>(&factory))) &&
        SUCCEEDED(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                                     WICDecodeMetadataCacheOnDemand, &decoder)) &&
        SUCCEEDED(decoder->GetContainerFormat(&container)) && IsEqualGUID(container, GUID_ContainerFormatPng) &&
        SUCCEEDED(decoder->GetFrame(0, &frame)) && SUCCEEDED(factory->CreateFormatConverter(&converter)) &&
        SUCCEEDED(converter->Initialize(frame, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0,
                                        WICBitmapPaletteTypeCustom)) &&
        SUCCEEDED(converter->GetSize(&decoded.width, &decoded.height))) {
        decoded.pixels.resize(static_cast<size_t>(decoded.width) * decoded.height);
        converter->CopyPixels(nullptr, decoded.width * 4, static_cast<UINT>(decoded.pixels.size() * 4),
                              reinterpret_cast<BYTE*>(decoded.pixels.data()));
    }
    for (IUnknown* object : std::initializer_list<IUnknown*>{converter, frame, decoder, factory})
        if (object) object->Release();
    CoUninitialize();
    return decoded;
}

using Screenshot = HostTest;

TEST_F(Screenshot, IsAPngOfTheFrameAtItsSize)
{
    const HWND frame = adsw_acadMainWnd();
    ASSERT_TRUE(frame);
    const std::wstring path = (std::filesystem::temp_directory_path() / L"zk-screenshot-test.png").wstring();
    std::filesystem::remove(path);
    ASSERT_TRUE(hostctl::Screenshot(path));

    const Decoded picture = DecodePng(path);
    RECT rc{};
    GetWindowRect(frame, &rc);
    EXPECT_EQ(picture.width, static_cast<UINT>(rc.right - rc.left));
    EXPECT_EQ(picture.height, static_cast<UINT>(rc.bottom - rc.top));
    ASSERT_FALSE(picture.pixels.empty());
    // Not one flat colour: the caption, menu bar and command line are in it.
    const uint32_t first = picture.pixels.front();
    EXPECT_TRUE(std::any_of(picture.pixels.begin(), picture.pixels.end(), [&](uint32_t p) { return p != first; }));
    // Compressed: a frame of mostly flat colour takes a fraction of its raw size.
    EXPECT_LT(std::filesystem::file_size(path), picture.pixels.size());
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace hosttest
