// Ids the application framework gives a meaning to: standard commands, the strings it
// loads, the child ids of frame parts and the status bar's key indicators. Plain
// defines, so that resource scripts include this file too.
#pragma once

// Strings
#define IDS_APP_TITLE 0xE000     // the application's name
#define IDS_IDLE_MESSAGE 0xE001  // status bar text while nothing is selected ("Ready")

// File commands
#define ID_FILE_NEW 0xE100
#define ID_FILE_OPEN 0xE101
#define ID_FILE_SAVE 0xE103
#define ID_FILE_SAVE_AS 0xE104
#define ID_FILE_PAGE_SETUP 0xE105
#define ID_FILE_PRINT_SETUP 0xE106
#define ID_FILE_PRINT 0xE107
#define ID_FILE_PRINT_DIRECT 0xE108
#define ID_FILE_PRINT_PREVIEW 0xE109
#define ID_FILE_MRU_FILE1 0xE110 // the recent-file list takes this id and the next 15
#define ID_FILE_MRU_LAST 0xE11F

// Edit commands
#define ID_EDIT_COPY 0xE122
#define ID_EDIT_CUT 0xE123
#define ID_EDIT_PASTE 0xE125
#define ID_EDIT_UNDO 0xE12B

// Application and window commands
#define ID_APP_ABOUT 0xE140
#define ID_APP_EXIT 0xE141
#define ID_NEXT_PANE 0xE150
#define ID_PREV_PANE 0xE151

// Status bar key indicators (their strings are the pane texts)
#define ID_INDICATOR_CAPS 0xE701
#define ID_INDICATOR_NUM 0xE702
#define ID_INDICATOR_SCRL 0xE703

// Child ids of the frame's parts; a bar's id is also the command that shows or hides it
#define IDW_TOOLBAR 0xE800
#define IDW_STATUS_BAR 0xE801
#define IDW_PANE_FIRST 0xE900 // the frame's view
#define ID_VIEW_TOOLBAR IDW_TOOLBAR
#define ID_VIEW_STATUS_BAR IDW_STATUS_BAR

// Resource type of a toolbar: WORD version (1), WORD button width, WORD button height,
// WORD count, then count WORD command ids, 0 for a separator.
#define RT_TOOLBAR_RESOURCE 241

// Print preview: the dialog template of its button bar, and the buttons
#define IDD_PREVIEW_BAR 30723
#define ID_PREVIEW_CLOSE 0xE300
#define ID_PREVIEW_NUMPAGE 0xE301 // one page or two pages side by side
#define ID_PREVIEW_NEXT 0xE302
#define ID_PREVIEW_PREV 0xE303
#define ID_PREVIEW_PRINT 0xE304
#define ID_PREVIEW_ZOOMIN 0xE305
#define ID_PREVIEW_ZOOMOUT 0xE306
