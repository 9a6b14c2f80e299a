// The catalogue against the toolbox's own list of toolbars, in one pass: title,
// serving module, button count, and each button's kind, command or menu name and icon.
#include "toolbars/catalogue.h"
#include "toolbars/presets.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Expected data for one toolbar as the catalogue should report it.
struct ExpectedBar {
    const wchar_t* title;
    // The file name of the serving module; empty for bars that name none.
    const wchar_t* module;
    // Number of buttons; across all rows these add up to 209, the total the test checks.
    size_t count;
    // Each button as "COMMAND:icon", a menu-item button as "m:NAME:icon", blank-separated.
    const wchar_t* buttons;
};

// Indexed by toolbar number, 0 to 32, so row k is compared with CatalogueBars()[k] and
// ButtonsOf(k). Two rows share the title 楼板智能化设计 with different buttons, so a title alone does not
// identify a bar.
const ExpectedBar kExpected[] = {
    {L"辅助工具", L"", 3, L"QXSHEZHI:30028 QXFUZHU:32206 QXCKTK:32207"},
    {L"构件设计", L"", 3, L"QXHNTOOL:32168 QXJCTOOL:31031 QXQTTOOL:32170"},
    {L"专业绘图工具", L"", 4, L"QXCOMZX:32172 QXPFZ:32173 QXPFL:32174 QXPFQ:32175"},
    {L"通用绘图工具", L"", 8, L"QXCOMTX:30010 QXCOMGJ:30008 QXCOMWZ:30012 QXCOMCC:30201 QXCOMBG:30202 QXCOMJH:30204 QXCOMFH:30205 QXCOMED:30034"},
    {L"基本编辑工具", L"", 6, L"LECOMTYP:30310 LECOMMOV:30314 LECOMCPY:30312 LECOMDEL:30313 LECOMROT:30315 LECOMSCL:30316"},
    {L"常用命令", L"", 10, L"LDMGJHT:32164 m:ID_DRAW_LIN:30052 m:ID_DRAW_GJ:30053 m:ID_DRAW_TXT:30035 m:ID_DRAW_LXTXT:32155 LDDIM:30039 m:ID_DRAW_SHT:30057 m:ID_DRAW_AXE:31002 m:ID_DRAW_NET:31004 m:ID_DRAW_GEO:31000"},
    {L"轴线网工具", L"plotkit2.arx", 6, L"LDAXE:31002 LDNET:31004 LECAT:32167 LEAXA:31011 LEADM:31012 LEANO:31013"},
    {L"楼板智能化设计", L"", 6, L"m:ID_GJHT_JHBAN:30032 m:ID_GJHT_JHBOP:30120 m:ID_EDIT_GJ_THR:30050 m:ID_EDIT_GJ_MSTB:30051 m:ID_TOOL_DISL:30030 m:ID_GJHT_JHBNEXT:30033"},
    {L"图线工具", L"plotkit1.arx", 9, L"LDLIN:30111 LESLN:31020 QXAEL:30107 QXDEL:30108 QXAPT:30109 QXDPT:30110 QXBKL:30104 QXMVL:30105 QXXLA:30106"},
    {L"钢筋工具", L"plotkit1.arx", 11, L"LDSTL:30053 QXSTN:30054 LESTLP:30211 QXAHK:30090 QXDHK:30081 QXXHK:30088 QXEHK:30086 QXXLA:30087 QXMVS:30085 QXAES:30080 QXDES:30089"},
    {L"文字工具", L"plotkit2.arx", 15, L"LDTXT:30095 LDTCD:32155 LETML:30100 LETCE:32156 LETMD:30099 LETUP:30212 LETOM:30206 LETTT:30207 LETCP:30101 LETRS:30103 LETHE:30213 LETSL:30214 LETWF:30209 QXNPT:31046 LETMT:30096"},
    {L"尺寸工具", L"", 7, L"LDLNR:30091 LDALI:30092 LDDIA:30093 LDRAD:30121 LDANG:30122 LDALEN:30123 LEDIM:30094"},
    {L"表格工具", L"plotkit2.arx", 5, L"LDSHT:30057 LDTAB2:31042 LDFLY:30308 LDTAB1:31043 LDTAB3:31044"},
    {L"几何工具", L"", 6, L"m:ID_DRAW_GEO:31000 m:ID_GJGHT_LDSTE:30305 m:ID_GJGHT_LDFP:31032 m:ID_EDIT_CEO:31016 m:ID_GJGHT_LECST:30303 m:ID_GJGHT_LECFP:31033"},
    {L"钢结构工具", L"", 14, L"m:ID_DRAW_GEO:31000 m:ID_GJGHT_LDSTE:30305 m:ID_GJGHT_LDHF:31034 m:ID_GJGHT_LDLS:31035 m:ID_GJGHT_LDHGD:31036 m:ID_GJGHT_LDLGD:31037 m:ID_GJGHT_LDFP:31032 m:ID_EDIT_CEO:31016 m:ID_GJGHT_LECST:30303 m:ID_GJGHT_LECHF:31038 m:ID_GJGHT_LECLS:31039 m:ID_GJGHT_LECHGD:31040 m:ID_GJGHT_LECLGD:31041 m:ID_GJGHT_LECFP:31033"},
    {L"基本符号", L"", 12, L"m:ID_DRAW_BG:30040 m:ID_DRAW_YBYCBZ:30041 m:ID_DRAW_GJYCBZ:30073 m:ID_DRAW_GOUJYCBZ:32157 m:ID_DRAW_DCYCBZ:30038 m:ID_DRAW_SYFH:30042 m:ID_DRAW_DCFH:30045 m:ID_DRAW_PQFH:30046 m:ID_DRAW_JNT:30047 m:ID_DRAW_NUM:31003 m:ID_DRAW_TAG:31001 m:ID_DRAW_GRD:30043"},
    {L"基本符号编辑", L"", 4, L"LECJN:31017 LECNO:31018 LECTG:31019 LECGR:30304"},
    {L"混凝土构件设计", L"", 5, L"QXHNTGJTOOL:32168 LGH_LXL:32194 LGH_JXB:32193 LGH_BLT:32191 LGH_QJD:32192"},
    {L"地基基础设计", L"", 4, L"QXJCGJTOOL:31031 LGH_ZXDJ:32180 LGH_DJCZ:32179 LGH_ZCT:32181"},
    {L"砌体结构设计", L"", 4, L"QXQTGJTOOL:32170 LGH_TL:32195 LGH_XTB:32187 LGH_JY:32186"},
    {L"楼板智能化设计", L"", 6, L"QXLB_BARTWO:31045 QXDISL:30030 QXLBSD:30032 QXLBOP:30120 LESTLTHR:30050 LEMSTB:30051"},
    {L"轴线轴网", L"", 5, L"QXZX_BARTWO:32172 LDNET1:31004 LDAXE:31002 QXXBH:31013 LDDIMZW:31012"},
    {L"平法柱", L"", 4, L"QXZHU_BARTWO:32173 LDZHU:32200 LDDIMZ:32198 LDZHUJZ:32199"},
    {L"平法梁", L"", 5, L"QXLIANG_BARTWO:32174 QXAXISBEAM:32185 QXLINEBEAM:32184 LDDIML:32183 LDLJZ:32182"},
    {L"平法墙", L"", 4, L"QXQIANG_BARTWO:32175 QXAXISWALL:32190 QXLINEWALL:32189 LDQJZ:32188"},
    {L"图线", L"", 4, L"QXLINE_BARTWO:30010 LDLINK:30102 LDLINJX:32201 LESLN:31020"},
    {L"钢筋", L"", 6, L"QXSTEEL_BARTWO:30008 LDSTLB:32202 LDSTLZ:30053 LDSTLG:32203 QXSTN:30054 LESTLP:30211"},
    {L"文字", L"", 6, L"QXTXT_BARTWO:30012 LDTXT:30095 LETML:30100 LEXTZG:32196 LEXTZX:32197 LETUP:30212"},
    {L"尺寸", L"", 6, L"QXDIM_BARTWO:30201 LDLNR:30091 LDLNR_L:30116 LDALI:30092 LDDIMPX:32208 LEDIMDK:32204"},
    {L"表格", L"", 5, L"QXBG_BARTWO:30202 LDSHT:30057 LDFLY:32177 LDTAB1_Z:32176 LDTAB3_Z:32178"},
    {L"钢结构", L"", 5, L"QXGJG_BARTWO:30204 LDGEO:31000 LDSTE:30305 LDHF:31034 LDHGD:31036"},
    {L"符号", L"", 6, L"QXFH_BARTWO:30205 LDLM:30040 LDLDB:32157 LDDEX:30042 LDSEC:30046 LDTAG:31001"},
    {L"图层工具", L"", 5, L"QXLayer_BARTWO:30143 LSLAYSET:30146 LELAYON:30144 LELAYEDIT:30145 LELAYFIL:30147"},
};

