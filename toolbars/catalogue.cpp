/*
 * Holds the fixed toolbar catalogue as constant tables and hands them out as spans. There is one
 * row per toolbar, numbered by its position; a flat list of button rows, each tagged with the
 * number of the toolbar it belongs to; and an order in which toolbars are to be filled. Callers
 * get the whole tables through CatalogueBars and CatalogueButtons, one toolbar's buttons through
 * ButtonsOf, and the fill order through FillOrder. Nothing here changes after start-up, so the
 * calls need no order, and every span points into static storage that outlives the caller.
 */
#include "toolbars/catalogue.h"

#include <algorithm>
#include <iterator>

namespace {

// A toolbar's number is its position in this table, not a stored field; the trailing comment on
// each row gives that position. Names are not unique (rows 7 and 20 carry the same name), so
// anything looking toolbars up must go by index. The second field is empty except on rows 6, 8, 9,
// 10 and 12.
constexpr CatalogueBar kBarTable[] = {
    {L"辅助工具", L""},  // 0
    {L"构件设计", L""},  // 1
    {L"专业绘图工具", L""},  // 2
    {L"通用绘图工具", L""},  // 3
    {L"基本编辑工具", L""},  // 4
    {L"常用命令", L""},  // 5
    {L"轴线网工具", L"plotkit2.arx"},  // 6
    {L"楼板智能化设计", L""},  // 7
    {L"图线工具", L"plotkit1.arx"},  // 8
    {L"钢筋工具", L"plotkit1.arx"},  // 9
    {L"文字工具", L"plotkit2.arx"},  // 10
    {L"尺寸工具", L""},  // 11
    {L"表格工具", L"plotkit2.arx"},  // 12
    {L"几何工具", L""},  // 13
    {L"钢结构工具", L""},  // 14
    {L"基本符号", L""},  // 15
    {L"基本符号编辑", L""},  // 16
    {L"混凝土构件设计", L""},  // 17
    {L"地基基础设计", L""},  // 18
    {L"砌体结构设计", L""},  // 19
    {L"楼板智能化设计", L""},  // 20
    {L"轴线轴网", L""},  // 21
    {L"平法柱", L""},  // 22
    {L"平法梁", L""},  // 23
    {L"平法墙", L""},  // 24
    {L"图线", L""},  // 25
    {L"钢筋", L""},  // 26
    {L"文字", L""},  // 27
    {L"尺寸", L""},  // 28
    {L"表格", L""},  // 29
    {L"钢结构", L""},  // 30
    {L"符号", L""},  // 31
    {L"图层工具", L""},  // 32
};
// Fails the build if a row is added or dropped without kBarCount changing with it, because
// kFillOrder and the toolbar numbers in the button rows both count on these positions.
static_assert(std::size(kBarTable) == kBarCount);

// Rows of one toolbar stay together and in slot order; ButtonsOf relies on it.
constexpr CatalogueButton kButtonTable[] = {
    // 0: 辅助工具
    {0, kCommand, 30028, L"通用设置", L"QXSHEZHI "},
    {0, kCommand, 32206, L"辅助功能", L"QXFUZHU "},
    {0, kCommand, 32207, L"词库图库", L"QXCKTK "},
    // 1: 构件设计
    {1, kCommand, 32168, L"混凝土构件设计", L"QXHNTOOL "},
    {1, kCommand, 31031, L"地基基础设计", L"QXJCTOOL "},
    {1, kCommand, 32170, L"砌体结构设计", L"QXQTTOOL "},
    // 2: 专业绘图工具
    {2, kCommand, 32172, L"轴线轴网", L"QXCOMZX "},
    {2, kCommand, 32173, L"平法柱", L"QXPFZ "},
    {2, kCommand, 32174, L"平法梁", L"QXPFL "},
    {2, kCommand, 32175, L"平法墙", L"QXPFQ "},
    // 3: 通用绘图工具
    {3, kCommand, 30010, L"图线", L"QXCOMTX "},
    {3, kCommand, 30008, L"钢筋", L"QXCOMGJ "},
    {3, kCommand, 30012, L"文字", L"QXCOMWZ "},
    {3, kCommand, 30201, L"尺寸", L"QXCOMCC "},
    {3, kCommand, 30202, L"表格", L"QXCOMBG "},
    {3, kCommand, 30204, L"钢结构", L"QXCOMJH "},
    {3, kCommand, 30205, L"符号", L"QXCOMFH "},
    {3, kCommand, 30034, L"编辑", L"QXCOMED "},
    // 4: 基本编辑工具
    {4, kCommand, 30310, L"编辑类型", L"LECOMTYP "},
    {4, kCommand, 30314, L"移动", L"LECOMMOV "},
    {4, kCommand, 30312, L"复制", L"LECOMCPY "},
    {4, kCommand, 30313, L"删除", L"LECOMDEL "},
    {4, kCommand, 30315, L"旋转", L"LECOMROT "},
    {4, kCommand, 30316, L"缩放", L"LECOMSCL "},
    // 5: 常用命令
    {5, kCommand, 32164, L"基本操作演示", L"LDMGJHT "},
    {5, kMenuItem, 30052, L"基本图线", L"ID_DRAW_LIN"},
    {5, kMenuItem, 30053, L"钢筋图线", L"ID_DRAW_GJ"},
    {5, kMenuItem, 30035, L"文本标注", L"ID_DRAW_TXT"},
    {5, kMenuItem, 32155, L"连续文本书写", L"ID_DRAW_LXTXT"},
    {5, kCommand, 30039, L"尺寸标注", L"LDDIM "},
    {5, kMenuItem, 30057, L"绘制表格", L"ID_DRAW_SHT"},
    {5, kMenuItem, 31002, L"定位轴线", L"ID_DRAW_AXE"},
    {5, kMenuItem, 31004, L"定位轴线网", L"ID_DRAW_NET"},
    {5, kMenuItem, 31000, L"几何图形", L"ID_DRAW_GEO"},
    // 6: 轴线网工具
    {6, kCommand, 31002, L"画轴线", L"LDAXE "},
    {6, kCommand, 31004, L"画轴网", L"LDNET "},
    {6, kCommand, 32167, L"改轴线", L"LECAT "},
    {6, kCommand, 31011, L"插轴线", L"LEAXA "},
    {6, kCommand, 31012, L"标尺寸", L"LEADM "},
    {6, kCommand, 31013, L"添轴号", L"LEANO "},
    // 7: 楼板智能化设计
    {7, kMenuItem, 30032, L"新建楼板设计", L"ID_GJHT_JHBAN"},
    {7, kMenuItem, 30120, L"打开楼板设计", L"ID_GJHT_JHBOP"},
    {7, kMenuItem, 30050, L"钢筋拉通", L"ID_EDIT_GJ_THR"},
    {7, kMenuItem, 30051, L"钢筋编号管理", L"ID_EDIT_GJ_MSTB"},
    {7, kMenuItem, 30030, L"点选关闭图层", L"ID_TOOL_DISL"},
    {7, kMenuItem, 30033, L"交互矩形板设计", L"ID_GJHT_JHBNEXT"},
    // 8: 图线工具
    {8, kCommand, 30111, L"画图线", L"LDLIN "},
    {8, kCommand, 31020, L"线宽线型修改", L"LESLN "},
    {8, kCommand, 30107, L"端加线", L"QXAEL "},
    {8, kCommand, 30108, L"端线减", L"QXDEL "},
    {8, kCommand, 30109, L"线加点", L"QXAPT "},
    {8, kCommand, 30110, L"线减点", L"QXDPT "},
    {8, kCommand, 30104, L"线打断", L"QXBKL "},
    {8, kCommand, 30105, L"线移动", L"QXMVL "},
    {8, kCommand, 30106, L"直线弧线转换", L"QXXLA "},
    // 9: 钢筋工具
    {9, kCommand, 30053, L"画钢筋", L"LDSTL "},
    {9, kCommand, 30054, L"关联标注", L"QXSTN "},
    {9, kCommand, 30211, L"钢筋线宽修改", L"LESTLP "},
    {9, kCommand, 30090, L"加勾", L"QXAHK "},
    {9, kCommand, 30081, L"减钩", L"QXDHK "},
    {9, kCommand, 30088, L"直勾弯勾转换", L"QXXHK "},
    {9, kCommand, 30086, L"勾变向", L"QXEHK "},
    {9, kCommand, 30087, L"直线弧线转换", L"QXXLA "},
    {9, kCommand, 30085, L"线移动", L"QXMVS "},
    {9, kCommand, 30080, L"端加线", L"QXAES "},
    {9, kCommand, 30089, L"端减线", L"QXDES "},
    // 10: 文字工具
    {10, kCommand, 30095, L"多行书写", L"LDTXT "},
    {10, kCommand, 32155, L"连续文本书写", L"LDTCD "},
    {10, kCommand, 30100, L"多行编辑", L"LETML "},
    {10, kCommand, 32156, L"连续文本编辑", L"LETCE "},
    {10, kCommand, 30099, L"字型字高调整", L"LETMD "},
    {10, kCommand, 30212, L"高宽比调整", L"LETUP "},
    {10, kCommand, 30206, L"查找替换", L"LETOM "},
    {10, kCommand, 30207, L"文本替换", L"LETTT "},
    {10, kCommand, 30101, L"位置交换", L"LETCP "},
    {10, kCommand, 30103, L"行距调整", L"LETRS "},
    {10, kCommand, 30213, L"中西文分解", L"LETHE "},
    {10, kCommand, 30214, L"大小写转换", L"LETSL "},
    {10, kCommand, 30209, L"写出到文件", L"LETWF "},
    {10, kCommand, 31046, L"数字加减乘除", L"QXNPT "},
    {10, kCommand, 30096, L"MTEXT->TEXT", L"LETMT "},
    // 11: 尺寸工具
    {11, kCommand, 30091, L"线性标注", L"LDLNR "},
    {11, kCommand, 30092, L"对齐标注", L"LDALI "},
    {11, kCommand, 30093, L"直径标注", L"LDDIA "},
    {11, kCommand, 30121, L"半径标注", L"LDRAD "},
    {11, kCommand, 30122, L"角度标注", L"LDANG "},
    {11, kCommand, 30123, L"弧长标注", L"LDALEN "},
    {11, kCommand, 30094, L"尺寸编辑", L"LEDIM "},
    // 12: 表格工具
    {12, kCommand, 30057, L"简单表格", L"LDSHT "},
    {12, kCommand, 31042, L"图纸目录表格", L"LDTAB2 "},
    {12, kCommand, 30308, L"标高表格", L"LDFLY "},
    {12, kCommand, 31043, L"构件编号表格", L"LDTAB1 "},
    {12, kCommand, 31044, L"平法墙梁柱表格", L"LDTAB3 "},
    // 13: 几何工具
    {13, kMenuItem, 31000, L"几何图形绘制", L"ID_DRAW_GEO"},
    {13, kMenuItem, 30305, L"型钢绘制", L"ID_GJGHT_LDSTE"},
    {13, kMenuItem, 31032, L"任意形状板绘制", L"ID_GJGHT_LDFP"},
    {13, kMenuItem, 31016, L"几何图形修改", L"ID_EDIT_CEO"},
    {13, kMenuItem, 30303, L"型钢修改", L"ID_GJGHT_LECST"},
    {13, kMenuItem, 31033, L"任意形状板修改", L"ID_GJGHT_LECFP"},
    // 14: 钢结构工具
    {14, kMenuItem, 31000, L"几何图形绘制", L"ID_DRAW_GEO"},
    {14, kMenuItem, 30305, L"型钢绘制", L"ID_GJGHT_LDSTE"},
    {14, kMenuItem, 31034, L"焊缝连接符号", L"ID_GJGHT_LDHF"},
    {14, kMenuItem, 31035, L"螺栓连接符号", L"ID_GJGHT_LDLS"},
    {14, kMenuItem, 31036, L"焊缝连接图例", L"ID_GJGHT_LDHGD"},
    {14, kMenuItem, 31037, L"螺栓连接图例", L"ID_GJGHT_LDLGD"},
    {14, kMenuItem, 31032, L"任意形状板绘制", L"ID_GJGHT_LDFP"},
    {14, kMenuItem, 31016, L"几何图形修改", L"ID_EDIT_CEO"},
    {14, kMenuItem, 30303, L"型钢修改", L"ID_GJGHT_LECST"},
    {14, kMenuItem, 31038, L"焊缝符号修改", L"ID_GJGHT_LECHF"},
    {14, kMenuItem, 31039, L"螺栓符号修改", L"ID_GJGHT_LECLS"},
    {14, kMenuItem, 31040, L"焊缝图例修改", L"ID_GJGHT_LECHGD"},
    {14, kMenuItem, 31041, L"螺栓图例修改", L"ID_GJGHT_LECLGD"},
    {14, kMenuItem, 31033, L"任意形状板修改", L"ID_GJGHT_LECFP"},
    // 15: 基本符号
    {15, kMenuItem, 30040, L"标高", L"ID_DRAW_BG"},
    {15, kMenuItem, 30041, L"一般引出标注", L"ID_DRAW_YBYCBZ"},
    {15, kMenuItem, 30073, L"钢筋引出标注", L"ID_DRAW_GJYCBZ"},
    {15, kMenuItem, 32157, L"构件引出标注", L"ID_DRAW_GOUJYCBZ"},
    {15, kMenuItem, 30038, L"多层引出标注", L"ID_DRAW_DCYCBZ"},
    {15, kMenuItem, 30042, L"索引符号", L"ID_DRAW_SYFH"},
    {15, kMenuItem, 30045, L"对称符号", L"ID_DRAW_DCFH"},
    {15, kMenuItem, 30046, L"剖切符号", L"ID_DRAW_PQFH"},
    {15, kMenuItem, 30047, L"折断线", L"ID_DRAW_JNT"},
    {15, kMenuItem, 31003, L"编号标注", L"ID_DRAW_NUM"},
    {15, kMenuItem, 31001, L"图名标注", L"ID_DRAW_TAG"},
    {15, kMenuItem, 30043, L"坡度标注", L"ID_DRAW_GRD"},
    // 16: 基本符号编辑
    {16, kCommand, 31017, L"改折断线", L"LECJN "},
    {16, kCommand, 31018, L"改编号", L"LECNO "},
    {16, kCommand, 31019, L"改图名", L"LECTG "},
    {16, kCommand, 30304, L"改坡度", L"LECGR "},
    // 17: 混凝土构件设计
    {17, kCommand, 32168, L"混凝土构件设计", L"QXHNTGJTOOL "},
    {17, kCommand, 32194, L"连续梁设计", L"LGH_LXL "},
    {17, kCommand, 32193, L"矩形板设计", L"LGH_JXB "},
    {17, kCommand, 32191, L"板式楼梯设计", L"LGH_BLT "},
    {17, kCommand, 32192, L"剪力墙边缘构件设计", L"LGH_QJD "},
    // 18: 地基基础设计
    {18, kCommand, 31031, L"地基基础设计", L"QXJCGJTOOL "},
    {18, kCommand, 32180, L"独立基础设计", L"LGH_ZXDJ "},
    {18, kCommand, 32179, L"地基承载力验算", L"LGH_DJCZ "},
    {18, kCommand, 32181, L"独立桩承台设计", L"LGH_ZCT "},
    // 19: 砌体结构设计
    {19, kCommand, 32170, L"砌体结构设计", L"QXQTGJTOOL "},
    {19, kCommand, 32195, L"挑梁设计", L"LGH_TL "},
    {19, kCommand, 32187, L"阳台,雨篷,挑檐设计", L"LGH_XTB "},
    {19, kCommand, 32186, L"局压验算", L"LGH_JY "},
    // 20: 楼板智能化设计
    {20, kCommand, 31045, L"楼板智能化设计", L"QXLB_BARTWO "},
    {20, kCommand, 30030, L"点选关闭图层", L"QXDISL "},
    {20, kCommand, 30032, L"新建楼板设计", L"QXLBSD "},
    {20, kCommand, 30120, L"打开楼板设计", L"QXLBOP "},
    {20, kCommand, 30050, L"钢筋拉通", L"LESTLTHR "},
    {20, kCommand, 30051, L"钢筋编号管理", L"LEMSTB "},
    // 21: 轴线轴网
    {21, kCommand, 32172, L"轴线轴网", L"QXZX_BARTWO "},
    {21, kCommand, 31004, L"正交轴网", L"LDNET1 "},
    {21, kCommand, 31002, L"轴线绘制", L"LDAXE "},
    {21, kCommand, 31013, L"添加轴号", L"QXXBH "},
    {21, kCommand, 31012, L"标正交网尺寸", L"LDDIMZW "},
    // 22: 平法柱
    {22, kCommand, 32173, L"平法柱", L"QXZHU_BARTWO "},
    {22, kCommand, 32200, L"柱截面布置", L"LDZHU "},
    {22, kCommand, 32198, L"柱尺寸标注", L"LDDIMZ "},
    {22, kCommand, 32199, L"柱集中标注", L"LDZHUJZ "},
    // 23: 平法梁
    {23, kCommand, 32174, L"平法梁", L"QXLIANG_BARTWO "},
    {23, kCommand, 32185, L"轴网画梁", L"QXAXISBEAM "},
    {23, kCommand, 32184, L"直线画梁", L"QXLINEBEAM "},
    {23, kCommand, 32183, L"梁尺寸标注", L"LDDIML "},
    {23, kCommand, 32182, L"梁集中标注", L"LDLJZ "},
    // 24: 平法墙
    {24, kCommand, 32175, L"平法墙", L"QXQIANG_BARTWO "},
    {24, kCommand, 32190, L"轴线布墙", L"QXAXISWALL "},
    {24, kCommand, 32189, L"直线画墙", L"QXLINEWALL "},
    {24, kCommand, 32188, L"墙集中标注", L"LDQJZ "},
    // 25: 图线
    {25, kCommand, 30010, L"图线", L"QXLINE_BARTWO "},
    {25, kCommand, 30102, L"画带宽线", L"LDLINK "},
    {25, kCommand, 32201, L"画正交矩形", L"LDLINJX "},
    {25, kCommand, 31020, L"线宽线型修改", L"LESLN "},
    // 26: 钢筋
    {26, kCommand, 30008, L"钢筋", L"QXSTEEL_BARTWO "},
    {26, kCommand, 32202, L"板钢筋绘制", L"LDSTLB "},
    {26, kCommand, 30053, L"纵筋绘制", L"LDSTLZ "},
    {26, kCommand, 32203, L"箍筋绘制", L"LDSTLG "},
    {26, kCommand, 30054, L"关联标注", L"QXSTN "},
    {26, kCommand, 30211, L"钢筋线宽修改", L"LESTLP "},
    // 27: 文字
    {27, kCommand, 30012, L"文字", L"QXTXT_BARTWO "},
    {27, kCommand, 30095, L"多行书写", L"LDTXT "},
    {27, kCommand, 30100, L"多行编辑", L"LETML "},
    {27, kCommand, 32196, L"相同字高修改", L"LEXTZG "},
    {27, kCommand, 32197, L"相同字型修改", L"LEXTZX "},
    {27, kCommand, 30212, L"高宽比调整", L"LETUP "},
    // 28: 尺寸
    {28, kCommand, 30201, L"尺寸", L"QXDIM_BARTWO "},
    {28, kCommand, 30091, L"线性标注", L"LDLNR "},
    {28, kCommand, 30116, L"连续线性标注", L"LDLNR_L "},
    {28, kCommand, 30092, L"对齐标注", L"LDALI "},
    {28, kCommand, 32208, L"平行线标注", L"LDDIMPX "},
    {28, kCommand, 32204, L"尺寸断开", L"LEDIMDK "},
    // 29: 表格
    {29, kCommand, 30202, L"表格", L"QXBG_BARTWO "},
    {29, kCommand, 30057, L"简单表格", L"LDSHT "},
    {29, kCommand, 32177, L"层高表", L"LDFLY "},
    {29, kCommand, 32176, L"编号表", L"LDTAB1_Z "},
    {29, kCommand, 32178, L"构件表", L"LDTAB3_Z "},
    // 30: 钢结构
    {30, kCommand, 30204, L"钢结构", L"QXGJG_BARTWO "},
    {30, kCommand, 31000, L"几何图形", L"LDGEO "},
    {30, kCommand, 30305, L"型钢", L"LDSTE "},
    {30, kCommand, 31034, L"焊缝符号", L"LDHF "},
    {30, kCommand, 31036, L"焊缝图例", L"LDHGD "},
    // 31: 符号
    {31, kCommand, 30205, L"符号", L"QXFH_BARTWO "},
    {31, kCommand, 30040, L"标高", L"LDLM "},
    {31, kCommand, 32157, L"构件引出", L"LDLDB "},
    {31, kCommand, 30042, L"索引符号", L"LDDEX "},
    {31, kCommand, 30046, L"剖切符号", L"LDSEC "},
    {31, kCommand, 31001, L"图名标注", L"LDTAG "},
    // 32: 图层工具
    {32, kCommand, 30143, L"图层工具", L"QXLayer_BARTWO "},
    {32, kCommand, 30146, L"图层设置", L"LSLAYSET "},
    {32, kCommand, 30144, L"选中打开", L"LELAYON "},
    {32, kCommand, 30145, L"目标改层", L"LELAYEDIT "},
    {32, kCommand, 30147, L"图层过滤", L"LELAYFIL "},
};
// Pins the button row count at 209, so any added or removed row must change this number too. The
// rows are not keyed by their number field: the same number appears on several rows (31000 on
// toolbars 5, 13, 14 and 30), and the same command text can sit under different toolbars (LDAXE on
// 6 and 21). Here every kCommand row's text ends in a space and every kMenuItem row's text is an
// ID_ name without one.
static_assert(std::size(kButtonTable) == 209);

// The first toolbars go first, so that the rows a user sees most are built first.
constexpr int kFillOrder[] = {0,  2,  1,  3,  4,  5,  15, 9,  11, 10, 8,  6,  12, 13, 16, 14, 7,
                              17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};
// Checks only the length. That each toolbar index from 0 to 32 appears exactly once, as it does
// now, is not checked, so an edit that repeats one index would leave another index out of the
// order.
static_assert(std::size(kFillOrder) == kBarCount);

}  // namespace

