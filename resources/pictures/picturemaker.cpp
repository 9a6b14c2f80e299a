// Draws the toolbox's pictures at build time, so no binary picture is kept in the
// sources: the menu bar's button icons and cursor, the toolbar buttons' icons (one per
// icon id of the toolbar catalogue, which is compiled in), the toolbar menu strips, and
// one menu icon per item name of the menu-bar file for the icon library "Pictlib.dll".
// Built with the build machine's own compiler and run there.
//
//   picturemaker <menu file (UTF-8)> <output folder>
//
// writes <out>/i<id>.ico, <out>/c30900.cur, <out>/s<id>.bmp, <out>/pictlib/<NAME>.bmp,
// <out>/b30065.bmp (the tip dialog's picture),
// <out>/toolbaricons.rc (the toolbar icons as module resources) and <out>/Pictlib.rc. Every picture is a coloured shape with one or two white
// letters; black is the transparent colour of the menu images, so no shape uses it.
#include "toolbars/catalogue.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Rgb {
    uint8_t r, g, b;
};
constexpr Rgb kTransparent{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kOutline{40, 40, 48};

enum class Shape { Circle, Square, Diamond, Triangle, Shield, Bars };

// ---------------------------------------------------------------------------
// Tables

// Menu icons by the item name's prefix: the toolbox's areas in their own colour and shape.
struct Category {
    const char* prefix;
    Rgb colour;
    Shape shape;
};
constexpr Category kCategories[] = {
    {"ID_MAIN_", {30, 90, 200}, Shape::Circle},     {"ID_SET6_", {90, 100, 150}, Shape::Square},
    {"ID_SET_", {96, 104, 120}, Shape::Square},     {"ID_AID_", {20, 140, 140}, Shape::Circle},
    {"ID_LIB_", {150, 90, 40}, Shape::Square},      {"ID_HNT_", {200, 110, 30}, Shape::Square},
    {"ID_JC_", {170, 140, 20}, Shape::Triangle},    {"ID_QT_", {170, 60, 50}, Shape::Square},
    {"ID_GJGHT_", {60, 90, 160}, Shape::Diamond},   {"ID_GJG_", {70, 110, 180}, Shape::Diamond},
    {"ID_GJHT_", {120, 70, 170}, Shape::Square},    {"ID_GJ_", {190, 40, 60}, Shape::Shield},
    {"ID_DRAW_", {40, 150, 70}, Shape::Triangle},   {"ID_ZX_", {30, 130, 60}, Shape::Circle},
    {"ID_PFZ_", {150, 50, 150}, Shape::Square},     {"ID_PFL_", {150, 50, 120}, Shape::Diamond},
    {"ID_PFQ_", {130, 60, 160}, Shape::Shield},     {"ID_PFJ_", {110, 70, 150}, Shape::Triangle},
    {"ID_TX_", {30, 120, 200}, Shape::Diamond},     {"ID_GJ", {190, 40, 60}, Shape::Shield},
    {"ID_WZ_", {60, 60, 170}, Shape::Square},       {"ID_CC_", {20, 150, 170}, Shape::Triangle},
    {"ID_BG_", {90, 140, 40}, Shape::Square},       {"ID_ED_", {200, 80, 40}, Shape::Circle},
    {"ID_EDIT_", {210, 120, 40}, Shape::Circle},    {"ID_LAY_", {170, 170, 40}, Shape::Bars},
    {"ID_BAR_", {80, 120, 150}, Shape::Bars},       {"ID_DEMO_", {210, 60, 120}, Shape::Triangle},
    {"ID_TOOL_", {100, 100, 100}, Shape::Circle},
};
constexpr Category kOtherItems{"", {120, 120, 120}, Shape::Circle};

// The module's button icons (16 x 16).
struct ButtonIcon {
    int id;
    Rgb colour;
    Shape shape;
    const char* letters;
};
constexpr ButtonIcon kButtonIcons[] = {
    {30018, {200, 40, 40}, Shape::Circle, "X"},     // leave the toolbox
    {30022, {20, 140, 140}, Shape::Circle, "F"},    // 辅助功能
    {32166, {200, 110, 30}, Shape::Square, "GJ"},   // 构件设计
    {30125, {40, 150, 70}, Shape::Triangle, "Z"},   // 专业绘图工具
    {30020, {30, 120, 200}, Shape::Diamond, "T"},   // 通用绘图工具
    {30028, {80, 120, 150}, Shape::Bars, "B"},      // 工具条组合
    {30137, {96, 104, 120}, Shape::Square, "S"},    // 设置
    // The scale bar: the mode buttons lit while the pointer is inside, grey outside.
    {30068, {30, 120, 200}, Shape::Square, "L"},    // 长度换算
    {30071, {150, 150, 150}, Shape::Square, "L"},
    {30067, {30, 150, 70}, Shape::Square, "XY"},    // @ΔxΔy换算
    {30072, {150, 150, 150}, Shape::Square, "XY"},
    {30069, {200, 110, 30}, Shape::Square, "LA"},   // @L<θ换算
    {30070, {150, 150, 150}, Shape::Square, "LA"},
    {30117, {20, 150, 170}, Shape::Triangle, "D"},  // 尺寸样式管理器
    {30118, {60, 60, 170}, Shape::Square, "T"},     // 文字样式管理器
    {30130, {120, 70, 170}, Shape::Diamond, "W"},   // 图形窗口切换
    {32003, {210, 60, 120}, Shape::Circle, "Q"},    // 澄岭结构工具箱乐园
};

// The toolbar buttons' icons: each toolbar's colour and shape, by toolbar number, with
// two letters of the command or menu entry the button runs.
struct BarLook {
    Rgb colour;
    Shape shape;
};
constexpr Rgb kAid{20, 140, 140}, kMembers{200, 110, 30}, kAxis{30, 130, 60}, kPlan{150, 50, 150},
    kLine{30, 120, 200}, kSteel{190, 40, 60}, kText{60, 60, 170}, kDim{20, 150, 170}, kTable{90, 140, 40},
    kSteelwork{60, 90, 160}, kSymbol{40, 150, 70}, kEdit{210, 120, 40}, kSlab{120, 70, 170}, kLayer{170, 170, 40};
constexpr BarLook kBarLooks[kBarCount] = {
    {kAid, Shape::Circle},        {kMembers, Shape::Square},   {kPlan, Shape::Diamond},      // 0 - 2
    {kLine, Shape::Diamond},      {kEdit, Shape::Circle},      {kAid, Shape::Square},        // 3 - 5
    {kAxis, Shape::Circle},       {kSlab, Shape::Square},      {kLine, Shape::Diamond},      // 6 - 8
    {kSteel, Shape::Shield},      {kText, Shape::Square},      {kDim, Shape::Triangle},      // 9 - 11
    {kTable, Shape::Square},      {kSteelwork, Shape::Diamond}, {kSteelwork, Shape::Diamond}, // 12 - 14
    {kSymbol, Shape::Triangle},   {kSymbol, Shape::Circle},    {kMembers, Shape::Square},    // 15 - 17
    {kMembers, Shape::Triangle},  {kMembers, Shape::Shield},   {kSlab, Shape::Square},       // 18 - 20
    {kAxis, Shape::Circle},       {kPlan, Shape::Square},      {kPlan, Shape::Diamond},      // 21 - 23
    {kPlan, Shape::Shield},       {kLine, Shape::Diamond},     {kSteel, Shape::Shield},      // 24 - 26
    {kText, Shape::Square},       {kDim, Shape::Triangle},     {kTable, Shape::Square},      // 27 - 29
    {kSteelwork, Shape::Diamond}, {kSymbol, Shape::Triangle},  {kLayer, Shape::Bars},        // 30 - 32
};

// The edit toolbar's icons for its second and third edit modes (the first mode's come
// from the catalogue): the edit colour, a shape per mode, the action's letters and the
// mode's number on the mode switch.
constexpr ButtonIcon kEditModeIcons[] = {
    {30311, {210, 120, 40}, Shape::Diamond, "2"},  {30319, {210, 120, 40}, Shape::Diamond, "MV"},
    {30317, {210, 120, 40}, Shape::Diamond, "CP"}, {30318, {210, 120, 40}, Shape::Diamond, "DL"},
    {30320, {210, 120, 40}, Shape::Diamond, "RT"}, {30321, {210, 120, 40}, Shape::Diamond, "SC"},
    {30307, {170, 90, 30}, Shape::Shield, "3"},    {30306, {170, 90, 30}, Shape::Shield, "MV"},
    {30322, {170, 90, 30}, Shape::Shield, "CP"},   {30309, {170, 90, 30}, Shape::Shield, "DL"},
    {30324, {170, 90, 30}, Shape::Shield, "RT"},   {30323, {170, 90, 30}, Shape::Shield, "SC"},
};

// Toolbar menu strips: the pictures of the plain entries of one submenu, in order.
struct Strip {
    int id;
    int group;
    int submenu;
};
constexpr Strip kStrips[] = {
    {31100, 4, 1}, {31101, 4, 0}, {31102, 4, 2}, {31103, 4, 3}, {31104, 4, 4}, {31105, 3, 0},
    {31106, 4, 8}, {31107, 4, 6}, {31108, 4, 7}, {31109, 4, 5}, {31110, 3, 1},
};

// A 5 x 7 letter font.
const std::map<char, std::vector<const char*>> kFont = {
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ####", "#    ", "#    ", "#    ", "#    ", "#    ", " ####"}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'G', {" ####", "#    ", "#    ", "#  ##", "#   #", "#   #", " ####"}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "#####"}},
    {'J', {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "## ##", "#   #"}},
    {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#### ", "    #", "    #", " ### ", "    #", "    #", "#### "}},
    {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {'6', {" ### ", "#    ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "    #", " ### "}},
};

// ---------------------------------------------------------------------------
// Drawing

struct Picture {
    int width, height;
    std::vector<Rgb> pixels;  // top-down rows
    std::vector<bool> opaque;

    Picture(int w, int h) : width(w), height(h), pixels(size_t(w) * h, kTransparent), opaque(size_t(w) * h, false) {}
    void Set(int x, int y, Rgb c)
    {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        pixels[size_t(y) * width + x] = c;
        opaque[size_t(y) * width + x] = true;
    }
    bool IsOpaque(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < width && y < height && opaque[size_t(y) * width + x];
    }
};

bool InShape(Shape shape, double x, double y, double w, double h)
{
    const double cx = w / 2, cy = h / 2, nx = (x - cx) / (w / 2), ny = (y - cy) / (h / 2);
    switch (shape) {
    case Shape::Circle: return nx * nx + ny * ny <= 1.0;
    case Shape::Square: return std::fabs(nx) <= 0.9 && std::fabs(ny) <= 0.9 && !(std::fabs(nx) > 0.75 && std::fabs(ny) > 0.75);
    case Shape::Diamond: return std::fabs(nx) + std::fabs(ny) <= 1.15;
    case Shape::Triangle: return ny >= -1.0 && ny <= 0.95 && std::fabs(nx) <= (ny + 1.0) / 1.95 + 0.05;
    case Shape::Shield: return std::fabs(nx) <= 0.9 && (ny <= 0.2 || nx * nx + (ny - 0.2) * (ny - 0.2) / 0.64 <= 0.81);
    case Shape::Bars: return std::fabs(nx) <= 0.95 && ny >= -0.75 && ny <= 0.75;  // a bar lying flat
    }
    return false;
}

void DrawShape(Picture& p, Shape shape, Rgb colour, int x0, int w, int h)
{
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (InShape(shape, x + 0.5, y + 0.5, w, h)) p.Set(x0 + x, y, colour);
        }
    }
    // A dark rim where the shape meets the transparent background, so light shapes stand out.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!InShape(shape, x + 0.5, y + 0.5, w, h)) continue;
            const bool edge = !InShape(shape, x - 0.5, y + 0.5, w, h) || !InShape(shape, x + 1.5, y + 0.5, w, h) ||
                              !InShape(shape, x + 0.5, y - 0.5, w, h) || !InShape(shape, x + 0.5, y + 1.5, w, h);
            if (edge) p.Set(x0 + x, y, kOutline);
        }
    }
}

void DrawLetters(Picture& p, const std::string& letters, int x0, int w, int h)
{
    const int count = static_cast<int>(letters.size());
    const int textWidth = count * 5 + (count - 1);
    int x = x0 + (w - textWidth) / 2;
    const int y0 = (h - 7) / 2 + (h % 2 == 0 ? 1 : 0);
    for (char c : letters) {
        auto glyph = kFont.find(c);
        if (glyph != kFont.end()) {
            for (int row = 0; row < 7; ++row) {
                for (int col = 0; col < 5; ++col) {
                    if (glyph->second[size_t(row)][col] == '#') p.Set(x + col, y0 + row, kWhite);
                }
            }
        }
        x += 6;
    }
}

void DrawIcon(Picture& p, int x0, int w, int h, Shape shape, Rgb colour, const std::string& letters)
{
    DrawShape(p, shape, colour, x0, w, h);
    DrawLetters(p, letters, x0, w, h);
}

// ---------------------------------------------------------------------------
// Files

void Put16(std::string& out, uint16_t v) { out.append({char(v & 0xFF), char(v >> 8)}); }
void Put32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}

