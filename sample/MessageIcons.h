// The message icons (bitmap IDB_MESSAGE_ICONS) handed to a report control.
#pragma once

#include "framework/windows/Dpi.h"

class CGRZReportControl;

// Gives the control the icons at 96 DPI, the size pages print them at, and at `dpi`,
// enlarged pixel by pixel so that their edges stay sharp. The control keeps copies and
// draws the size nearest its own DPI.
void AttachMessageIcons(CGRZReportControl& control, const CDpi& dpi);
