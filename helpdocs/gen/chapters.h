// The manual's chapters, one page each, in reading order, and the title pages of the
// design-code help files the toolbox does not ship.
#pragma once

#include "helpdocs/gen/book.h"
#include "helpdocs/gen/toolbox.h"

inline constexpr char kManualTitle[] = "澄岭结构快速设计 使用说明书";

Page CoverPage(const std::vector<Page>& chapters);
Page IntroChapter(const Toolbox& toolbox);
Page MenuChapter(const Toolbox& toolbox, Pictures& pictures);
Page ToolbarChapter(const Toolbox& toolbox, Pictures& pictures);
Page ScaleBarChapter(const Toolbox& toolbox, Pictures& pictures);
Page LauncherChapter(const Toolbox& toolbox);
Page TipChapter(const Toolbox& toolbox, Pictures& pictures);
Page SettingsChapter(const Toolbox& toolbox);
Page CommandChapter(const Toolbox& toolbox);

// The title page of a help file that stands in for a document not shipped: what it
// stands for and the commands that open it.
Page StandInPage(const Toolbox& toolbox, const std::string& file);

// Commands named in the "Hlp" folder's documents by the help table, with the file each opens.
std::vector<std::pair<std::string, std::string>> DocumentCommands(const Toolbox& toolbox);
