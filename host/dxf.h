// What the host reads of an ASCII DXF drawing: its dimension and text styles and the
// current ones. Pure C++, no Windows header.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zkhost {

struct TextStyle {
    std::wstring name;
    bool shapeFile = false;  // flag 1 of group 70: the style holds a shape file, not a font
};

struct DrawingStyles {
    std::vector<std::wstring> dimStyles;
    std::vector<TextStyle> textStyles;
    std::wstring dimStyle;   // $DIMSTYLE
    std::wstring textStyle;  // $TEXTSTYLE
};

// The styles of a new drawing.
DrawingStyles DefaultStyles();
// Reads the group-code/value pairs of a DXF text; nullopt when it is not one (a code that is
// not a number, a pair cut off, no EOF).
std::optional<DrawingStyles> ReadDxfStyles(const std::wstring& text);

}  // namespace zkhost
