// Resource numbers of the report control, shared by ReportControl.rc and the code.
#pragma once

#define GRZ_IDB_REPORT_GLYPHS 9550      // 72 x 12: expand and check box glyphs, magenta transparent
#define GRZ_IDS_REPORT_GROUPBYHINT 9552
#define GRZ_IDS_REPORT_NOITEMS 9553
#define GRZ_IDS_REPORT_NOFIELDS 9554
#define GRZ_IDS_REPORT_SORTBY 9555
#define GRZ_IDC_REPORT_REMOVE 9551      // cursor: a column dragged away is removed
#define GRZ_IDC_REPORT_RESIZE 9972      // cursor: over a column divider
#define GRZ_IDS_REPORT_FILTERCUE 9559
