// Resource and command ids of the application-layer tests.
#pragma once

#include "framework/app/StandardIds.h"

#define IDR_TEST_FRAME 200
#define IDD_TEST_BAR 201
#define IDD_TEST_DIALOG 202
#define IDC_TEST_EDIT 1001
#define IDC_TEST_MISSING 1002

// Commands handled by one or more targets of the route
#define ID_TEST_VIEW_ONLY 33001
#define ID_TEST_DOCUMENT_ONLY 33002
#define ID_TEST_VIEW_AND_DOCUMENT 33003
#define ID_TEST_FRAME_ONLY 33004
#define ID_TEST_APP_ONLY 33005
#define ID_TEST_UNHANDLED 33006
#define ID_TEST_CHECKED 33007 // enabled and checked by its update handler, no command handler

// Dialog bars: one that only floats, one that also docks at the top
#define ID_TEST_FLOATING_BAR 33010
#define ID_TEST_TOP_BAR 33011
