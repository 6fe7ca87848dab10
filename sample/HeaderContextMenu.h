// CHeaderContextMenu: the popup a right click on a column header opens in the main view.
// It offers the columns to show or hide, "Arrange By" (sorting by a visible column, and
// showing the items in groups), sorting and grouping by the clicked column, the group-by
// box, removing the column, the field chooser, the text and icon alignment and best fit,
// each caption from the string table, and applies the chosen command.
#pragma once

#include "framework/core/RefPtr.h"

#include <windows.h>

class CGRZReportColumn;
class CGRZReportControl;
class CWnd;

class CHeaderContextMenu
{
public:
    // Commands of the popup
    enum : UINT
    {
        commandRemoveColumn = 1,
        commandSortAscending = 2,
        commandSortDescending = 3,
        commandGroupByColumn = 4,
        commandGroupBox = 5,
        commandFieldChooser = 6,
        commandBestFit = 7,
        commandNoSort = 99,
        commandArrangeBy = 100, // + the column's position; + the column count is "Show in groups"
        commandTextLeft = 211,
        commandTextRight = 212,
        commandTextCenter = 213,
        commandIconLeft = 221,
        commandIconRight = 222,
        commandIconCenter = 223,
        commandColumns = 500, // + the column's position
    };

    // Builds the popup for a right click on `column`, with the state the control has now.
    CHeaderContextMenu(CGRZReportControl& control, CGRZReportColumn* column);
    ~CHeaderContextMenu();
    CHeaderContextMenu(const CHeaderContextMenu&) = delete;
    CHeaderContextMenu& operator=(const CHeaderContextMenu&) = delete;

    // Attributes
    HMENU GetMenu() const { return m_menu; }

    // Operations
    // Shows the popup at a screen point for `owner` until the user chooses or cancels;
    // returns the chosen command, 0 for none.
    UINT Track(HWND owner, POINT point) const;
    // Applies a command of the popup to the clicked column; the group-by box and the
    // field chooser go to `frame` as its menu's commands. Other numbers change nothing.
    void Apply(UINT command, CWnd* frame);

private:
    // Implementation
    HMENU BuildColumnsMenu() const;
    HMENU BuildArrangeByMenu() const;
    HMENU BuildAlignmentMenu() const;
    void SortBy(CGRZReportColumn* column, BOOL increasing);
    void GroupByColumn();
    void ApplyTextAlignment(int alignment);
    void ApplyIconAlignment(int alignment);

    CGRZReportControl& m_control;
    CRefPtr<CGRZReportColumn> m_column; // kept while the popup is open, whatever the control does meanwhile
    HMENU m_menu = nullptr;             // owned; destroyed with its submenus
};