void Write(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// 24-bit bottom-up BMP; transparent pixels stay black.
void WriteBmp(const fs::path& path, const Picture& p)
{
    const uint32_t stride = (uint32_t(p.width) * 3 + 3) & ~3u;
    const uint32_t imageSize = stride * uint32_t(p.height);
    std::string out = "BM";
    Put32(out, 14 + 40 + imageSize);
    Put32(out, 0);
    Put32(out, 14 + 40);
    Put32(out, 40);
    Put32(out, uint32_t(p.width));
    Put32(out, uint32_t(p.height));
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);
    Put32(out, imageSize);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    for (int y = p.height - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < p.width; ++x) {
            const Rgb c = p.pixels[size_t(y) * p.width + x];
            row.append({char(c.b), char(c.g), char(c.r)});
        }
        row.resize(stride, '\0');
        out += row;
    }
    Write(path, out);
}

// One 32-bit image with its AND mask, as icon and cursor files hold it.
std::string IconImage(const Picture& p)
{
    std::string out;
    Put32(out, 40);
    Put32(out, uint32_t(p.width));
    Put32(out, uint32_t(p.height * 2));
    Put16(out, 1);
    Put16(out, 32);
    for (int i = 0; i < 6; ++i) Put32(out, 0);
    for (int y = p.height - 1; y >= 0; --y) {
        for (int x = 0; x < p.width; ++x) {
            const Rgb c = p.pixels[size_t(y) * p.width + x];
            out.append({char(c.b), char(c.g), char(c.r), char(p.IsOpaque(x, y) ? 0xFF : 0)});
        }
    }
    const int maskStride = ((p.width + 31) / 32) * 4;
    for (int y = p.height - 1; y >= 0; --y) {
        std::string row(size_t(maskStride), '\0');
        for (int x = 0; x < p.width; ++x) {
            if (!p.IsOpaque(x, y)) row[size_t(x / 8)] = char(row[size_t(x / 8)] | (0x80 >> (x % 8)));
        }
        out += row;
    }
    return out;
}