// The span's index is the toolbar number, matching the trailing comments in kBarTable.
std::span<const CatalogueBar> CatalogueBars()
{
    return kBarTable;
}

// All rows in table order, which keeps each toolbar's rows together as ButtonsOf needs.
std::span<const CatalogueButton> CatalogueButtons()
{
    return kButtonTable;
}

// Finds one toolbar's rows by scanning for its first row, then for the first later row that
// belongs elsewhere; this gives the whole set only while each toolbar's rows are contiguous. For
// example, ButtonsOf(1) passes the three rows of toolbar 0 and returns the three rows at indexes 3
// to 5. A toolbar with no rows, such as 33 or -1, leaves first at the table's end, so the span is
// empty.
std::span<const CatalogueButton> ButtonsOf(int toolbar)
{
    const auto ofToolbar = [toolbar](const CatalogueButton& b) { return b.toolbar == toolbar; };
    const CatalogueButton* first = std::find_if(std::begin(kButtonTable), std::end(kButtonTable), ofToolbar);
    // Searching on from first, not from the table's start, makes last stop at the end of this run;
    // if a toolbar's rows were split, the rows after the gap would not be returned.
    const CatalogueButton* last = std::find_if_not(first, std::end(kButtonTable), ofToolbar);
    // Both pointers lie inside the static table, so the span stays valid after the call returns.
    return {first, last};
}

// Returns 0, 2, 1 and the rest of the first seventeen toolbars in a hand-picked order, then 17 to
// 32 in sequence.
std::span<const int> FillOrder()
{
    return kFillOrder;
}
