/*
 * Maps the toolbox's command names, stand-alone icons, edit-mode variants, toolbars and menu items
 * to pictures and colours, all held in constant tables. LookOf matches a command name against
 * kCommandLooks without regard to case and returns its Subject and Mark pair. The three span
 * accessors hand the tables out whole so a caller can walk every row. Toolbar colours are indexed
 * by toolbar number, and a compile-time check ties their count to kBarCount. Menu colours are
 * chosen by the start of the item name, with one fallback grey for names no area claims.
 */
#include "looks.h"

#include "toolbars/catalogue.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <stdexcept>

namespace {

using S = Subject;
using M = Mark;

// One row per command. A drop-down mark for the buttons that open a menu, the
// calculator's "=" for the design programs, a tick for checks, a pencil for edits,
// plus and minus for adding and removing; dots count siblings.
constexpr CommandLook kCommandLooks[] = {
    // menus under toolbar buttons
    {"QXFUZHU", {S::Toolbox, M::DropDown}},
    {"QXCKTK", {S::Library, M::DropDown}},
    {"QXHNTOOL", {S::ColumnSection, M::DropDown}},
    {"QXJCTOOL", {S::Footing, M::DropDown}},
    {"QXQTTOOL", {S::Wall, M::DropDown}},
    {"QXCOMZX", {S::AxisGrid, M::DropDown}},
    {"QXPFZ", {S::ColumnOnGrid, M::DropDown}},
    {"QXPFL", {S::BeamOnGrid, M::DropDown}},
    {"QXPFQ", {S::WallOnGrid, M::DropDown}},
    {"QXCOMTX", {S::Line, M::DropDown}},
    {"QXCOMGJ", {S::Rebar, M::DropDown}},
    {"QXCOMWZ", {S::Text, M::DropDown}},
    {"QXCOMCC", {S::Dimension, M::DropDown}},
    {"QXCOMBG", {S::Table, M::DropDown}},
    {"QXCOMJH", {S::ISection, M::DropDown}},
    {"QXCOMFH", {S::Elevation, M::DropDown}},
    {"QXCOMED", {S::Move, M::DropDown}},
    {"QXLB_BARTWO", {S::Slab, M::DropDown}},
    {"QXLayer_BARTWO", {S::Layers, M::DropDown}},
    // editing, mode 1 (the modes' dots)
    {"LECOMTYP", {S::EditKinds, M::One}},
    {"LECOMMOV", {S::Move, M::One}},
    {"LECOMCPY", {S::Copy, M::One}},
    {"LECOMDEL", {S::Delete, M::One}},
    {"LECOMROT", {S::Rotate, M::One}},
    {"LECOMSCL", {S::Scale, M::One}},
    // lines
    {"LDLIN", {S::Line, M::None}},
    {"LDLINK", {S::WideLine, M::None}},
    {"LDLINJX", {S::Rectangle, M::None}},
    {"LESLN", {S::WideLine, M::Edit}},
    {"QXAEL", {S::LineEnd, M::Plus}},
    {"QXDEL", {S::LineEnd, M::Minus}},
    {"QXAPT", {S::LinePoint, M::Plus}},
    {"QXDPT", {S::LinePoint, M::Minus}},
    {"QXBKL", {S::LineBreak, M::None}},
    {"QXMVL", {S::Line, M::Shift}},
    {"QXXLA", {S::LineArc, M::None}},
    // reinforcement
    {"LDSTL", {S::Rebar, M::None}},
    {"LDSTLB", {S::SlabRebar, M::None}},
    {"LDSTLZ", {S::LongBars, M::None}},
    {"LDSTLG", {S::Stirrup, M::None}},
    {"QXSTN", {S::RebarLeader, M::Chain}},
    {"LESTLP", {S::Rebar, M::Edit}},
    {"QXAHK", {S::Rebar, M::Plus}},
    {"QXDHK", {S::Rebar, M::Minus}},
    {"QXXHK", {S::Rebar, M::Convert}},
    {"QXEHK", {S::Rebar, M::Swap}},
    {"QXMVS", {S::Rebar, M::Shift}},
    {"QXAES", {S::RebarEnd, M::Plus}},
    {"QXDES", {S::RebarEnd, M::Minus}},
    {"LESTLTHR", {S::Rebar, M::Chain}},
    {"LEMSTB", {S::Rebar, M::Style}},
    {"QXXJ", {S::Rebar, M::Pick}},
    {"QXMG", {S::Rebar, M::Find}},
    // text
    {"LDTXT", {S::Text, M::None}},
    {"LDTCD", {S::TextRun, M::None}},
    {"LETML", {S::TextLines, M::Edit}},
    {"LETCE", {S::TextRun, M::Edit}},
    {"LETMD", {S::Text, M::Edit}},
    {"LETUP", {S::Text, M::Ratio}},
    {"LETOM", {S::Text, M::Find}},
    {"LETTT", {S::Text, M::Swap}},
    {"LETCP", {S::TextSwap, M::None}},
    {"LETRS", {S::TextSpacing, M::None}},
    {"LETHE", {S::TextSplit, M::None}},
    {"LETSL", {S::TextCase, M::None}},
    {"LETWF", {S::TextToFile, M::None}},
    {"QXNPT", {S::Arithmetic, M::None}},
    {"LETMT", {S::TextLines, M::Convert}},
    {"LEXTZG", {S::TextHeight, M::Same}},
    {"LEXTZX", {S::Text, M::Same}},
    // dimensions
    {"LDDIM", {S::Dimension, M::All}},
    {"LDLNR", {S::Dimension, M::None}},
    {"LDLNR_L", {S::DimensionChain, M::None}},
    {"LDALI", {S::AlignedDimension, M::None}},
    {"LDDIMPX", {S::ParallelDimension, M::None}},
    {"LDDIA", {S::Diameter, M::None}},
    {"LDRAD", {S::Radius, M::None}},
    {"LDANG", {S::Angle, M::None}},
    {"LDALEN", {S::ArcLength, M::None}},
    {"LEDIM", {S::Dimension, M::Edit}},
    {"LEDIMDK", {S::DimensionBreak, M::None}},
    // tables
    {"LDSHT", {S::Table, M::None}},
    {"LDTAB1", {S::Table, M::One}},
    {"LDTAB2", {S::Table, M::Two}},
    {"LDTAB3", {S::Table, M::Three}},
    {"LDFLY", {S::Elevation, M::Style}},
    {"LDTAB1_Z", {S::NumberTag, M::Style}},
    {"LDTAB3_Z", {S::ColumnSection, M::Style}},
    // axes and plans
    {"LDAXE", {S::AxisLine, M::None}},
    {"LDNET", {S::AxisGrid, M::None}},
    {"LDNET1", {S::AxisGrid, M::Plus}},
    {"LECAT", {S::AxisLine, M::Edit}},
    {"LEAXA", {S::AxisLine, M::Plus}},
    {"LEADM", {S::AxisGrid, M::Chain}},
    {"LEANO", {S::AxisBubble, M::Plus}},
    {"LDZHU", {S::ColumnOnGrid, M::None}},
    {"LDDIMZ", {S::ColumnOnGrid, M::Chain}},
    {"LDZHUJZ", {S::ColumnOnGrid, M::Style}},
    {"QXAXISBEAM", {S::BeamOnGrid, M::None}},
    {"QXLINEBEAM", {S::BeamOnLine, M::None}},
    {"LDDIML", {S::BeamOnGrid, M::Chain}},
    {"LDLJZ", {S::BeamOnGrid, M::Style}},
    {"QXAXISWALL", {S::WallOnGrid, M::None}},
    {"QXLINEWALL", {S::WallOnLine, M::None}},
    {"LDQJZ", {S::WallOnGrid, M::Style}},
    {"LDJCDJ", {S::Footing, M::None}},
    {"LDJCTJ", {S::StripFooting, M::None}},
    {"LDJCCT", {S::PileCap, M::None}},
    // slabs
    {"QXLBSD", {S::Slab, M::New}},
    {"QXLBOP", {S::Slab, M::Open}},
    {"QXLBJX", {S::RectSlab, M::None}},
    {"QXDISL", {S::Layers, M::Hide}},
    {"QXBANHLP", {S::Slab, M::Question}},
    // geometry and steel
    {"LDGEO", {S::Geometry, M::None}},
    {"LECEO", {S::Geometry, M::Edit}},
    {"LDSTE", {S::ISection, M::None}},
    {"LECST", {S::ISection, M::Edit}},
    {"LDFP", {S::FreePlate, M::None}},
    {"LECFP", {S::FreePlate, M::Edit}},
    {"LDHF", {S::Weld, M::None}},
    {"LECHF", {S::Weld, M::Edit}},
    {"LDLS", {S::Bolt, M::None}},
    {"LECLS", {S::Bolt, M::Edit}},
    {"LDHGD", {S::WeldLegend, M::None}},
    {"LECHGD", {S::WeldLegend, M::Edit}},
    {"LDLGD", {S::BoltLegend, M::None}},
    {"LECLGD", {S::BoltLegend, M::Edit}},
    {"QXSSPRO", {S::ISection, M::Find}},
    // symbols
    {"LDLM", {S::Elevation, M::None}},
    {"LDLDA", {S::Leader, M::None}},
    {"LDLDG", {S::RebarLeader, M::None}},
    {"LDLDB", {S::MemberLeader, M::None}},
    {"LDLDM", {S::MultiLeader, M::None}},
    {"LDDEX", {S::IndexSymbol, M::None}},
    {"LDSYM", {S::Symmetry, M::None}},
    {"LDSEC", {S::SectionMark, M::None}},
    {"LDJNT", {S::BreakLine, M::None}},
    {"LDNUM", {S::NumberTag, M::None}},
    {"LDTAG", {S::TitleTag, M::None}},
    {"LDGRD", {S::Slope, M::None}},
    {"LECJN", {S::BreakLine, M::Edit}},
    {"LECNO", {S::NumberTag, M::Edit}},
    {"LECTG", {S::TitleTag, M::Edit}},
    {"LECGR", {S::Slope, M::Edit}},
    // layers
    {"LSLAYSET", {S::Layers, M::Style}},
    {"LELAYON", {S::Layers, M::Show}},
    {"LELAYEDIT", {S::Layers, M::Edit}},
    {"LELAYFIL", {S::Layers, M::Filter}},
    // concrete and masonry design programs
    {"LGH_LXL", {S::ContinuousBeam, M::Calc}},
    {"LGH_JXB", {S::RectSlab, M::Calc}},
    {"LGH_BLT", {S::Stair, M::Calc}},
    {"LGH_QJD", {S::ShearWall, M::Calc}},
    {"LGH_LJM", {S::BeamSection, M::Calc}},
    {"LGH_ZJM", {S::ColumnSection, M::Calc}},
    {"LGH_NIUT", {S::Corbel, M::Calc}},
    {"LGH_GLQL", {S::Lintel, M::Calc}},
    {"LGH_QL", {S::WallBeam, M::Calc}},
    {"LGH_YYLZL", {S::PrestressedBeam, M::Calc}},
    {"LGH_LMQZL", {S::CurvedBeam, M::Calc}},
    {"LGH_ZXDJ", {S::Footing, M::Calc}},
    {"LGH_GXTJ", {S::StripFooting, M::Calc}},
    {"LGH_KZTJ", {S::ColumnStripFooting, M::Calc}},
    {"LGH_ZCT", {S::PileCap, M::Calc}},
    {"LGH_DJCZ", {S::BearingPressure, M::Check}},
    {"LGH_DJCJ", {S::Soil, M::Calc}},
    {"LGH_TL", {S::Cantilever, M::Calc}},
    {"LGH_XTB", {S::Canopy, M::Calc}},
    {"LGH_JY", {S::Column, M::Check}},
    {"LGH_GHB", {S::Wall, M::Check}},
    // steel design programs
    {"LGJGYW", {S::ISection, M::Calc}},
    {"LGJGJMQD", {S::ISection, M::Check}},
    {"LGJGHF", {S::Weld, M::Calc}},
    {"LGJGLS", {S::Bolt, M::Calc}},
    {"LGJGMCLS", {S::Bolt, M::One}},
    {"LGJGCYLS", {S::Bolt, M::Two}},
    {"LGJGMD", {S::BasePlate, M::Calc}},
    {"LGJGMS", {S::Purlin, M::Calc}},
    {"LGJGLXL", {S::SteelBeam, M::Calc}},
    {"QXGJJS", {S::Calculator, M::Play}},
    // design codes
    {"LGF_HNT", {S::ColumnSection, M::Book}},
    {"LGF_HZ", {S::Load, M::Book}},
    {"LGF_KZ", {S::Seismic, M::Book}},
    {"LGF_DJ", {S::Footing, M::Book}},
    {"LGF_QT", {S::Wall, M::Book}},
    {"LGF_GJG", {S::ISection, M::Book}},
    {"LGF_ZJ", {S::PileCap, M::Book}},
    {"LGF_BG", {S::Table, M::Book}},
    {"QXGUIFAN", {S::Books, M::None}},
    // aids and help
    {"QXNOTEPAD", {S::Notepad, M::None}},
    {"QXCALC", {S::Calculator, M::None}},
    {"QXEXPL", {S::Folder, M::None}},
    {"QXWORD", {S::Document, M::None}},
    {"QXEXCEL", {S::Spreadsheet, M::None}},
    {"QXTIPDAY", {S::Bulb, M::None}},
    {"QXHLP", {S::Help, M::None}},
    {"QXURL", {S::Globe, M::Book}},
    {"A_VEXO", {S::Info, M::None}},
    // demonstrations
    {"LDMGJHT", {S::Demo, M::None}},
    {"LDMBL", {S::ScaleBar, M::Play}},
    {"LDMGJ", {S::Rebar, M::Play}},
    {"LDMWZ", {S::Text, M::Play}},
    {"LDMTX", {S::Line, M::Play}},
    {"LDMCC", {S::Dimension, M::Play}},
    // menus, bars and settings
    {"VK5", {S::Menu, M::Show}},
    {"QXHTGJ", {S::Menu, M::One}},
    {"QXZDHT", {S::Menu, M::Two}},
    {"QXMAINMNU", {S::Menu, M::Reset}},
    {"XD_PMCD", {S::ScreenMenu, M::None}},
    {"QXSETBAR", {S::Toolbar, M::Check}},
    {"QXBARPOS", {S::Toolbar, M::Reset}},
    {"SHOWBLBAR", {S::ScaleBar, M::Show}},
    {"HIDEBLBAR", {S::ScaleBar, M::Hide}},
    {"LREBL_BAR", {S::ScaleBar, M::Reset}},
    {"QXSETBARTY", {S::Line, M::All}},
    {"QXSETBARGJ", {S::Frame, M::All}},
    {"QXSETBARPF", {S::ColumnOnGrid, M::All}},
    {"QXSETBARHT", {S::Move, M::All}},
    {"QXSETBARFH", {S::Elevation, M::All}},
    {"QXSETBAR8", {S::ToolbarSet, M::All}},
    {"LTBSPEC", {S::Plan, M::Bar}},
    {"LTBCOM", {S::Pencil, M::Bar}},
    {"LTBCE", {S::Move, M::Bar}},
    {"LTBZX", {S::AxisGrid, M::Bar}},
    {"LTBTX", {S::Line, M::Bar}},
    {"LTBGJ", {S::Rebar, M::Bar}},
    {"LTBWZ", {S::Text, M::Bar}},
    {"LTBCC", {S::Dimension, M::Bar}},
    {"LTBED1", {S::Table, M::Bar}},
    {"LTBJH", {S::Geometry, M::Bar}},
    {"LTBGJG", {S::ISection, M::Bar}},
    {"LTBFH", {S::Elevation, M::Bar}},
    {"LTBFHE", {S::IndexSymbol, M::Bar}},
    {"LTBBAN", {S::Slab, M::Bar}},
    {"LTBBL", {S::ScaleBar, M::Bar}},
};

// Used by the scale-bar rows below that show a mode unlit; each mode's subject appears twice
// there, once in its own colour and once in this grey, each under its own number.
constexpr char kGrey[] = "#969696";
// Icons not reached through a command name: each row holds a number, a look, its own "#rrggbb"
// colour and a short description. The two style rows add the Style mark to the Dimension and Text
// subjects.
constexpr ModuleIcon kModuleIcons[] = {
    // the menu bar
    {30018, {S::Exit, M::None}, "#c83030", "leave the toolbox"},
    {30022, {S::Toolbox, M::None}, "#148c8c", "aids"},
    {32166, {S::Frame, M::None}, "#c86e1e", "member design"},
    {30125, {S::Plan, M::None}, "#963296", "special drawing"},
    {30020, {S::Pencil, M::None}, "#1e78c8", "general drawing"},
    {30028, {S::ToolbarSet, M::None}, "#507896", "toolbar presets"},
    {30137, {S::Gear, M::None}, "#606878", "settings"},
    // the scale bar: each mode lit while the pointer is inside, grey outside
    {30068, {S::Length, M::None}, "#1e78c8", "length mode"},
    {30071, {S::Length, M::None}, kGrey, "length mode"},
    {30067, {S::Offset, M::None}, "#1e9646", "offset mode"},
    {30072, {S::Offset, M::None}, kGrey, "offset mode"},
    {30069, {S::Polar, M::None}, "#c86e1e", "polar mode"},
    {30070, {S::Polar, M::None}, kGrey, "polar mode"},
    {30117, {S::Dimension, M::Style}, "#1496aa", "dimension styles"},
    {30118, {S::Text, M::Style}, "#3c3caa", "text styles"},
    {30130, {S::WindowSwitch, M::None}, "#7846aa", "next drawing"},
    {32003, {S::Globe, M::None}, "#d23c78", "online page"},
};

// Further variants of the six editing commands. Each name here also has a row in kCommandLooks
// with the mark One. These rows give the same names the marks Two and Three under their own
// numbers, so the dots count modes 1 to 3. Nothing in this file checks that the names exist in
// kCommandLooks, and LookOf throws for a missing one.
constexpr EditModeIcon kEditModeIcons[] = {
    {30311, "LECOMTYP", M::Two},   {30319, "LECOMMOV", M::Two}, {30317, "LECOMCPY", M::Two},
    {30318, "LECOMDEL", M::Two},   {30320, "LECOMROT", M::Two}, {30321, "LECOMSCL", M::Two},
    {30307, "LECOMTYP", M::Three}, {30306, "LECOMMOV", M::Three}, {30322, "LECOMCPY", M::Three},
    {30309, "LECOMDEL", M::Three}, {30324, "LECOMROT", M::Three}, {30323, "LECOMSCL", M::Three},
};

// The toolbars' colours by number: related toolbars share their area's colour.
constexpr const char* kBarColours[] = {
    "#148c8c", "#c86e1e", "#963296", "#1e78c8", "#d2782a", "#5a6e8c",  // 0 - 5
    "#1e8c3c", "#7846aa", "#1e78c8", "#be283c", "#3c3caa", "#1496aa",  // 6 - 11
    "#5a8c28", "#3c5aa0", "#3c5aa0", "#28963c", "#28963c", "#c86e1e",  // 12 - 17
    "#a0641e", "#aa4632", "#7846aa", "#1e8c3c", "#963296", "#963278",  // 18 - 23
    "#823ca0", "#1e78c8", "#be283c", "#3c3caa", "#1496aa", "#5a8c28",  // 24 - 29
    "#3c5aa0", "#28963c", "#a08c14",                                    // 30 - 32
};
// Keeps this colour list and kBarCount in step: adding or removing a toolbar without adding or
// removing a colour stops the build. BarColour's valid index range rests on this size.
static_assert(std::size(kBarColours) == kBarCount);

// Menu entries by the item name's prefix: each area of the menus in its toolbar's colour.
struct MenuArea {
    // Every prefix ends with an underscore and has no other underscore after "ID_", so none is the
    // start of another. For example, "ID_GJ_" can't claim an "ID_GJG_" item, and the table's order
    // never changes which area wins.
    const char* prefix;
    // Returned as the item's colour, in "#rrggbb" form.
    const char* colour;
};
// Some areas share a colour with a toolbar in kBarColours, such as "ID_HNT_" and toolbar 1, both
// "#c86e1e". The two lists are separate, so changing one leaves the other as it is.
constexpr MenuArea kMenuAreas[] = {
    {"ID_MAIN_", "#1e5ac8"}, {"ID_SET6_", "#5a6496"}, {"ID_SET_", "#606878"}, {"ID_AID_", "#148c8c"},
    {"ID_LIB_", "#96582a"},  {"ID_HNT_", "#c86e1e"},  {"ID_JC_", "#a0641e"},  {"ID_QT_", "#aa4632"},
    {"ID_GJGHT_", "#3c5aa0"}, {"ID_GJG_", "#4664b4"}, {"ID_GJHT_", "#7846aa"}, {"ID_GJ_", "#be283c"},
    {"ID_DRAW_", "#28963c"}, {"ID_ZX_", "#1e8c3c"},   {"ID_PFZ_", "#963296"}, {"ID_PFL_", "#963278"},
    {"ID_PFQ_", "#823ca0"},  {"ID_PFJ_", "#a0641e"},  {"ID_TX_", "#1e78c8"},  {"ID_WZ_", "#3c3caa"},
    {"ID_CC_", "#1496aa"},   {"ID_BG_", "#5a8c28"},   {"ID_ED_", "#d2782a"},  {"ID_EDIT_", "#be283c"},
    {"ID_LAY_", "#a08c14"},  {"ID_BAR_", "#507896"},  {"ID_DEMO_", "#d23c78"}, {"ID_TOOL_", "#646464"},
};
// Returned by MenuColour for any name that starts with none of the prefixes, an empty name
// included.
constexpr char kOtherMenuColour[] = "#787878";

// Takes its text by value and upper-cases the copy, so the caller's string and the table's
// literals stay as they are.
std::string Upper(std::string text)
{
    // The cast to unsigned char keeps std::toupper defined for bytes above 127, which are negative
    // in a signed char. Only single-byte letters change case, by the current C locale.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

// Each accessor gives a view of a whole static array; the arrays live as long as the program, so
// the spans never dangle.
std::span<const CommandLook> CommandLooks() { return kCommandLooks; }
std::span<const ModuleIcon> ModuleIcons() { return kModuleIcons; }
std::span<const EditModeIcon> EditModeIcons() { return kEditModeIcons; }

// Returns a reference into kCommandLooks, valid for the whole program. The search is linear and
// ignores case, so "ldlin" and "LDLIN" both give {Line, None}; the first matching row wins.
const Look& LookOf(const std::string& command)
{
    // The wanted name is upper-cased once here, while each row's name is upper-cased as it is
    // compared, which builds a new string for every row visited.
    const std::string wanted = Upper(command);
    for (const CommandLook& row : kCommandLooks) {
        // Whole names are compared, so "LDTAB1" does not answer for "LDTAB1_Z", nor the reverse.
        if (Upper(row.command) == wanted) return row.look;
    }
    // An unknown or empty name ends in an exception rather than a default look; the message quotes
    // the name as passed, not upper-cased.
    throw std::runtime_error("no picture for the command " + command);
}

// toolbar must be from 0 to kBarCount - 1, since the array is indexed directly. For example, 3
// gives "#1e78c8", the same colour as 8 and 25, as related toolbars share a colour.
std::string BarColour(int toolbar) { return kBarColours[toolbar]; }

// Case-sensitive, unlike LookOf: "ID_GJGHT_X" gives "#3c5aa0", while "id_gjght_x" matches no
// prefix and gets kOtherMenuColour.
std::string MenuColour(const std::string& itemName)
{
    // Walks the areas in order and stops at the first prefix that fits.
    for (const MenuArea& area : kMenuAreas) {
        // rfind starting from position 0 can only find the prefix at the very start, so this is a
        // starts-with test that does not search the rest of the name.
        if (itemName.rfind(area.prefix, 0) == 0) return area.colour;
    }
    return kOtherMenuColour;
}