// kind 1: icon; kind 2: cursor with its hot spot.
void WriteIconFile(const fs::path& path, const Picture& p, uint16_t kind, uint16_t hotX = 0, uint16_t hotY = 0)
{
    const std::string image = IconImage(p);
    std::string out;
    Put16(out, 0);
    Put16(out, kind);
    Put16(out, 1);
    out.push_back(char(p.width));
    out.push_back(char(p.height));
    out.push_back(0);
    out.push_back(0);
    Put16(out, kind == 1 ? 1 : hotX);
    Put16(out, kind == 1 ? 32 : hotY);
    Put32(out, uint32_t(image.size()));
    Put32(out, 6 + 16);
    Write(path, out + image);
}

// The button cursor: an arrow with an orange tag, so it is told from the system's.
Picture ButtonCursor()
{
    Picture p(32, 32);
    auto inArrow = [](int x, int y) {
        if (y < 0 || x < 0) return false;
        if (y <= 15) return x <= y * 2 / 3;                               // the head
        return y <= 21 && x >= (y - 10) / 2 + 3 && x <= (y - 10) / 2 + 5;   // the tail
    };
    for (int y = 0; y < 22; ++y) {
        for (int x = 0; x < 14; ++x) {
            if (!inArrow(x, y)) continue;
            const bool edge = !inArrow(x - 1, y) || !inArrow(x + 1, y) || !inArrow(x, y - 1) || !inArrow(x, y + 1);
            p.Set(x, y, edge ? Rgb{1, 1, 1} : kWhite);
        }
    }
    for (int y = 16; y < 24; ++y) {
        for (int x = 12; x < 20; ++x) p.Set(x, y, (y == 16 || y == 23 || x == 12 || x == 19) ? Rgb{1, 1, 1} : Rgb{240, 140, 20});
    }
    return p;
}

