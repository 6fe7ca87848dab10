/*
 * Builds a column header's right-click popup from the control's current state and carries out the
 * command picked from it. The constructor fills the menu and its submenus once, Track shows it and
 * returns the chosen number, and Apply turns that number into changes to the columns, the header
 * or the rows. Items that stand for a column carry its position in their number, so the columns
 * must keep their count and order from construction until Apply. Two commands are not handled here
 * but sent on to the frame.
 */
#include "sample/HeaderContextMenu.h"

#include "framework/core/String.h"
#include "framework/windows/Wnd.h"
#include "report/control/ReportControl.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumnOrder.h"
#include "report/model/ReportColumns.h"
#include "report/parts/ReportHeader.h"
#include "sample/Resource.h"

namespace
{
// The alignment bits the popup sets: DrawText's horizontal flags and the icon's place.
const int textAlignmentMask = DT_LEFT | DT_CENTER | DT_RIGHT;
// The union of the three icon bits below. They lie clear of the text bits (mask 3), so one
// alignment value holds both settings and each can be changed alone.
const int iconAlignmentMask = 0x700000;
const int iconLeft = 0x100000;
const int iconCenter = 0x200000;
const int iconRight = 0x400000;

CString LoadCaption(UINT id)
{
    CString caption;
    caption.LoadString(id);
    return caption;
}

void AppendItem(HMENU menu, UINT command, UINT captionId, UINT flags = 0)
{
    ::AppendMenuA(menu, MF_STRING | flags, command, LoadCaption(captionId));
}

// The parent menu takes over `submenu`, which must not be destroyed separately afterwards.
void AppendSubmenu(HMENU menu, HMENU submenu, UINT captionId)
{
    ::AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(submenu), LoadCaption(captionId));
}

UINT CheckedIf(BOOL on)
{
    return on ? MF_CHECKED : MF_UNCHECKED;
}

// The popup's items that the main menu has too run as the main menu's command.
void RunMenuCommand(CWnd* frame, UINT id)
{
    // Without a frame the command is dropped. SendMessage returns only after the frame's handler
    // has run, and the zero high word and zero LPARAM mark the command as coming from a menu.
    if (frame)
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
}
} // namespace

// `column` must not be null, since BuildAlignmentMenu reads its alignment for the check marks.
CHeaderContextMenu::CHeaderContextMenu(CGRZReportControl& control, CGRZReportColumn* column)
    : m_control(control), m_column(column), m_menu(::CreatePopupMenu())
{
    CGRZReportHeader* header = control.GetReportHeader();
    BOOL itemsInGroups = header->GetShowItemsInGroups();
    AppendSubmenu(m_menu, BuildColumnsMenu(), IDS_HEADERMENU_COLUMNS);
    AppendSubmenu(m_menu, BuildArrangeByMenu(), IDS_HEADERMENU_ARRANGEBY);
    // The sort items stay enabled even for a column that cannot be sorted; SortBy ignores the
    // command then.
    AppendItem(m_menu, commandSortAscending, IDS_HEADERMENU_SORTASCENDING);
    AppendItem(m_menu, commandSortDescending, IDS_HEADERMENU_SORTDESCENDING);
    AppendItem(m_menu, commandNoSort, IDS_HEADERMENU_NOSORT);
    ::AppendMenuA(m_menu, MF_SEPARATOR, 0, nullptr);
    // Grouping follows the arrangement while the items are shown in groups.
    AppendItem(m_menu, commandGroupByColumn, IDS_HEADERMENU_GROUPBYFIELD, itemsInGroups ? MF_DISABLED : 0);
    AppendItem(m_menu, commandGroupBox, IDS_HEADERMENU_GROUPBYBOX, CheckedIf(control.GetShowGroupBox()));
    ::AppendMenuA(m_menu, MF_SEPARATOR, 0, nullptr);
    AppendItem(m_menu, commandRemoveColumn, IDS_HEADERMENU_REMOVECOLUMN);
    AppendItem(m_menu, commandFieldChooser, IDS_HEADERMENU_FIELDCHOOSER);
    AppendSubmenu(m_menu, BuildAlignmentMenu(), IDS_HEADERMENU_ALIGNMENT);
    ::AppendMenuA(m_menu, MF_SEPARATOR, 0, nullptr);
    AppendItem(m_menu, commandBestFit, IDS_HEADERMENU_BESTFIT);
}

