// The toolbar layout file "VK50.BAR" beside the module: plain ASCII text, one line per
// toolbar 0 to 32, "flag,x,y" (show flag, then the screen position of the floating
// toolbar's top-left corner in pixels), then one line holding the layout number.
// Lines end in CR LF. Pure: reading and writing the text, no file access.
#pragma once

#include "toolbars/catalogue.h"
#include "toolbars/presets.h"

#include <array>
#include <string>
#include <string_view>

inline constexpr int kDefaultBarX = 153;
inline constexpr int kDefaultBarY = 153;
inline constexpr int kScreenMargin = 100;  // a restored toolbar keeps this much of the screen to its right and below

struct BarPlace {
    int show = 0;
    int x = kDefaultBarX;
    int y = kDefaultBarY;
};

struct BarLayout {
    std::array<BarPlace, kBarCount> bars{};
    int layout = kNoLayout;
};

std::string FormatBarLayout(const BarLayout& layout);

// A toolbar line that is missing or does not scan gives flag 0 at the default place; a
// missing or broken layout line gives 99. Positions read are pulled inside the screen:
// x into 1 .. width - 100, y into 1 .. height - 100.
BarLayout ParseBarLayout(std::string_view text, int screenWidth, int screenHeight);