// Builds the short form used in kExpected. A command loses its one trailing blank, a menu item
// gains the "m:" prefix, and the icon follows as a decimal number, so a command "LDAXE " with icon
// 31002 gives "LDAXE:31002".
std::wstring Describe(const CatalogueButton& b)
{
    std::wstring target = b.target;
    if (b.kind == kCommand)
        target.pop_back();  // the trailing blank, checked on its own
    return (b.kind == kMenuItem ? L"m:" : L"") + target + L":" + std::to_wstring(b.icon);
}

TEST(Catalogue, MatchesTheToolboxListOfToolbarsAndButtons)
{
    // The table must have exactly as many rows as the catalogue has bars; the loop below then
    // walks the bar numbers up to kBarCount.
    ASSERT_EQ(CatalogueBars().size(), std::size(kExpected));
    size_t total = 0;
    for (int k = 0; k < kBarCount; ++k) {
        SCOPED_TRACE("toolbar " + std::to_string(k));
        const CatalogueBar& bar = CatalogueBars()[static_cast<size_t>(k)];
        EXPECT_STREQ(bar.title, kExpected[k].title);
        EXPECT_STREQ(bar.module, kExpected[k].module);
        // A wrong count ends the whole test here, since ASSERT returns from the test body before
        // the joined-string comparison.
        ASSERT_EQ(ButtonsOf(k).size(), kExpected[k].count);

        std::wstring described;
        for (const CatalogueButton& b : ButtonsOf(k)) {
            described += (described.empty() ? L"" : L" ") + Describe(b);
            // A button's own toolbar field must name the bar it was listed under.
            EXPECT_EQ(b.toolbar, k);
            // The caption must be non-null and non-empty.
            EXPECT_TRUE(b.caption && *b.caption);
            const std::wstring target = b.target;
            if (b.kind == kCommand) {
                // A command name and the one blank that ends it, as Enter would.
                EXPECT_EQ(target.find(L' '), target.size() - 1) << target;
            } else {
                // Menu-item targets must start with "ID_"; rfind from position 0 tests only that
                // prefix.
                EXPECT_EQ(target.rfind(L"ID_", 0), 0u) << target;
            }
        }
        // One string comparison covers the order, kind, target and icon of every button on the
        // bar.
        EXPECT_EQ(described, kExpected[k].buttons);
        total += ButtonsOf(k).size();
    }
    // 209 is the sum of the count column of kExpected.
    EXPECT_EQ(total, 209u);
    EXPECT_EQ(CatalogueButtons().size(), total);  // no row outside toolbars 0 to 32
    // Asking for one past the last toolbar gives an empty list, not another bar's buttons.
    EXPECT_TRUE(ButtonsOf(kBarCount).empty());
}