CHeaderContextMenu::~CHeaderContextMenu()
{
    // DestroyMenu also destroys the attached submenus, so the top handle is the only one kept.
    if (m_menu)
        ::DestroyMenu(m_menu);
}

HMENU CHeaderContextMenu::BuildColumnsMenu() const
{
    HMENU menu = ::CreatePopupMenu();
    CGRZReportColumns* columns = m_control.GetColumns();
    // Hidden columns are listed too, unchecked, which is how they can be brought back. The column
    // at position 3 gets command 503.
    for (int position = 0; position < columns->GetCount(); ++position)
    {
        CGRZReportColumn* column = columns->GetAt(position);
        ::AppendMenuA(menu, MF_STRING | CheckedIf(column->IsVisible()), commandColumns + position,
                      column->GetCaption());
    }
    return menu;
}

HMENU CHeaderContextMenu::BuildArrangeByMenu() const
{
    HMENU menu = ::CreatePopupMenu();
    CGRZReportColumns* columns = m_control.GetColumns();
    for (int position = 0; position < columns->GetCount(); ++position)
    {
        CGRZReportColumn* column = columns->GetAt(position);
        // Skipped columns leave gaps in the numbers, so a command still gives the position
        // directly. With four columns and position 1 hidden, the items are 100, 102 and 103, and
        // "Show in groups" is 104. The numbers stay below the alignment commands, which start at
        // 211, for up to 110 columns.
        if (column->IsVisible() && !column->GetCaption().IsEmpty())
            ::AppendMenuA(menu, MF_STRING, commandArrangeBy + position, column->GetCaption());
    }
    ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendItem(menu, commandArrangeBy + columns->GetCount(), IDS_HEADERMENU_SHOWINGROUPS,
               CheckedIf(m_control.GetReportHeader()->GetShowItemsInGroups()));
    return menu;
}

HMENU CHeaderContextMenu::BuildAlignmentMenu() const
{
    int alignment = m_column->GetAlignment();
    // DT_LEFT is 0: the left item is checked when neither of the other two bits is set.
    int text = alignment & textAlignmentMask;
    HMENU textMenu = ::CreatePopupMenu();
    AppendItem(textMenu, commandTextLeft, IDS_HEADERMENU_ALIGNLEFT, CheckedIf(text == DT_LEFT));
    AppendItem(textMenu, commandTextRight, IDS_HEADERMENU_ALIGNRIGHT, CheckedIf(text == DT_RIGHT));
    AppendItem(textMenu, commandTextCenter, IDS_HEADERMENU_ALIGNCENTER, CheckedIf(text == DT_CENTER));

    // Unlike the text, the left icon has a bit of its own, so an alignment without any icon bit
    // leaves all three items unchecked.
    int icon = alignment & iconAlignmentMask;
    HMENU iconMenu = ::CreatePopupMenu();
    AppendItem(iconMenu, commandIconLeft, IDS_HEADERMENU_ALIGNLEFT, CheckedIf(icon == iconLeft));
    AppendItem(iconMenu, commandIconRight, IDS_HEADERMENU_ALIGNRIGHT, CheckedIf(icon == iconRight));
    AppendItem(iconMenu, commandIconCenter, IDS_HEADERMENU_ALIGNCENTER, CheckedIf(icon == iconCenter));

    HMENU menu = ::CreatePopupMenu();
    AppendSubmenu(menu, textMenu, IDS_HEADERMENU_TEXT);
    AppendSubmenu(menu, iconMenu, IDS_HEADERMENU_ICON);
    return menu;
}

UINT CHeaderContextMenu::Track(HWND owner, POINT point) const
{
    // TPM_RETURNCMD makes the call return the chosen number instead of sending WM_COMMAND to the
    // owner. Zero means cancelled, so no item may use 0 as its command.
    return static_cast<UINT>(::TrackPopupMenu(m_menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, point.x,
                                              point.y, 0, owner, nullptr));
}

