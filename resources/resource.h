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