// ---------------------------------------------------------------------------
// The menu-bar file: item names, and the plain entries of each submenu

struct MenuNames {
    std::vector<std::string> items;                             // every item name, in file order
    std::map<std::pair<int, int>, std::vector<std::string>> submenuItems;  // (group, submenu) -> plain entries
};

std::string Trimmed(const std::string& s)
{
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

MenuNames ReadMenuNames(const fs::path& path)
{
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    MenuNames names;
    int group = -1, submenu = -1, depth = 0;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() <= 2 || line[0] == '#' || Trimmed(line).empty()) continue;
        if (line[0] == '[') {
            if (line.compare(0, 3, "[->") == 0) {
                if (depth == 0) ++submenu;
                ++depth;
            } else if (line.compare(0, 3, "[<-") == 0) {
                depth = depth > 0 ? depth - 1 : 0;
            } else if (line.compare(0, 3, "[--") != 0) {
                ++group;
                submenu = -1;
                depth = 0;
            }
            continue;
        }
        const std::string name = line.substr(0, line.find_first_of(" \t"));
        if (name.empty()) continue;
        names.items.push_back(name);
        const bool closes = line.find("[<-") != std::string::npos;
        if (depth == 1) names.submenuItems[{group, submenu}].push_back(name);
        if (closes && depth > 0) --depth;
    }
    return names;
}

