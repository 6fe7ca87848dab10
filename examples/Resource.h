// Resource and control ids of the example.
#pragma once

#define IDD_REPORT_DIALOG 100
#define IDC_REPORT 1000
