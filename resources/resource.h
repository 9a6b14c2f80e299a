// Resource ids of the module's own resources.
#pragma once

#define IDS_MODULE_TITLE 101
#define IDS_NONEXISTENT_FUNCTION 102
#define IDS_BOUNDARY_FAILURE 103

// The menu bar window: dialog template, its buttons (exit first, then the six
// drop-down buttons in group order), their icons and cursor.
#define IDD_MENUBAR 30000
#define IDC_MENUBAR_EXIT 30831
#define IDC_MENUBAR_AID 30832
#define IDC_MENUBAR_MEMBERS 30833
#define IDC_MENUBAR_SPECIAL 30834
#define IDC_MENUBAR_GENERAL 30835
#define IDC_MENUBAR_TOOLBARS 30836
#define IDC_MENUBAR_SETTINGS 30837

#define IDI_MENUBAR_EXIT 30018
#define IDI_MENUBAR_GENERAL 30020
#define IDI_MENUBAR_AID 30022
#define IDI_MENUBAR_TOOLBARS 30028
#define IDI_MENUBAR_SPECIAL 30125
#define IDI_MENUBAR_SETTINGS 30137
#define IDI_MENUBAR_MEMBERS 32166
#define IDC_BUTTON_CURSOR 30900

// Image strips of the toolbar menus (16 x 15 images side by side, black transparent).
#define IDB_STRIP_STEEL 31100
#define IDB_STRIP_LINE 31101
#define IDB_STRIP_TEXT 31102
#define IDB_STRIP_DIM 31103
#define IDB_STRIP_TABLE 31104
#define IDB_STRIP_AXIS 31105
#define IDB_STRIP_LAYER 31106
#define IDB_STRIP_SYMBOL 31107
#define IDB_STRIP_EDIT 31108
#define IDB_STRIP_STEELWORK 31109
#define IDB_STRIP_SLAB 31110

// Toolbar windows: the dialog layout of a toolbar with n buttons is IDD_TOOLBAR0 + n
// (IDD_TOOLBAR0 itself holds 15), and button slot s is control IDC_BAR_SLOT0 + s.
// The buttons' icons are numbered by the toolbar catalogue (toolbars/catalogue.cpp).
#define IDD_TOOLBAR0 30760
#define IDD_TOOLBAR1 30761
#define IDD_TOOLBAR2 30762
#define IDD_TOOLBAR3 30763
#define IDD_TOOLBAR4 30764
#define IDD_TOOLBAR5 30765
#define IDD_TOOLBAR6 30766
#define IDD_TOOLBAR7 30767
#define IDD_TOOLBAR8 30768
#define IDD_TOOLBAR9 30769
#define IDD_TOOLBAR10 30770
#define IDD_TOOLBAR11 30771
#define IDD_TOOLBAR12 30772
#define IDD_TOOLBAR13 30773
#define IDD_TOOLBAR14 30774
#define IDD_TOOLBAR15 30775
#define IDC_BAR_SLOT0 30831
#define IDC_BAR_SLOT1 30832
#define IDC_BAR_SLOT2 30833
#define IDC_BAR_SLOT3 30834
#define IDC_BAR_SLOT4 30835
#define IDC_BAR_SLOT5 30836
#define IDC_BAR_SLOT6 30837
#define IDC_BAR_SLOT7 30838
#define IDC_BAR_SLOT8 30839
#define IDC_BAR_SLOT9 30840
#define IDC_BAR_SLOT10 30841
#define IDC_BAR_SLOT11 30842
#define IDC_BAR_SLOT12 30843
#define IDC_BAR_SLOT13 30844
#define IDC_BAR_SLOT14 30845
#define IDC_BAR_SLOT15 30846

// Toolbar selection dialog
#define IDD_DISPSEL 31022
#define IDC_DISPSEL_TABLE 31021
#define IDC_DISPSEL_ALL 31500

// The scale bar: its layout, controls (the two placeholders give way to the tables),
// icons, each mode button's two icons (pointer inside, pointer outside).
#define IDD_SCALEBAR 30016
#define IDC_BL_FEED 30831
#define IDC_BL_DIMSTYLE_MANAGER 30832
#define IDC_BL_TEXTSTYLE_MANAGER 30833
#define IDC_BL_NEXT_DRAWING 30834
#define IDC_BL_ONLINE 32001
#define IDC_BL_SCALE_TABLE 30909
#define IDC_BL_INPUT_TABLE 30902
#define IDC_BL_DIMSTYLES 30903
#define IDC_BL_TEXTSTYLES 30904
#define IDC_BL_MODE_LENGTH 30905
#define IDC_BL_MODE_OFFSET 30906
#define IDC_BL_MODE_POLAR 30907

#define IDI_BL_ONLINE 32003
#define IDI_BL_DIMSTYLE_MANAGER 30117
#define IDI_BL_TEXTSTYLE_MANAGER 30118
#define IDI_BL_NEXT_DRAWING 30130
#define IDI_BL_POLAR_IN 30069
#define IDI_BL_POLAR_OUT 30070
#define IDI_BL_OFFSET_IN 30067
#define IDI_BL_OFFSET_OUT 30072
#define IDI_BL_LENGTH_IN 30068
#define IDI_BL_LENGTH_OUT 30071

// Tip of the day: dialog, picture, controls and texts.
#define IDB_TIP_PICTURE 30065
#define IDD_TIPDLG 30066
#define IDS_TIP_HEADING 30076
#define IDS_TIP_NO_FILE 30077
#define IDS_TIP_READ_ERROR 30097
#define IDS_TIP_NO_TIPS 30098
#define IDC_TIP_PICTURE 30131
#define IDC_TIP_STARTUP 30132
#define IDC_TIP_NEXT 30133
#define IDC_TIP_TEXT 30134

// About box
#define IDD_ABOUT 30101
#define IDC_ABOUT_ICON 30102
