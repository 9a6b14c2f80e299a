// The vocabulary of the toolbox's pictures: subjects (what a picture shows) and marks
// (the small badge in the lower right corner that tells siblings apart), each a piece
// of SVG on a 16 x 16 grid. Built and run on the build machine only.
#pragma once

#include <string>

enum class Subject {
    // reinforcement
    Rebar, RebarEnd, Stirrup, SlabRebar, LongBars, RebarLeader,
    // concrete and masonry members
    Frame, Beam, ContinuousBeam, CurvedBeam, PrestressedBeam, BeamSection, BeamOnGrid, BeamOnLine,
    Column, ColumnSection, ColumnOnGrid, Corbel, Wall, WallOnGrid, WallOnLine, ShearWall, WallBeam,
    Lintel, Cantilever, Canopy, Slab, RectSlab, Stair, Footing, StripFooting, ColumnStripFooting,
    PileCap, Soil, BearingPressure, Load, Seismic, Plan,
    // steel
    ISection, Weld, WeldLegend, Bolt, BoltLegend, Purlin, BasePlate, SteelBeam,
    // drawing aids
    AxisLine, AxisGrid, AxisBubble, Dimension, DimensionChain, AlignedDimension, ParallelDimension,
    Diameter, Radius, Angle, ArcLength, DimensionBreak, Text, TextHeight, TextLines, TextRun, TextCase,
    TextSplit, TextSwap, TextSpacing, TextToFile, Arithmetic, Table, Layers, Elevation, Leader,
    MemberLeader, MultiLeader, IndexSymbol, Symmetry, SectionMark, BreakLine, NumberTag, TitleTag, Slope,
    Line, WideLine, Rectangle, LineArc, LineEnd, LinePoint, LineBreak, Geometry, FreePlate,
    // editing
    Move, Copy, Delete, Rotate, Scale, EditKinds,
    // the toolbox itself
    Pencil, Help, Calculator, Book, Books, Notepad, Folder, Document, Spreadsheet, Demo, Gear,
    Toolbar, ToolbarSet, ScaleBar, Menu, ScreenMenu, Info, Exit, Globe, WindowSwitch,
    Length, Offset, Polar, Toolbox, Library, Bulb, Pointer,
};

enum class Mark {
    None, Plus, Minus, Edit, Check, DropDown, Find, Swap, Convert, Hide, Show, Filter,
    Style, Play, Calc, One, Two, Three, Chain, Same, Reset, New, Open, All, Pick, Shift, Ratio,
    Book, Bar, Question,
};

// The SVG elements of a subject or a mark, in the given main colour ("#rrggbb").
std::string SubjectSvg(Subject subject, const std::string& colour);
std::string MarkSvg(Mark mark);
