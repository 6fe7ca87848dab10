// Resource numbers of the report view's printing, shared by ReportView.rc and the code.
#pragma once

#define GRZ_IDD_REPORT_PAGESETUP 9556     // the page setup dialog's template
#define GRZ_IDS_MARGINS_MM 9557           // "Margins (millimeters)"
#define GRZ_IDS_MARGINS_INCH 9558         // "Margins (inches)"
#define GRZ_IDR_PAGEFORMAT_MENU 9977      // the header and footer codes
#define GRZ_IDI_PAGEFORMAT_CODES 9978     // the icon of the buttons that open the code menu
#define GRZ_IDI_PAGEFORMAT_CODES_IMAGE 9978 // its one 16 x 16 image (an RT_ICON, not an RT_GROUP_ICON)
#define GRZ_IDD_PRINTING 30722            // "Calculating pages..."

// Controls of the page setup template
#define GRZ_IDC_HEADER_FORMAT 100
#define GRZ_IDC_FOOTER_FORMAT 101
#define GRZ_IDC_HEADER_FORMAT_BUTTON 102
#define GRZ_IDC_FOOTER_FORMAT_BUTTON 103

// Controls of the printing dialog
#define GRZ_IDC_PRINTING_TITLE 201
#define GRZ_IDC_PRINTING_DEVICE 202
#define GRZ_IDC_PRINTING_PORT 203
#define GRZ_IDC_PRINTING_PAGE 204

// Commands of the code menu: one per format code
#define GRZ_ID_CODE_SHORTDATE 101
#define GRZ_ID_CODE_LONGDATE 102
#define GRZ_ID_CODE_TIME 103
#define GRZ_ID_CODE_TIME24 104
#define GRZ_ID_CODE_PAGE 105
#define GRZ_ID_CODE_PAGECOUNT 106
#define GRZ_ID_CODE_BREAK 108
#define GRZ_ID_CODE_TITLE 109
#define GRZ_ID_CODE_AMPERSAND 110
#define GRZ_ID_CODE_NEWLINE 111