// Together the four checks make FillOrder a permutation. It has kBarCount entries, all distinct,
// with smallest 0 and largest kBarCount - 1, so every number in between appears exactly once.
TEST(Catalogue, FillOrderNamesEveryToolbarOnce)
{
    const std::set<int> filled(FillOrder().begin(), FillOrder().end());
    EXPECT_EQ(FillOrder().size(), static_cast<size_t>(kBarCount));
    EXPECT_EQ(filled.size(), static_cast<size_t>(kBarCount));
    EXPECT_EQ(*filled.begin(), 0);
    EXPECT_EQ(*filled.rbegin(), kBarCount - 1);
}

// Each layout from 0 to 4 has a QXSETBAR command that finds the same Preset as its number; every
// shown list starts with toolbar 0 and ends with 32.
TEST(Presets, LayoutNumbersCommandsAndWhatASaveForcesOn)
{
    const struct {
        int layout;
        const wchar_t* command;
        std::vector<int> shown;
        // Toolbars forced on when the layout is saved; for layout 1 this adds toolbar 20 to the
        // shown ones, and for the other layouts it equals the shown list.
        std::vector<int> forced;
    } cases[] = {
        {0, L"QXSETBARTY", {0, 1, 2, 3, 32}, {0, 1, 2, 3, 32}},
        {1, L"QXSETBARGJ", {0, 17, 18, 19, 32}, {0, 17, 18, 19, 20, 32}},
        {2, L"QXSETBARPF", {0, 21, 22, 23, 24, 32}, {0, 21, 22, 23, 24, 32}},
        {3, L"QXSETBARHT", {0, 25, 26, 27, 28, 32}, {0, 25, 26, 27, 28, 32}},
        {4, L"QXSETBARFH", {0, 29, 30, 31, 4, 32}, {0, 29, 30, 31, 4, 32}},
    };
    for (const auto& c : cases) {
        const Preset* preset = FindPresetCommand(c.command);
        ASSERT_TRUE(preset) << c.layout;
        // Pointer equality: lookup by command and lookup by number must return one and the same
        // Preset object.
        EXPECT_EQ(preset, FindPreset(c.layout));
        EXPECT_EQ(std::vector<int>(preset->shown.begin(), preset->shown.end()), c.shown);
        const BarList& forced = ForcedOnAtSave(c.layout);
        EXPECT_EQ(std::vector<int>(forced.begin(), forced.end()), c.forced);
    }
    EXPECT_FALSE(FindPreset(kNoLayout));
    // A command outside the five listed QXSETBAR names finds no preset.
    EXPECT_FALSE(FindPresetCommand(L"QXSETBAR8"));
    // kNoLayout, an out-of-range 7 and -1 all fall back to the forced list of layout 0.
    for (int other : {kNoLayout, 7, -1}) {
        const BarList& forced = ForcedOnAtSave(other);
        EXPECT_EQ(std::vector<int>(forced.begin(), forced.end()), (std::vector<int>{0, 1, 2, 3, 32})) << other;
    }
}

}  // namespace