const Category& CategoryOf(const std::string& name)
{
    for (const Category& c : kCategories) {
        if (name.rfind(c.prefix, 0) == 0) return c;
    }
    return kOtherItems;
}

// Two letters of the name's last part ("ID_SET_BARPOS" -> "BA"), digits kept.
std::string LettersOf(const std::string& name)
{
    const size_t underscore = name.rfind('_');
    std::string last = underscore == std::string::npos ? name : name.substr(underscore + 1);
    std::string letters;
    for (char c : last) {
        if (letters.size() == 2) break;
        if (kFont.count(char(std::toupper(static_cast<unsigned char>(c))))) letters.push_back(char(std::toupper(static_cast<unsigned char>(c))));
    }
    return letters;
}

// Two letters of what a toolbar button runs: past the toolbox's prefixes and the
// "_BARTWO" of the second-row toolbars, the first and the last letter, which tell the
// buttons of one toolbar apart better than its first two ("LDSTLB " -> "SB",
// "QXCOMTX " -> "TX", "LDTAB1_Z " -> "TZ", "ID_DRAW_GEO" -> "GO").
std::string ButtonLetters(const wchar_t* target)
{
    std::string name;
    for (const wchar_t* c = target; *c && *c != L' '; ++c) name.push_back(char(std::toupper(int(*c & 0x7F))));
    if (const size_t suffix = name.find("_BARTWO"); suffix != std::string::npos) name.erase(suffix);
    if (const size_t underscore = name.rfind('_'); name.rfind("ID_", 0) == 0 && underscore != std::string::npos)
        name.erase(0, underscore + 1);
    for (const char* prefix : {"LGH_", "QXCOM", "QX", "LD", "LE", "LS"}) {
        if (name.rfind(prefix, 0) == 0 && name.size() > std::strlen(prefix)) {
            name.erase(0, std::strlen(prefix));
            break;
        }
    }
    std::string drawable;
    for (char c : name) {
        if (kFont.count(c)) drawable.push_back(c);
    }
    if (drawable.size() <= 2) return drawable;
    return {drawable.front(), drawable.back()};
}

