// CGRZReportRecordItemExtras: the attributes of an item that most items never use. An
// item makes them when one of them first gets a value other than its default or one of
// its lists is first asked for, so that only the items that use one pay for them.
#pragma once

#include "framework/core/RefPtr.h"
#include "framework/core/String.h"
#include "report/model/HeapObject.h"

#include <windows.h>

class CFont;
class CGRZReportHyperlinks;
class CGRZReportModelSite;
class CGRZReportRecordItemControl;
class CGRZReportRecordItemControlHookWnd;
class CGRZReportRecordItemControls;
class CGRZReportRecordItemEditOptions;

class CGRZReportRecordItemExtras
{
public:
    static void* operator new(std::size_t size) { return CGRZReportDataAllocator::Allocate(size); }
    static void operator delete(void* block, std::size_t size) { CGRZReportDataAllocator::Free(block, size); }

    CFont* font = nullptr;                      // not owned
    COLORREF textColor = (COLORREF)-1;
    COLORREF backgroundColor = (COLORREF)-1;
    int iconIndex = -1;
    int sortPriority = -1;
    int groupPriority = -1;                     // also a string id of the group caption
    DWORD_PTR itemData = 0;
    RECT checkboxRect = {};                     // where the check box was last drawn
    CGRZReportModelSite* control = nullptr;     // the control that last drew or measured an item without a record
    CString caption;
    CString groupCaption;
    CString tooltip;
    CGRZReportHyperlinks* hyperlinks = nullptr;                // one reference, created on first use
    CGRZReportRecordItemEditOptions* editOptions = nullptr;    // one reference, own options only
    CGRZReportRecordItemControls* itemControls = nullptr;      // one reference, created on first use
    // Mouse state of the item controls while the mouse is over or presses one of them.
    CRefPtr<CGRZReportRecordItemControl> hotItemControl; // under the mouse, or pressed while captureWnd exists
    BOOL insideHotItemControl = FALSE;
    CGRZReportRecordItemControlHookWnd* captureWnd = nullptr; // owned by the control's site; null unless pressed
    CGRZReportModelSite* captureSite = nullptr;               // the site that made captureWnd
};