void CHeaderContextMenu::Apply(UINT command, CWnd* frame)
{
    CGRZReportColumns* columns = m_control.GetColumns();
    CGRZReportHeader* header = m_control.GetReportHeader();
    int count = columns->GetCount();
    switch (command)
    {
    case commandRemoveColumn:
        // The column is only hidden. It stays in the collection and keeps its position.
        m_column->SetVisible(FALSE);
        m_control.RebuildRows();
        return;
    case commandSortAscending:
    case commandSortDescending:
        SortBy(m_column.Get(), command == commandSortAscending);
        return;
    case commandGroupByColumn:
        GroupByColumn();
        return;
    case commandGroupBox:
        RunMenuCommand(frame, ID_REPORTCONTROL_GROUPBOX);
        return;
    case commandFieldChooser:
        RunMenuCommand(frame, ID_VIEW_FIELDCHOOSER);
        return;
    case commandBestFit:
        header->BestFitColumn(m_column.Get());
        return;
    case commandNoSort:
        // The rows keep their order until something rebuilds them; the header loses its marks.
        columns->GetSortOrder()->RemoveAll();
        m_control.Redraw();
        return;
    case commandTextLeft:
        ApplyTextAlignment(DT_LEFT);
        return;
    case commandTextRight:
        ApplyTextAlignment(DT_RIGHT);
        return;
    case commandTextCenter:
        ApplyTextAlignment(DT_CENTER);
        return;
    case commandIconLeft:
        ApplyIconAlignment(iconLeft);
        return;
    case commandIconRight:
        ApplyIconAlignment(iconRight);
        return;
    case commandIconCenter:
        ApplyIconAlignment(iconCenter);
        return;
    default:
        break;
    }
    // The count itself is the number just past the last column: with 12 columns, 100 to 111 sort
    // by a column and 112 switches the groups.
    if (command == commandArrangeBy + static_cast<UINT>(count))
    {
        header->SwitchShowItemsInGroups(!header->GetShowItemsInGroups());
    }
    else if (command >= commandArrangeBy && command < commandArrangeBy + static_cast<UINT>(count))
    {
        CGRZReportColumn* column = columns->GetAt(static_cast<int>(command - commandArrangeBy));
        if (column->IsVisible())
            SortBy(column, TRUE);
    }
    else if (command >= commandColumns && command < commandColumns + static_cast<UINT>(count))
    {
        CGRZReportColumn* column = columns->GetAt(static_cast<int>(command - commandColumns));
        column->SetVisible(!column->IsVisible());
    }
}

void CHeaderContextMenu::SortBy(CGRZReportColumn* column, BOOL increasing)
{
    if (!column->IsSortable())
        return;
    // The sort column has to be set before the rebuild, which is what puts the rows in the new
    // order.
    m_control.GetColumns()->SetSortColumn(column, increasing);
    m_control.RebuildRows();
}

void CHeaderContextMenu::GroupByColumn()
{
    // A column already grouped keeps its one place in the order.
    m_control.GetColumns()->GetGroupsOrder()->Add(m_column.Get());
    // The box is shown even if it was hidden, and the layout and scroll bars are brought up to
    // date before the rows are rebuilt with the new group.
    m_control.SetShowGroupBox(TRUE);
    m_control.UpdateLayout();
    m_control.UpdateScrollBars();
    m_control.RebuildRows();
}

void CHeaderContextMenu::ApplyTextAlignment(int alignment)
{
    // The old text bits are cleared first, as DT_LEFT is 0 and adding it alone would change
    // nothing. Setting DT_RIGHT on 0x200001 gives 0x200002, with the centered icon kept.
    m_column->SetAlignment((m_column->GetAlignment() & ~textAlignmentMask) | alignment);
    m_control.Redraw();
}

void CHeaderContextMenu::ApplyIconAlignment(int alignment)
{
    // The same replacement for the icon bits: iconRight on 0x200002 gives 0x400002, and the text
    // stays right-aligned.
    m_column->SetAlignment((m_column->GetAlignment() & ~iconAlignmentMask) | alignment);
    m_control.Redraw();
}
