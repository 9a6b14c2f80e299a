/*
 * Turns each Subject and Mark value into an SVG fragment for a 16 x 16 picture, found by searching
 * two constant tables. Subject fragments carry the colour tokens described below: SubjectSvg
 * copies a fragment, and Filled swaps each token for the caller's colour, for a paler tint that
 * Tint derives from it, or for one of two fixed colours. Mark fragments use literal colours and
 * are never filled. MarkSvg puts the shared white tile in front of the mark, so the mark is
 * painted over it, and returns nothing at all for Mark::None. Both lookups throw when a value has
 * no row in its table.
 */
#include "drawings.h"

#include <cstdio>
#include <stdexcept>

namespace {

// In the drawings, {c} is the picture's colour, {t} a tint of it, {d} the ink of
// outlines and {l} the light fill of concrete and paper. Pure black never appears: it
// is the mask colour of the menu bitmaps. One-pixel lines sit on half pixels, so they
// stay sharp at 16 x 16.
struct Drawing {
    // The key that SubjectSvg compares against. If a value were listed twice, only its first
    // drawing could ever be returned, because the search stops at the first match.
    Subject subject;
    // Holds inner SVG elements only, with no enclosing svg element, so the result is not a
    // standalone document. Colours are written either as the three-character tokens {c}, {t}, {d}
    // and {l}, which Filled replaces, or as literal hex colours, which Filled leaves as they are.
    const char* svg;
};

// SubjectSvg searches this table from the top, so row order matters only when a value appears
// twice; the group comments are only for readers. Each Subject value that SubjectSvg may be asked
// for needs a row here, or the call throws at run time rather than failing to compile. A few rows
// use literal colours next to the tokens or in place of them, and those parts keep their colours
// whatever colour the caller passes.
constexpr Drawing kSubjects[] = {
    // reinforcement
    {Subject::Rebar, R"(<path d="M2.5 4v5q0 2.5 2.5 2.5h6q2.5 0 2.5-2.5V4" stroke="{c}" stroke-width="2"/>)"},
    {Subject::RebarEnd, R"(<path d="M1 8h9" stroke="{c}" stroke-width="2.4"/><path d="M10 8h5.5" stroke="{d}" stroke-width="1.2" stroke-dasharray="1.5 1"/><path d="M10 4.5v7" stroke="{d}"/>)"},
    {Subject::Stirrup, R"(<rect x="3.5" y="2.5" width="9" height="11" rx="1.5" stroke="{c}" stroke-width="1.6"/><path d="M6.5 2.5L9 6M3.5 5.5L7 8" stroke="{c}" stroke-width="1.4"/>)"},
    {Subject::SlabRebar, R"(<rect x="0.5" y="5.5" width="15" height="6" fill="{l}" stroke="{d}"/><path d="M2.5 7v2.5h11V7" stroke="{c}" stroke-width="1.6"/>)"},
    {Subject::LongBars, R"(<rect x="0.5" y="3.5" width="15" height="9" fill="{l}" stroke="{d}"/><path d="M2 5.5h12M2 10.5h12" stroke="{c}" stroke-width="1.8"/>)"},
    {Subject::RebarLeader, R"(<path d="M1 12h9" stroke="{c}" stroke-width="2"/><path d="M5.5 12L10.5 4.5h5" stroke="{d}"/><path d="M11 2.5h4" stroke="{c}"/>)"},
    // concrete and masonry members
    {Subject::Frame, R"(<path d="M3 15V3h10v12" stroke="{c}" stroke-width="3"/><path d="M1 15.5h14" stroke="{d}"/>)"},
    {Subject::Beam, R"(<rect x="0.5" y="4.5" width="15" height="4" fill="{c}" stroke="{d}"/><path d="M2.5 8.5l-2 3.5h4zM13.5 8.5l-2 3.5h4z" fill="{l}" stroke="{d}"/>)"},
    {Subject::ContinuousBeam, R"(<rect x="0.5" y="4.5" width="15" height="3" fill="{c}" stroke="{d}"/><path d="M1.5 7.5l-1 3h2zM8 7.5l-1.5 3h3zM14.5 7.5l-1 3h2z" fill="{l}" stroke="{d}"/>)"},
    {Subject::CurvedBeam, R"(<path d="M1.5 13.5V8.5h6V3.5h7" stroke="{c}" stroke-width="3"/><circle cx="1.5" cy="13.5" r="1.2" fill="{d}"/>)"},
    {Subject::PrestressedBeam, R"(<rect x="0.5" y="3.5" width="15" height="8" fill="{t}" stroke="{d}"/><path d="M1 6q7 8 14 0" stroke="{c}" stroke-width="1.6"/>)"},
    {Subject::BeamSection, R"(<rect x="4.5" y="1.5" width="7" height="13" fill="{l}" stroke="{d}"/><circle cx="6.5" cy="3.5" r="1" fill="{c}"/><circle cx="9.5" cy="3.5" r="1" fill="{c}"/><circle cx="6.5" cy="12.5" r="1" fill="{c}"/><circle cx="9.5" cy="12.5" r="1" fill="{c}"/>)"},
    {Subject::BeamOnGrid, R"(<path d="M3.5 0v16M12.5 0v16" stroke="{d}" stroke-dasharray="3 1 1 1"/><rect x="1" y="6" width="14" height="4" fill="{c}"/>)"},
    {Subject::BeamOnLine, R"(<path d="M0.5 8h15" stroke="{d}"/><path d="M1 6h14M1 10h14" stroke="{c}" stroke-width="1.8"/>)"},
    {Subject::Column, R"(<rect x="5.5" y="0.5" width="5" height="13" fill="{c}" stroke="{d}"/><path d="M1 14.5h14" stroke="{d}" stroke-width="1.4"/>)"},
    {Subject::ColumnSection, R"(<rect x="2.5" y="2.5" width="11" height="11" fill="{l}" stroke="{d}"/><g fill="{c}"><circle cx="4.5" cy="4.5" r="1.1"/><circle cx="11.5" cy="4.5" r="1.1"/><circle cx="4.5" cy="11.5" r="1.1"/><circle cx="11.5" cy="11.5" r="1.1"/><circle cx="8" cy="4.5" r="1.1"/><circle cx="8" cy="11.5" r="1.1"/></g>)"},
    {Subject::ColumnOnGrid, R"(<path d="M8 0v16M0 8h16" stroke="{d}" stroke-dasharray="3 1 1 1"/><rect x="4" y="4" width="8" height="8" fill="{c}"/>)"},
    {Subject::Corbel, R"(<path d="M4.5 0.5h4v5l4 4v1h-4v5h-4z" fill="{c}" stroke="{d}"/>)"},
    {Subject::Wall, R"(<rect x="1.5" y="2.5" width="13" height="11" fill="{c}" stroke="{d}"/><path d="M1.5 6.5h13M1.5 10.5h13M6.5 2.5v4M11.5 2.5v4M4.5 6.5v4M9.5 6.5v4M6.5 10.5v3M11.5 10.5v3" stroke="{l}"/>)"},
    {Subject::WallOnGrid, R"(<path d="M0 4.5h16M0 11.5h16" stroke="{d}" stroke-dasharray="3 1 1 1"/><rect x="6" y="1" width="4" height="14" fill="{c}"/>)"},
    {Subject::WallOnLine, R"(<path d="M8 0.5v15" stroke="{d}"/><path d="M5.5 1v14M10.5 1v14" stroke="{c}" stroke-width="1.8"/>)"},
    {Subject::ShearWall, R"(<rect x="0.5" y="5.5" width="15" height="5" fill="{l}" stroke="{d}"/><rect x="1" y="6" width="4" height="4" fill="{c}"/><rect x="11" y="6" width="4" height="4" fill="{c}"/>)"},
    {Subject::WallBeam, R"(<rect x="1.5" y="0.5" width="13" height="8" fill="{t}" stroke="{d}"/><path d="M1.5 4.5h13M5.5 0.5v4M10.5 0.5v4M3.5 4.5v4M8 4.5v4M12.5 4.5v4" stroke="{d}"/><rect x="0.5" y="8.5" width="15" height="3" fill="{c}" stroke="{d}"/><path d="M2.5 11.5v4M13.5 11.5v4" stroke="{d}" stroke-width="2"/>)"},
    {Subject::Lintel, R"(<rect x="0.5" y="1.5" width="15" height="13" fill="{t}" stroke="{d}"/><rect x="5.5" y="7.5" width="5" height="7" fill="{l}" stroke="{d}"/><rect x="3" y="4.5" width="10" height="3" fill="{c}"/>)"},
    {Subject::Cantilever, R"(<rect x="0.5" y="0.5" width="4" height="15" fill="{t}" stroke="{d}"/><rect x="4.5" y="5.5" width="11" height="3" fill="{c}" stroke="{d}"/><path d="M13 0.5v3M11.5 2l1.5 1.5 1.5-1.5" stroke="{d}"/>)"},
    {Subject::Canopy, R"(<rect x="0.5" y="0.5" width="4" height="15" fill="{t}" stroke="{d}"/><path d="M4.5 6.5h10.5v-3" stroke="{c}" stroke-width="2.2"/><path d="M6 10.5h9" stroke="{d}" stroke-dasharray="1 1"/>)"},
    {Subject::Slab, R"(<path d="M0.5 9.5l4-5h11l-4 5z" fill="{c}" stroke="{d}"/><path d="M0.5 9.5v2h11l4-5v-2M11.5 9.5v2" fill="{t}" stroke="{d}"/>)"},
    {Subject::RectSlab, R"(<rect x="1.5" y="2.5" width="13" height="11" fill="{t}" stroke="{d}"/><path d="M3 11.5h10M3 11.5v-1.5M13 11.5v-1.5M4.5 4v8" stroke="{c}" stroke-width="1.4"/>)"},
    {Subject::Stair, R"(<path d="M0.5 15.5v-3h3v-3h3v-3h3v-3h3v-3h3" stroke="{c}" stroke-width="1.8"/><path d="M0.5 15.5l15-12" stroke="{d}"/>)"},
    {Subject::Footing, R"(<path d="M6 0.5h4v6h4v3h2v4.5H0V9.5h2v-3h4z" fill="{c}" stroke="{d}"/>)"},
    {Subject::StripFooting, R"(<rect x="5.5" y="0.5" width="5" height="8" fill="{t}" stroke="{d}"/><path d="M5.5 3.5h5M5.5 6.5h5" stroke="{d}"/><rect x="0.5" y="8.5" width="15" height="4" fill="{c}" stroke="{d}"/><path d="M0 14.5h16" stroke="{d}" stroke-dasharray="2 1"/>)"},
    {Subject::ColumnStripFooting, R"(<rect x="1.5" y="1.5" width="3" height="7" fill="{t}" stroke="{d}"/><rect x="11.5" y="1.5" width="3" height="7" fill="{t}" stroke="{d}"/><rect x="0.5" y="8.5" width="15" height="4" fill="{c}" stroke="{d}"/><path d="M0 14.5h16" stroke="{d}" stroke-dasharray="2 1"/>)"},
    {Subject::PileCap, R"(<rect x="0.5" y="2.5" width="15" height="5" fill="{c}" stroke="{d}"/><path d="M3 7.5v8M8 7.5v8M13 7.5v8" stroke="{d}" stroke-width="2"/>)"},
    {Subject::Soil, R"(<path d="M0 6.5h16" stroke="{d}"/><path d="M1 10.5l3-3M5 10.5l3-3M9 10.5l3-3M13 10.5l3-3M1 14.5l3-3M5 14.5l3-3M9 14.5l3-3M13 14.5l3-3" stroke="{c}" stroke-width="1.2"/><rect x="4.5" y="1.5" width="7" height="5" fill="{l}" stroke="{d}"/>)"},
    {Subject::BearingPressure, R"(<rect x="1.5" y="1.5" width="13" height="4" fill="{c}" stroke="{d}"/><path d="M3.5 14V7M8 14V7M12.5 14V7M2 8.5l1.5-1.5 1.5 1.5M6.5 8.5L8 7l1.5 1.5M11 8.5l1.5-1.5 1.5 1.5" stroke="{d}"/>)"},
    {Subject::Load, R"(<rect x="0.5" y="10.5" width="15" height="3" fill="{t}" stroke="{d}"/><path d="M0.5 2.5h15M2.5 3v6M6 3v6M10 3v6M13.5 3v6" stroke="{c}" stroke-width="1.2"/><path d="M1.3 7.8L2.5 9.5l1.2-1.7M4.8 7.8L6 9.5l1.2-1.7M8.8 7.8L10 9.5l1.2-1.7M12.3 7.8l1.2 1.7 1.2-1.7" stroke="{c}"/>)"},
    {Subject::Seismic, R"(<path d="M3.5 11V2.5h9V11M3.5 6.5h9" stroke="{c}" stroke-width="1.8"/><path d="M0 13.5l2-2 2 3 2-3 2 3 2-3 2 3 2-3 2 2" stroke="{d}" stroke-width="1.2"/>)"},
    {Subject::Plan, R"(<path d="M3 0v16M13 0v16M0 3h16M0 13h16" stroke="{d}" stroke-dasharray="3 1 1 1"/><path d="M3 3h10v10H3z" stroke="{c}" stroke-width="1.6"/><g fill="{c}"><rect x="1.5" y="1.5" width="3" height="3"/><rect x="11.5" y="1.5" width="3" height="3"/><rect x="1.5" y="11.5" width="3" height="3"/><rect x="11.5" y="11.5" width="3" height="3"/></g>)"},
    // steel
    // steel
    {Subject::ISection, R"(<path d="M2 1.5h12v3H9.5v7H14v3H2v-3h4.5v-7H2z" fill="{c}" stroke="{d}"/>)"},
    {Subject::Weld, R"(<path d="M0.5 12.5h15M6.5 12.5v-12" stroke="{d}" stroke-width="2"/><path d="M7.5 11.5V6l5.5 5.5z" fill="{c}"/>)"},
    {Subject::WeldLegend, R"(<path d="M0.5 9.5h15" stroke="{d}"/><path d="M1 9l2-3 2 3 2-3 2 3 2-3 2 3 2-3" stroke="{c}" stroke-width="1.6"/><path d="M1 12.5h14" stroke="{d}"/>)"},
    {Subject::Bolt, R"(<rect x="0.5" y="5.5" width="15" height="2.5" fill="{l}" stroke="{d}"/><rect x="0.5" y="8" width="15" height="2.5" fill="{l}" stroke="{d}"/><path d="M5 2.5h6v3H5z" fill="{c}" stroke="{d}"/><path d="M8 5.5v10M5.5 13.5h5" stroke="{c}" stroke-width="2"/>)"},
    {Subject::BoltLegend, R"(<circle cx="8" cy="8" r="5.5" fill="{l}" stroke="{c}" stroke-width="1.6"/><path d="M8 1v14M1 8h14" stroke="{d}"/><circle cx="8" cy="8" r="2" fill="{c}"/>)"},
    {Subject::Purlin, R"(<path d="M12 2.5H5v11h7" stroke="{c}" stroke-width="2.4"/><path d="M12 2.5v2M12 13.5v-2" stroke="{c}" stroke-width="2"/>)"},
    {Subject::BasePlate, R"(<rect x="5.5" y="0.5" width="5" height="8" fill="{c}" stroke="{d}"/><rect x="0.5" y="8.5" width="15" height="2" fill="{d}"/><path d="M3 10.5v5M13 10.5v5M1.5 7.5h3M11.5 7.5h3" stroke="{c}" stroke-width="1.6"/>)"},
    {Subject::SteelBeam, R"(<path d="M0.5 3.5h15M0.5 12.5h15" stroke="{c}" stroke-width="2"/><path d="M0.5 8h15" stroke="{c}" stroke-width="1.2"/><path d="M1.5 12.5l-1 3h2zM14.5 12.5l-1 3h2z" fill="{d}"/>)"},
    // drawing aids
    {Subject::AxisLine, R"(<circle cx="8" cy="4" r="3.5" fill="{l}" stroke="{c}" stroke-width="1.2"/><path d="M8 7.5V16" stroke="{c}" stroke-width="1.2" stroke-dasharray="3 1 1 1"/>)"},
    {Subject::AxisGrid, R"(<path d="M4.5 3v13M11.5 3v13M0 8.5h16M0 13.5h16" stroke="{c}" stroke-dasharray="3 1 1 1"/><circle cx="4.5" cy="2.5" r="2" fill="{l}" stroke="{d}"/><circle cx="11.5" cy="2.5" r="2" fill="{l}" stroke="{d}"/>)"},
    {Subject::AxisBubble, R"(<circle cx="8" cy="6" r="5.5" fill="{l}" stroke="{c}" stroke-width="1.4"/><path d="M8 3.5v5M7 4.5l1-1" stroke="{d}" stroke-width="1.2"/><path d="M8 11.5V16" stroke="{c}"/>)"},
    {Subject::Dimension, R"(<path d="M1.5 3v10M14.5 3v10" stroke="{d}"/><path d="M1.5 9.5h13" stroke="{c}" stroke-width="1.2"/><path d="M0.5 11l2.5-3M13 11l2.5-3" stroke="{c}" stroke-width="1.6"/>)"},
    {Subject::DimensionChain, R"(<path d="M0.5 4v9M6.5 4v9M15.5 4v9" stroke="{d}"/><path d="M0.5 9.5h15" stroke="{c}" stroke-width="1.2"/><path d="M-0.5 11l2-3M5.5 11l2-3M14.5 11l2-3" stroke="{c}" stroke-width="1.6"/>)"},
    {Subject::AlignedDimension, R"(<path d="M1.5 10.5l4 4M10.5 1.5l4 4" stroke="{d}"/><path d="M3 12.5L12.5 3" stroke="{c}" stroke-width="1.2"/><path d="M2 11.5l2.5 1.5M11.5 2l1 2.5" stroke="{c}" stroke-width="1.6"/>)"},
    {Subject::ParallelDimension, R"(<path d="M1.5 1.5l13 6M1.5 7.5l13 6" stroke="{d}"/><path d="M5 3L3 9M12 6.5l-2 6" stroke="{c}" stroke-width="1.6"/>)"},
    {Subject::Diameter, R"(<circle cx="8" cy="8" r="6.5" stroke="{d}"/><path d="M3.5 12.5l9-9" stroke="{c}" stroke-width="1.2"/><path d="M3.5 12.5l0.5-3 2.5 2.5zM12.5 3.5l-0.5 3-2.5-2.5z" fill="{c}" stroke="{c}"/>)"},
    {Subject::Radius, R"(<circle cx="6" cy="10" r="5.5" stroke="{d}"/><path d="M6 10l8.5-8.5" stroke="{c}" stroke-width="1.2"/><path d="M9.9 6.1l0.6-3 2.5 2.5z" fill="{c}" stroke="{c}"/><circle cx="6" cy="10" r="1" fill="{d}"/>)"},
    {Subject::Angle, R"(<path d="M1.5 14.5h14M1.5 14.5L12 3" stroke="{d}"/><path d="M10.5 14.5a9 9 0 0 0-2.6-6.4" stroke="{c}" stroke-width="1.4"/>)"},
    {Subject::ArcLength, R"(<path d="M1.5 14.5a7 7 0 0 1 13 0" stroke="{d}"/><path d="M1 9.5a8 8 0 0 1 14 0" stroke="{c}" stroke-width="1.2"/><path d="M4 4.5a2 2 0 0 1 8 0" stroke="{c}"/>)"},
    {Subject::DimensionBreak, R"(<path d="M1.5 3v10M14.5 3v10" stroke="{d}"/><path d="M1.5 9.5h4M10.5 9.5h4" stroke="{c}" stroke-width="1.2"/><path d="M6.5 12l3-5" stroke="{d}" stroke-width="1.2"/><path d="M0.5 11l2.5-3M13 11l2.5-3" stroke="{c}" stroke-width="1.6"/>)"},
    {Subject::Text, R"(<path d="M2.5 14.5L8 1.5l5.5 13M4.7 9.5h6.6" stroke="{c}" stroke-width="2"/>)"},
    {Subject::TextHeight, R"(<path d="M0.5 14.5L5 2.5l4.5 12M2.2 10h5.6" stroke="{c}" stroke-width="1.8"/><path d="M13 1.5v13M11 3.5l2-2 2 2M11 12.5l2 2 2-2" stroke="{d}"/>)"},
    {Subject::TextLines, R"(<path d="M1 2.5h14M1 6.5h14M1 10.5h14M1 14.5h8" stroke="{c}" stroke-width="1.8"/>)"},
    {Subject::TextRun, R"(<path d="M1 8.5l2.5-6 2.5 6M1.8 6.5h3.4M7 8.5l2.5-6 2.5 6M7.8 6.5h3.4" stroke="{c}" stroke-width="1.2"/><path d="M1 12.5h14" stroke="{d}"/><path d="M13 10.5l2 2-2 2" stroke="{d}"/>)"},
    {Subject::TextCase, R"(<path d="M0.5 14.5L4.5 2.5l4 12M2 10h5" stroke="{c}" stroke-width="1.6"/><circle cx="12" cy="11.5" r="2.5" stroke="{c}" stroke-width="1.4"/><path d="M14.5 8.5v6" stroke="{c}" stroke-width="1.4"/>)"},
    {Subject::TextSplit, R"(<path d="M0.5 13.5L3.5 3l3 10.5M1.6 10h3.8" stroke="{c}" stroke-width="1.4"/><rect x="8.5" y="5.5" width="6" height="5" stroke="{c}" stroke-width="1.2"/><path d="M11.5 2v12" stroke="{c}" stroke-width="1.4"/><path d="M7.5 1v14" stroke="{d}" stroke-dasharray="1 1"/>)"},
    {Subject::TextSwap, R"(<rect x="0.5" y="0.5" width="6" height="6" fill="{t}" stroke="{d}"/><rect x="9.5" y="9.5" width="6" height="6" fill="{c}" stroke="{d}"/><path d="M9 3.5h4.5v3M7 12.5H2.5v-3" stroke="{d}" stroke-width="1.2"/><path d="M12 5l1.5 1.5L15 5M1 11l1.5-1.5L4 11" stroke="{d}"/>)"},
    {Subject::TextSpacing, R"(<path d="M1 2.5h9M1 13.5h9" stroke="{c}" stroke-width="2"/><path d="M13.5 1v14M11.5 3l2-2 2 2M11.5 13l2 2 2-2" stroke="{d}"/>)"},
    {Subject::TextToFile, R"(<path d="M6.5 0.5h6l3 3v12h-9z" fill="{l}" stroke="{d}"/><path d="M8.5 5.5h5M8.5 8.5h5M8.5 11.5h5" stroke="{c}"/><path d="M0.5 8h5M3.5 6l2 2-2 2" stroke="{c}" stroke-width="1.4"/>)"},
    {Subject::Arithmetic, R"(<path d="M4 1v6M1 4h6M9 4h6M1.8 9.8l4.4 4.4M6.2 9.8l-4.4 4.4M9 12h6" stroke="{c}" stroke-width="1.6"/><circle cx="12" cy="9.5" r="0.9" fill="{c}"/><circle cx="12" cy="14.5" r="0.9" fill="{c}"/>)"},
    {Subject::Table, R"(<rect x="0.5" y="1.5" width="15" height="13" fill="{l}" stroke="{d}"/><rect x="0.5" y="1.5" width="15" height="3" fill="{c}" stroke="{d}"/><path d="M0.5 8.5h15M0.5 11.5h15M5.5 1.5v13M10.5 1.5v13" stroke="{d}"/>)"},
    {Subject::Layers, R"(<path d="M8 9.5l7-3-7-3-7 3z" fill="{t}" stroke="{d}"/><path d="M1 9.5l7 3 7-3" stroke="{d}"/><path d="M8 6.5l7-3-7-3-7 3z" fill="{c}" stroke="{d}"/><path d="M1 12.5l7 3 7-3" stroke="{d}"/>)"},
    {Subject::Elevation, R"(<path d="M0.5 12.5h15" stroke="{d}"/><path d="M4.5 6.5h7L8 12z" fill="{c}" stroke="{c}"/><path d="M4.5 6.5h11" stroke="{c}"/><path d="M9 3.5h6" stroke="{d}" stroke-width="1.4"/>)"},
    {Subject::Leader, R"(<circle cx="2" cy="13.5" r="1.5" fill="{c}"/><path d="M2 13.5L8 6.5h7.5" stroke="{c}" stroke-width="1.2"/><path d="M8.5 3.5h6" stroke="{d}" stroke-width="1.4"/>)"},
    {Subject::MemberLeader, R"(<rect x="0.5" y="9.5" width="5" height="6" fill="{c}" stroke="{d}"/><path d="M3 12.5L9 5.5h6.5" stroke="{c}" stroke-width="1.2"/><path d="M9.5 2.5h6" stroke="{d}" stroke-width="1.4"/>)"},
    {Subject::MultiLeader, R"(<circle cx="2" cy="14" r="1.5" fill="{c}"/><path d="M2 14L7 1.5M6 4.5h9.5M5 7.5h10.5M3.8 10.5h11.7" stroke="{c}" stroke-width="1.1"/>)"},
    {Subject::IndexSymbol, R"(<circle cx="9.5" cy="6.5" r="5.5" fill="{l}" stroke="{c}" stroke-width="1.3"/><path d="M4 6.5h11M0.5 14.5l5-4" stroke="{c}"/><path d="M8.5 3h2M8.5 10h2" stroke="{d}"/>)"},
    {Subject::Symmetry, R"(<path d="M8 0v16" stroke="{d}" stroke-dasharray="3 1 1 1"/><path d="M4 2.5h8M4 4.5h8M4 11.5h8M4 13.5h8" stroke="{c}" stroke-width="1.2"/>)"},
    {Subject::SectionMark, R"(<path d="M2 1.5v5h4M14 14.5v-5h-4" stroke="{c}" stroke-width="2"/><path d="M2 6.5l12 3" stroke="{d}" stroke-dasharray="1.5 1.5"/>)"},
    {Subject::BreakLine, R"(<path d="M0 8.5h5l1.5-5 3 10 1.5-5h5" stroke="{c}" stroke-width="1.5"/>)"},
    {Subject::NumberTag, R"(<circle cx="9" cy="7" r="5.5" fill="{l}" stroke="{c}" stroke-width="1.3"/><path d="M8 4.5l1.5-1v7" stroke="{d}" stroke-width="1.3"/><path d="M0.5 15.5l4.5-4.5" stroke="{c}"/>)"},
    {Subject::TitleTag, R"(<path d="M1 4.5h9M1 8h6" stroke="{d}" stroke-width="1.6"/><path d="M0.5 11.5h15" stroke="{c}" stroke-width="2.4"/><path d="M0.5 14.5h15" stroke="{c}"/>)"},
    {Subject::Slope, R"(<path d="M0.5 13.5l15-8" stroke="{d}"/><path d="M2 9.5l10-5.3M12 4.2L8.7 4M12 4.2l-1.6 2.6" stroke="{c}" stroke-width="1.4"/><path d="M9.5 14.5h6v-3z" fill="{t}" stroke="{d}"/>)"},
    {Subject::Line, R"(<path d="M2.5 13.5l11-11" stroke="{c}" stroke-width="1.6"/><circle cx="2.5" cy="13.5" r="1.5" fill="{d}"/><circle cx="13.5" cy="2.5" r="1.5" fill="{d}"/>)"},
    {Subject::WideLine, R"(<path d="M2 13l5-8h7" stroke="{c}" stroke-width="3.2"/><path d="M2 13l5-8h7" stroke="{d}" stroke-width="0.6"/>)"},
    {Subject::Rectangle, R"(<rect x="1.5" y="3.5" width="13" height="9" fill="{t}" stroke="{c}" stroke-width="1.6"/><path d="M1.5 3.5v-2M1.5 3.5h-1" stroke="{d}"/>)"},
    {Subject::LineArc, R"(<path d="M1 14.5l6-6" stroke="{d}" stroke-width="1.4"/><path d="M9 7.5a6 6 0 0 1 6-6" stroke="{c}" stroke-width="1.6"/><path d="M3 4.5h6M7 2.5l2 2-2 2" stroke="{d}"/>)"},
    {Subject::LineEnd, R"(<path d="M1 8.5h8" stroke="{d}" stroke-width="1.6"/><path d="M9 8.5h6" stroke="{c}" stroke-width="1.6"/><path d="M9 5.5v6" stroke="{d}"/>)"},
    {Subject::LinePoint, R"(<path d="M1 13l5-9 4 7 5-7" stroke="{d}" stroke-width="1.3"/><circle cx="6" cy="4" r="2" fill="{c}"/>)"},
    {Subject::LineBreak, R"(<path d="M1 12.5l5-4M10 5.5l5-4" stroke="{c}" stroke-width="1.6"/><path d="M6 4l3 5" stroke="{d}"/>)"},
    {Subject::Geometry, R"(<circle cx="6" cy="6" r="4.5" fill="{t}" stroke="{d}"/><path d="M9.5 5.5l5.5 9h-11z" fill="{c}" stroke="{d}"/>)"},
    {Subject::FreePlate, R"(<path d="M1.5 4.5l6-3 7 2-2 5 2 6h-10l-4-4z" fill="{c}" stroke="{d}"/><circle cx="5" cy="9" r="1.3" fill="{l}"/>)"},
    // editing
    {Subject::Move, R"(<path d="M8 1v14M1 8h14M5.5 3.5L8 1l2.5 2.5M5.5 12.5L8 15l2.5-2.5M3.5 5.5L1 8l2.5 2.5M12.5 5.5L15 8l-2.5 2.5" stroke="{c}" stroke-width="1.5"/>)"},
    {Subject::Copy, R"(<rect x="0.5" y="0.5" width="9" height="9" fill="{l}" stroke="{d}"/><rect x="6.5" y="6.5" width="9" height="9" fill="{c}" stroke="{d}"/>)"},
    {Subject::Delete, R"(<rect x="1.5" y="5.5" width="9" height="9" fill="{t}" stroke="{d}"/><path d="M6.5 1.5l8 8M14.5 1.5l-8 8" stroke="#d02828" stroke-width="2.2"/>)"},
    {Subject::Rotate, R"(<path d="M13 9.5A5.5 5.5 0 1 1 10.5 3" stroke="{c}" stroke-width="1.8"/><path d="M9 0.5l3 2.7-3.2 2.3" fill="{c}" stroke="{c}"/><circle cx="7.5" cy="9" r="1.3" fill="{d}"/>)"},
    {Subject::Scale, R"(<rect x="0.5" y="0.5" width="15" height="15" stroke="{d}" stroke-dasharray="2 1"/><rect x="1.5" y="9.5" width="5" height="5" fill="{c}" stroke="{d}"/><path d="M6 10l7.5-7.5M9 2.5h4.5V7" stroke="{c}" stroke-width="1.4"/>)"},
    {Subject::EditKinds, R"(<rect x="1.5" y="1.5" width="6" height="6" fill="{c}" stroke="{d}"/><circle cx="12" cy="5" r="3.3" fill="{t}" stroke="{d}"/><path d="M4.5 9.5l3.5 6H1z" fill="{l}" stroke="{d}"/><path d="M10 14.5a3 3 0 0 0 4-4" stroke="{c}" stroke-width="1.4"/><path d="M12.5 10.5h1.5V9" stroke="{c}" stroke-width="1.2"/>)"},
    // the toolbox itself
    {Subject::Pencil, R"(<path d="M0.5 14.5h11" stroke="{d}"/><path d="M3 12l1-3.5 8.5-8.5 2.5 2.5-8.5 8.5z" fill="{c}" stroke="{d}"/><path d="M3 12l1-3.5 2.5 2.5z" fill="{l}" stroke="{d}"/>)"},
    {Subject::Help, R"(<circle cx="8" cy="8" r="7.3" fill="{c}"/><path d="M5.3 6a2.7 2.7 0 1 1 3.9 2.4C8.3 8.9 8 9.5 8 10.5" stroke="{l}" stroke-width="2"/><circle cx="8" cy="13" r="1.1" fill="{l}"/>)"},
    {Subject::Calculator, R"(<rect x="2.5" y="0.5" width="11" height="15" rx="1.5" fill="{c}" stroke="{d}"/><rect x="4" y="2" width="8" height="3.5" fill="{l}"/><g fill="{l}"><rect x="4" y="7" width="2" height="2"/><rect x="7" y="7" width="2" height="2"/><rect x="10" y="7" width="2" height="2"/><rect x="4" y="10" width="2" height="2"/><rect x="7" y="10" width="2" height="2"/><rect x="10" y="10" width="2" height="5"/><rect x="4" y="13" width="5" height="2"/></g>)"},
    {Subject::Book, R"(<path d="M2.5 1.5h10v13h-10z" fill="{c}" stroke="{d}"/><path d="M4.5 1.5v13" stroke="{d}"/><path d="M6.5 4.5h4M6.5 6.5h4" stroke="{l}"/><path d="M12.5 14.5h1v-12" stroke="{d}"/>)"},
    {Subject::Books, R"(<rect x="0.5" y="2.5" width="4" height="12" fill="{c}" stroke="{d}"/><rect x="4.5" y="0.5" width="4" height="14" fill="{t}" stroke="{d}"/><rect x="8.5" y="3.5" width="4" height="11" fill="{c}" stroke="{d}"/><path d="M12.5 5l3 9.5" stroke="{d}" stroke-width="1.6"/><path d="M0 15.5h16" stroke="{d}"/>)"},
    {Subject::Notepad, R"(<rect x="2.5" y="1.5" width="11" height="14" fill="{l}" stroke="{d}"/><path d="M4.5 5.5h7M4.5 8.5h7M4.5 11.5h5" stroke="{c}"/><path d="M4.5 0v3M8 0v3M11.5 0v3" stroke="{d}" stroke-width="1.2"/>)"},
    {Subject::Folder, R"(<path d="M0.5 3.5h5l1.5 1.5h8.5v9.5H0.5z" fill="{c}" stroke="{d}"/><path d="M0.5 6.5h15" stroke="{d}"/>)"},
    {Subject::Document, R"(<path d="M2.5 0.5h8l3 3v12h-11z" fill="{l}" stroke="{d}"/><path d="M10.5 0.5v3h3" stroke="{d}"/><path d="M4 6l1.5 6 2.5-5 2.5 5 1.5-6" stroke="{c}" stroke-width="1.3"/>)"},
    {Subject::Spreadsheet, R"(<path d="M2.5 0.5h8l3 3v12h-11z" fill="{l}" stroke="{d}"/><path d="M4 6.5h8M4 9.5h8M4 12.5h8M7.5 5v9" stroke="{c}"/>)"},
    {Subject::Demo, R"(<rect x="0.5" y="1.5" width="15" height="11" rx="1" fill="{l}" stroke="{d}"/><path d="M6 4v6l5-3z" fill="{c}" stroke="{c}"/><path d="M4 15.5h8" stroke="{d}" stroke-width="1.4"/>)"},
    {Subject::Gear, R"(<path d="M8 0.8l1.4 2 2.3-0.8 0.3 2.4 2.4 0.3-0.8 2.3 2 1.4-2 1.4 0.8 2.3-2.4 0.3-0.3 2.4-2.3-0.8L8 15.2l-1.4-2-2.3 0.8-0.3-2.4-2.4-0.3 0.8-2.3-2-1.4 2-1.4-0.8-2.3 2.4-0.3 0.3-2.4 2.3 0.8z" fill="{c}" stroke="{d}" stroke-width="0.6"/><circle cx="8" cy="8" r="2.3" fill="{l}" stroke="{d}"/>)"},
    {Subject::Toolbar, R"(<rect x="0.5" y="4.5" width="15" height="7" fill="{l}" stroke="{d}"/><path d="M2.5 6v4" stroke="{d}"/><rect x="4" y="6" width="3" height="4" fill="{c}"/><rect x="8" y="6" width="3" height="4" fill="{c}"/><rect x="12" y="6" width="2.5" height="4" fill="{t}"/>)"},
    {Subject::ToolbarSet, R"(<rect x="0.5" y="0.5" width="11" height="5" fill="{l}" stroke="{d}"/><rect x="4.5" y="5.5" width="11" height="5" fill="{l}" stroke="{d}"/><rect x="0.5" y="10.5" width="11" height="5" fill="{l}" stroke="{d}"/><path d="M2.5 3h7M6.5 8h7M2.5 13h7" stroke="{c}" stroke-width="2" stroke-dasharray="2 1"/>)"},
    {Subject::ScaleBar, R"(<rect x="0.5" y="4.5" width="15" height="7" fill="{c}" stroke="{d}"/><path d="M2.5 4.5v3M5.5 4.5v2M8 4.5v4M10.5 4.5v2M13.5 4.5v3" stroke="{l}"/>)"},
    {Subject::Menu, R"(<rect x="2.5" y="0.5" width="11" height="15" fill="{l}" stroke="{d}"/><rect x="2.5" y="0.5" width="11" height="3" fill="{c}" stroke="{d}"/><path d="M4.5 6.5h7M4.5 9.5h7M4.5 12.5h7" stroke="{d}"/>)"},
    {Subject::ScreenMenu, R"(<rect x="0.5" y="1.5" width="15" height="13" fill="{l}" stroke="{d}"/><rect x="10.5" y="1.5" width="5" height="13" fill="{c}" stroke="{d}"/><path d="M11.5 4.5h3M11.5 7.5h3M11.5 10.5h3" stroke="{l}"/>)"},
    {Subject::Info, R"(<circle cx="8" cy="8" r="7.3" fill="{c}"/><circle cx="8" cy="4.3" r="1.3" fill="{l}"/><path d="M8 7v6" stroke="{l}" stroke-width="2.2"/>)"},
    {Subject::Exit, R"(<path d="M9.5 3.5v-2h-8v13h8v-2" stroke="{d}" stroke-width="1.4"/><path d="M5 8h10M12 5l3 3-3 3" stroke="{c}" stroke-width="2"/>)"},
    {Subject::Globe, R"(<circle cx="8" cy="8" r="7" fill="{t}" stroke="{c}" stroke-width="1.2"/><ellipse cx="8" cy="8" rx="3" ry="7" stroke="{c}"/><path d="M1 8h14M2.5 4.5h11M2.5 11.5h11" stroke="{c}"/>)"},
    {Subject::WindowSwitch, R"(<rect x="0.5" y="0.5" width="9" height="7" fill="{l}" stroke="{d}"/><rect x="0.5" y="0.5" width="9" height="2" fill="{d}"/><rect x="6.5" y="8.5" width="9" height="7" fill="{l}" stroke="{d}"/><rect x="6.5" y="8.5" width="9" height="2" fill="{c}"/><path d="M12.5 1.5q2 0 2 4M13 4.5l1.5 1.5 1.5-1.5" stroke="{c}" stroke-width="1.2"/>)"},
    {Subject::Length, R"(<path d="M1.5 4v8M14.5 4v8" stroke="{d}"/><path d="M1.5 8h13M4 5.5L1.5 8 4 10.5M12 5.5l2.5 2.5-2.5 2.5" stroke="{c}" stroke-width="1.6"/>)"},
    {Subject::Offset, R"(<path d="M1.5 14.5h13M1.5 14.5v-13" stroke="{d}"/><path d="M1.5 14.5h11v-11" stroke="{c}" stroke-width="1.6"/><circle cx="12.5" cy="3.5" r="1.6" fill="{c}"/>)"},
    {Subject::Polar, R"(<path d="M1.5 14.5h14" stroke="{d}"/><path d="M1.5 14.5l10-10" stroke="{c}" stroke-width="1.6"/><circle cx="11.5" cy="4.5" r="1.6" fill="{c}"/><path d="M8 14.5a6.5 6.5 0 0 0-1.9-4.6" stroke="{d}" stroke-width="1.2"/>)"},
    {Subject::Toolbox, R"(<rect x="0.5" y="5.5" width="15" height="9" fill="{c}" stroke="{d}"/><path d="M5.5 5.5v-3h5v3M0.5 9.5h15" stroke="{d}" stroke-width="1.2"/><rect x="6.5" y="8" width="3" height="3" fill="{l}" stroke="{d}"/>)"},
    {Subject::Library, R"(<rect x="0.5" y="1.5" width="7" height="13" fill="{c}" stroke="{d}"/><path d="M2 4.5h4M2 6.5h4M2 8.5h4" stroke="{l}"/><rect x="8.5" y="1.5" width="7" height="13" fill="{l}" stroke="{d}"/><path d="M9.5 11.5l2-4 1.5 2 1-1 1 3z" fill="{c}"/>)"},
    {Subject::Bulb, R"(<path d="M5.5 11.5v-2Q2 7.5 2 5a6 6 0 0 1 12 0q0 2.5-3.5 4.5v2z" fill="#f7d038" stroke="{d}"/><path d="M5.5 13h5M6 14.7h4" stroke="{d}" stroke-width="1.2"/><path d="M5 4.5a3 3 0 0 1 2.5-2.5" stroke="#fffbe0" stroke-width="1.2"/>)"},
    {Subject::Pointer, R"(<path d="M0.5 0.5v13l3.5-3.3 2.6 5.6 2.1-1-2.6-5.4h4.9z" fill="#ffffff" stroke="#202024"/>)"},
};

// Marks sit on a small white tile in the lower right corner.
struct MarkDrawing {
    // The key that MarkSvg compares against. Mark::None has a row of its own so that looking it up
    // succeeds instead of throwing.
    Mark mark;
    // Drawn with fixed colours. Marks are never passed through Filled, so a token written here
    // would reach the output unchanged instead of becoming a colour.
    const char* svg;
};
// Each Mark value that MarkSvg may be asked for needs a row, Mark::None included, or the lookup
// throws. The fragments are returned as they are apart from the tile that MarkSvg puts in front of
// them.
constexpr MarkDrawing kMarks[] = {
    {Mark::None, ""},
    {Mark::Plus, R"(<path d="M12.5 10v5M10 12.5h5" stroke="#208030" stroke-width="1.6"/>)"},
    {Mark::Minus, R"(<path d="M10 12.5h5" stroke="#c02020" stroke-width="1.8"/>)"},
    {Mark::Edit, R"(<path d="M10.3 14.7l0.5-2 3.2-3.2 1.5 1.5-3.2 3.2z" fill="#e0a020" stroke="#303038" stroke-width="0.7"/>)"},
    {Mark::Check, R"(<path d="M10 12.5l1.8 1.8 3.2-3.8" stroke="#208030" stroke-width="1.6"/>)"},
    {Mark::DropDown, R"(<path d="M10 11h5l-2.5 3z" fill="#303038"/>)"},
    {Mark::Find, R"(<circle cx="11.8" cy="11.8" r="1.8" stroke="#303038" stroke-width="1.1"/><path d="M13.2 13.2l1.8 1.8" stroke="#303038" stroke-width="1.4"/>)"},
    {Mark::Swap, R"(<path d="M10 11h4.5M13 9.7l1.5 1.3-1.5 1.3M15 14h-4.5M12 12.7L10.5 14l1.5 1.3" stroke="#303038" stroke-width="0.9"/>)"},
    {Mark::Convert, R"(<path d="M10 12.5h4.5M12.5 10.5l2 2-2 2" stroke="#2050c0" stroke-width="1.4"/>)"},
    {Mark::Hide, R"(<path d="M10.5 10.5l4 4M14.5 10.5l-4 4" stroke="#c02020" stroke-width="1.5"/>)"},
    {Mark::Show, R"(<path d="M9.8 12.5q2.7-3 5.4 0q-2.7 3-5.4 0z" fill="#ffffff" stroke="#303038" stroke-width="0.8"/><circle cx="12.5" cy="12.5" r="1" fill="#2050c0"/>)"},
    {Mark::Filter, R"(<path d="M10 10.3h5l-2 2.3v2.4l-1-0.6v-1.8z" fill="#2050c0" stroke="#303038" stroke-width="0.5"/>)"},
    {Mark::Style, R"(<path d="M10 10.5h5M10 12.5h5M10 14.5h5" stroke="#303038"/><path d="M10 10.5h2" stroke="#2050c0" stroke-width="1.4"/>)"},
    {Mark::Play, R"(<path d="M10.8 10v5l4-2.5z" fill="#208030"/>)"},
    {Mark::Calc, R"(<path d="M10 11.5h5M10 13.8h5" stroke="#303038" stroke-width="1.2"/>)"},
    {Mark::One, R"(<circle cx="12.5" cy="12.5" r="1.2" fill="#303038"/>)"},
    {Mark::Two, R"(<circle cx="11" cy="12.5" r="1.1" fill="#303038"/><circle cx="14" cy="12.5" r="1.1" fill="#303038"/>)"},
    {Mark::Three, R"(<circle cx="11" cy="14" r="1" fill="#303038"/><circle cx="14" cy="14" r="1" fill="#303038"/><circle cx="12.5" cy="11" r="1" fill="#303038"/>)"},
    {Mark::Chain, R"(<path d="M10 12.5h5M10 11v3M12.5 11v3M15 11v3" stroke="#303038" stroke-width="0.9"/>)"},
    {Mark::Same, R"(<path d="M10 11.3h5M10 13.7h5" stroke="#2050c0" stroke-width="1.2"/>)"},
    {Mark::Reset, R"(<path d="M14.5 12.5a2 2 0 1 1-0.9-1.7" stroke="#303038" stroke-width="1.1"/><path d="M13 9.8l1 1.2-1.4 0.6" stroke="#303038" stroke-width="0.9"/>)"},
    {Mark::New, R"(<path d="M12.5 9.8l0.8 1.9 1.9 0.8-1.9 0.8-0.8 1.9-0.8-1.9-1.9-0.8 1.9-0.8z" fill="#e0a020" stroke="#a06010" stroke-width="0.4"/>)"},
    {Mark::Open, R"(<path d="M10 11h2l0.7 0.7H15V15h-5z" fill="#e0b040" stroke="#303038" stroke-width="0.6"/>)"},
    {Mark::All, R"(<rect x="10" y="10" width="2" height="2" fill="#303038"/><rect x="13" y="10" width="2" height="2" fill="#303038"/><rect x="10" y="13" width="2" height="2" fill="#303038"/><rect x="13" y="13" width="2" height="2" fill="#303038"/>)"},
    {Mark::Pick, R"(<path d="M10.5 10v5l1.2-1.2 0.9 1.8 0.8-0.4-0.9-1.7h1.7z" fill="#303038"/>)"},
    {Mark::Shift, R"(<path d="M10 14.5l4.5-4.5M11.8 10h2.7v2.7" stroke="#2050c0" stroke-width="1.2"/>)"},
    {Mark::Ratio, R"(<rect x="10.5" y="11" width="4" height="3" stroke="#303038" stroke-width="0.9"/><path d="M10.5 14l4-3" stroke="#2050c0" stroke-width="0.9"/>)"},
    {Mark::Book, R"(<path d="M10.3 10.5h3.7v4.3h-3.7z" fill="#2050c0"/><path d="M11.2 10.5v4.3M14 14.8h0.7v-3.7" stroke="#303038" stroke-width="0.6"/>)"},
    {Mark::Bar, R"(<rect x="10" y="11.3" width="5" height="2.4" fill="#ffffff" stroke="#303038" stroke-width="0.6"/><path d="M11.3 12.5h0.8M13 12.5h0.8" stroke="#2050c0" stroke-width="1.4"/>)"},
    {Mark::Question, R"(<path d="M11.2 11.5a1.3 1.3 0 1 1 1.9 1.1c-0.5 0.3-0.6 0.6-0.6 1.1" stroke="#2050c0" stroke-width="1"/><circle cx="12.5" cy="14.8" r="0.5" fill="#2050c0"/>)"},
};
// Put in front of every mark except Mark::None. Because it comes earlier in the string it is
// painted first, and the mark lands on top of it. Its square spans 9.5 to 15.5 on both axes, so
// its one-unit outline sits on half pixels, as the drawing rule above asks.
constexpr char kMarkTile[] = R"(<rect x="9.5" y="9.5" width="6" height="6" rx="1" fill="#ffffff" stroke="#303038"/>)";

// Mixes a #rrggbb colour two thirds of the way toward white, one channel at a time: each channel
// becomes (v + 2 * 255) / 3 with integer division. For #306090 the channels 48, 96 and 144 give
// 186, 202 and 218, so the tint is #bacada. Black gives 170 in every channel, and white stays at
// 255.
std::string Tint(const std::string& colour)
{
    // All channels start at zero, so any channel that sscanf cannot read stays zero. A colour
    // without the leading # reads nothing and tints to 170 in every channel. A shorter input such
    // as #3060 keeps its red and green, and its blue tints as if it were zero.
    unsigned r = 0, g = 0, b = 0;
    // Each %2x reads at most two hex digits, so every channel read lies between 0 and 255. The
    // return value is not looked at: any text that does not start with # simply leaves all three
    // channels at zero.
    std::sscanf(colour.c_str(), "#%2x%2x%2x", &r, &g, &b);
    // The result needs only seven characters and the terminator; 16 leaves room to spare.
    char out[16];
    // The % 256 keeps each channel within a byte before mixing, which the two-digit reads already
    // guarantee. The sum is at most 765, so each quotient stays at or below 255 and %02x always
    // writes exactly two lower-case digits.
    std::snprintf(out, sizeof(out), "#%02x%02x%02x", (r % 256 + 2 * 255) / 3, (g % 256 + 2 * 255) / 3,
                  (b % 256 + 2 * 255) / 3);
    // Built only from the three parsed channels. Anything after the sixth hex digit of the input,
    // such as a trailing alpha pair, does not appear in the tint.
    return out;
}

// Takes the fragment by value and returns the edited copy, so the constant tables are never
// changed. Each of the four tokens is replaced everywhere, one token at a time: {c} by the
// caller's colour, {t} by its tint, and {d} and {l} by the fixed outline ink and light fill.
std::string Filled(std::string svg, const std::string& colour)
{
    // Tint runs once per call, even for drawings that contain no {t}. The ink and light-fill
    // values are fixed here, so changing either one changes every subject at once.
    const std::pair<const char*, std::string> tokens[] = {
        {"{c}", colour}, {"{t}", Tint(colour)}, {"{d}", "#33333d"}, {"{l}", "#fafaf5"}};
    // Works through the pairs in the order listed, each over the whole string, so all {c} are
    // replaced before any {t} is looked for.
    for (const auto& [token, value] : tokens) {
        // The search picks up again just past the inserted value, so text that a replacement put
        // in is not searched again for the same token. With colour #306090 and the text fill="{c}"
        // stroke="{c}", the first {c} is found at 6. It is replaced by 7 characters, the search
        // resumes at 13, and it finds the second {c}. The 3 passed to replace is the length of
        // every token.
        for (size_t at = svg.find(token); at != std::string::npos; at = svg.find(token, at + value.size()))
            svg.replace(at, 3, value);
    }
    // The fragment comes back with no tokens left, as long as the drawing uses only these four;
    // any other text in braces passes through unchanged.
    return svg;
}

}  // namespace

// Returns the filled fragment for subject, drawn in colour. The tint is worked out correctly only
// when colour is a #rrggbb string. The colour text itself is copied into every {c} exactly as
// given.
std::string SubjectSvg(Subject subject, const std::string& colour)
{
    // A linear scan whose cost grows with the table. Nothing is cached, so each call copies and
    // fills the fragment again.
    for (const Drawing& drawing : kSubjects) {
        // The first matching row wins. Turning the const char* into a std::string makes the copy
        // that Filled edits and returns.
        if (drawing.subject == subject) return Filled(drawing.svg, colour);
    }
    // Reached only for a Subject value with no row in kSubjects. The caller gets a
    // std::runtime_error rather than an empty picture.
    throw std::runtime_error("a subject without a drawing");
}

// Returns the tile and the mark's fragment as one string, or an empty string for Mark::None, which
// draws no tile at all. Marks take no caller colour, since their fragments hold their own colours.
std::string MarkSvg(Mark mark)
{
    // The same first-match linear scan as in SubjectSvg, over the mark table.
    for (const MarkDrawing& drawing : kMarks) {
        // Mark::None is checked by value rather than through its empty row, so it never gets a
        // tile, whatever that row holds. For any other mark, kMarkTile decays to a pointer and is
        // joined to the mark's string with the tile first, so the mark is drawn over the tile.
        if (drawing.mark == mark) return mark == Mark::None ? std::string() : kMarkTile + std::string(drawing.svg);
    }
    // Thrown for a Mark value missing from kMarks. Mark::None is listed in the table, so it never
    // reaches this line.
    throw std::runtime_error("a mark without a drawing");
}
