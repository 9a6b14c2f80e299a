// The dimension styles and text styles of the working drawing, as the scale bar's two
// lists show them, and the current one of each.
#pragma once

#include "platform/host/arxhost.h"

#include <string>
#include <vector>

struct CAcadStyle {
    std::wstring strName;  // as the drawing holds it
    AcDbObjectId objId;
};

// Fill `styles` in the drawing's table order (text styles made from a shape file left
// out) and return the index of the entry named like DIMSTYLE / TEXTSTYLE in any case;
// 0 when none is, or when there is no working database.
int GetDimStyles(std::vector<CAcadStyle>& styles);
int GetTextStyles(std::vector<CAcadStyle>& styles);