// The tip dialog's picture (bitmap 30065): a light bulb on white, 48 x 48.
Picture TipPicture()
{
    Picture p(48, 48);
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) p.Set(x, y, kWhite);
    }
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 48; ++x) {
            const double dx = (x + 0.5 - 24) / 15, dy = (y + 0.5 - 18) / 15;
            const double d = dx * dx + dy * dy;
            if (d <= 1.0) p.Set(x, y, d > 0.8 ? kOutline : Rgb{250, 210, 40});
        }
    }
    for (int y = 32; y < 44; ++y) {
        for (int x = 17; x < 31; ++x) p.Set(x, y, (y % 4 == 0 || x == 17 || x == 30) ? kOutline : Rgb{150, 150, 160});
    }
    for (int y = 10; y < 24; ++y) p.Set(20 + (y % 2), y, Rgb{255, 250, 200});  // a glint
    return p;
}

// One icon per icon id of the catalogue that the menu bar does not draw already; the
// first button using an id gives its picture.
void WriteToolbarIcons(const fs::path& out)
{
    std::ostringstream rc;
    rc << "// Generated by picturemaker: one icon per icon id of the toolbar catalogue.\n";
    std::map<int, bool> written;
    for (const ButtonIcon& icon : kButtonIcons) written[icon.id] = true;
    for (const ButtonIcon& icon : kEditModeIcons) {
        if (written[icon.id]) continue;
        written[icon.id] = true;
        Picture p(16, 16);
        DrawIcon(p, 0, 16, 16, icon.shape, icon.colour, icon.letters);
        const std::string file = "i" + std::to_string(icon.id) + ".ico";
        WriteIconFile(out / file, p, 1);
        rc << icon.id << " ICON \"" << file << "\"\n";
    }
    for (const CatalogueButton& button : CatalogueButtons()) {
        if (written[button.icon]) continue;
        written[button.icon] = true;
        const BarLook& look = kBarLooks[button.toolbar];
        Picture p(16, 16);
        DrawIcon(p, 0, 16, 16, look.shape, look.colour, ButtonLetters(button.target));
        const std::string file = "i" + std::to_string(button.icon) + ".ico";
        WriteIconFile(out / file, p, 1);
        rc << button.icon << " ICON \"" << file << "\"\n";
    }
    std::ofstream(out / "toolbaricons.rc") << rc.str();
}

void DrawMenuIcon(Picture& p, int x0, const std::string& name)
{
    const Category& c = CategoryOf(name);
    DrawIcon(p, x0, 16, 15, c.shape, c.colour, LettersOf(name));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: picturemaker <menu file> <output folder>\n";
        return 2;
    }
    try {
        const fs::path out = argv[2];
        fs::create_directories(out / "pictlib");
        const MenuNames names = ReadMenuNames(argv[1]);

        for (const ButtonIcon& icon : kButtonIcons) {
            Picture p(16, 16);
            DrawIcon(p, 0, 16, 16, icon.shape, icon.colour, icon.letters);
            WriteIconFile(out / ("i" + std::to_string(icon.id) + ".ico"), p, 1);
        }
        WriteIconFile(out / "c30900.cur", ButtonCursor(), 2, 0, 0);
        WriteToolbarIcons(out);
        WriteBmp(out / "b30065.bmp", TipPicture());

        for (const Strip& strip : kStrips) {
            auto found = names.submenuItems.find({strip.group, strip.submenu});
            std::vector<std::string> entries = found == names.submenuItems.end() ? std::vector<std::string>{} : found->second;
            if (entries.empty()) entries.push_back("ID_TOOL_" + std::to_string(strip.id % 100));
            Picture p(16 * int(entries.size()), 15);
            for (size_t i = 0; i < entries.size(); ++i) DrawMenuIcon(p, 16 * int(i), entries[i]);
            WriteBmp(out / ("s" + std::to_string(strip.id) + ".bmp"), p);
        }

        std::ostringstream rc;
        rc << "// Generated by picturemaker: one menu icon per item name of the menu-bar file.\n";
        std::map<std::string, bool> written;
        for (const std::string& name : names.items) {
            if (written[name]) continue;
            written[name] = true;
            Picture p(16, 15);
            DrawMenuIcon(p, 0, name);
            WriteBmp(out / "pictlib" / (name + ".bmp"), p);
            rc << name << " BITMAP \"pictlib/" << name << ".bmp\"\n";
        }
        std::ofstream(out / "Pictlib.rc") << rc.str();
    } catch (const std::exception& e) {
        std::cerr << "picturemaker: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
