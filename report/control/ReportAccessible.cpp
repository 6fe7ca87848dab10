/*
 * Serves accessibility clients from the live control and tells them of its changes. A child id is
 * turned into a row, or a row into an id, by counting through the row kinds in one fixed order.
 * Questions about a child go to an object made for that one call and released after it. Changes
 * come in through Notify, which holds focus and selection against what was last announced, so that
 * only a difference becomes an event. Disconnect cuts the link to the control, while clients may
 * keep the object longer.
 */
#include "report/control/ReportAccessible.h"

#include "report/control/ReportBodyLayout.h"
#include "report/control/ReportControl.h"
#include "report/control/ReportRow.h"
#include "report/control/ReportRowAccessible.h"
#include "report/control/ReportRows.h"
#include "report/parts/ReportHeader.h"
#include "report/parts/ReportHeaderAccessible.h"

#include <algorithm>

namespace
{
// The order here is the order of the child ids. ChildOfRow, RowOfChild and GetChildCount all walk
// this array, which is what keeps their answers in agreement.
const int rowKinds[] = {CGRZReportRow::kindBody, CGRZReportRow::kindHeaderRecord, CGRZReportRow::kindFooterRecord};

// The rows of `from` that are not in `taken`: how many, and the first of them.
struct SelectionDifference
{
    long count = 0;
    int first = -1;
};

// Both lists must be in ascending order without overlaps, and a block's end is exclusive. Taking
// {0,3} and {5,6} from {2,8} leaves rows 3, 4, 6 and 7: count 4, first 3.
SelectionDifference Subtract(const std::vector<SELECTED_BLOCK>& from, const std::vector<SELECTED_BLOCK>& taken)
{
    SelectionDifference difference;
    size_t start = 0;
    for (const SELECTED_BLOCK& block : from)
    {
        // A taken block that ends before this block cannot touch a later one either, so start only
        // moves forward.
        while (start < taken.size() && taken[start].end <= block.begin)
            ++start;
        int at = block.begin;
        for (size_t n = start; at < block.end; ++n)
        {
            // The inner max keeps stop from falling below at when the taken block began earlier.
            // Past the last taken block, the rest of the block counts.
            int stop = n < taken.size() ? std::min(block.end, std::max(at, taken[n].begin)) : block.end;
            if (stop > at)
            {
                if (difference.first < 0)
                    difference.first = at;
                difference.count += stop - at;
            }
            // Leaves before taken[n] is read beyond the end of the list, or when the next taken
            // block starts after this block.
            if (n >= taken.size() || taken[n].begin >= block.end)
                break;
            at = std::max(at, taken[n].end);
        }
    }
    return difference;
}

// Asks a child object for itself and lets it go.
template <class Answer>
auto AskChild(CGRZAccessible* child, Answer answer) -> decltype(answer(child))
{
    // The answer is stored first, because the release may destroy the child.
    auto result = answer(child);
    child->Release();
    return result;
}
} // namespace

// [SECTION] Construction and children

CGRZReportAccessible::CGRZReportAccessible(CGRZReportControl* control) : m_control(control)
{
}

void CGRZReportAccessible::Disconnect()
{
    // A child's last release detaches it from the set while it is walked.
    std::set<CGRZAccessible*> children;
    children.swap(m_children);
    for (CGRZAccessible* child : children)
        child->Disconnect();
    m_focusedRow.Reset();
    // From here IsAlive is FALSE for this object and also for its child objects, which ask their
    // root for the control.
    m_control = nullptr;
    CGRZAccessible::Disconnect();
}

// Hidden record rows count as none: they get no ids, and the ids of the kinds after them move
// down.
int CGRZReportAccessible::ShownRowCount(int kind) const
{
    if ((kind == CGRZReportRow::kindHeaderRecord && !m_control->GetShowHeaderRecords()) ||
        (kind == CGRZReportRow::kindFooterRecord && !m_control->GetShowFooterRecords()))
        return 0;
    return m_control->GetRowsOfKind(kind)->GetCount();
}

// With 10 body rows and 2 header record rows shown, the footer record row at index 0 gets 2 + 10 +
// 2 = 14.
long CGRZReportAccessible::ChildOfRow(const CGRZReportRow* row) const
{
    if (!m_control || !row)
        return 0;
    long first = headerChild + 1;
    for (int kind : rowKinds)
    {
        int index = row->GetIndex();
        if (kind == row->GetRowKind())
        {
            CGRZReportRows* rows = m_control->GetRowsOfKind(kind);
            // Comparing the row itself catches one whose index is out of date: another row now
            // stands there, and the answer is 0.
            return index >= 0 && index < ShownRowCount(kind) && rows->GetAt(index) == row ? first + index : 0;
        }
        first += ShownRowCount(kind);
    }
    return 0;
}

// The reverse walk: with 10 body rows, id 13 starts as index 11, and taking off the 10 leaves
// index 1 among the header record rows.
CGRZReportRow* CGRZReportAccessible::RowOfChild(long child) const
{
    if (!m_control)
        return nullptr;
    long index = child - (headerChild + 1);
    for (int kind : rowKinds)
    {
        // Ids 0 and 1, the control itself and the header, come out negative and so name no row.
        if (index < 0)
            return nullptr;
        int count = ShownRowCount(kind);
        if (index < count)
            return m_control->GetRowsOfKind(kind)->GetAt(static_cast<int>(index));
        index -= count;
    }
    return nullptr;
}

// The header counts even while its row is hidden, since row ids start after it in either case.
long CGRZReportAccessible::GetChildCount()
{
    long count = 1;
    for (int kind : rowKinds)
        count += ShownRowCount(kind);
    return count;
}

// The caller owns the new object and must release it, as AskChild does.
CGRZAccessible* CGRZReportAccessible::GetChildObject(long child)
{
    if (child == headerChild)
        return new CGRZReportHeaderAccessible(this);
    CGRZReportRow* row = RowOfChild(child);
    return row ? new CGRZReportRowAccessible(this, row) : nullptr;
}

IDispatch* CGRZReportAccessible::GetParentObject()
{
    // The parent is the standard object of this same window. The reference received with it passes
    // to the caller.
    IDispatch* parent = nullptr;
    if (FAILED(::AccessibleObjectFromWindow(m_control->GetSafeHwnd(), static_cast<DWORD>(OBJID_WINDOW),
                                            __uuidof(IDispatch), reinterpret_cast<void**>(&parent))))
        return nullptr;
    return parent;
}

LRESULT CGRZReportAccessible::AnswerGetObject(WPARAM flags, LONG objectId)
{
    if (!m_control)
        return 0;
    if (objectId == OBJID_CLIENT)
        return ::LresultFromObject(__uuidof(IAccessible), flags, static_cast<IAccessible*>(this));
    // The header's id and the system's other object ids, which are zero or negative, fall through
    // to 0, and OnGetObject then leaves them to the default handling.
    if (objectId > headerChild)
    {
        if (CGRZAccessible* row = GetChildObject(objectId))
            return AskChild(row, [&](CGRZAccessible* object) {
                // The result keeps its own hold on the object, so AskChild can release it straight
                // away.
                return ::LresultFromObject(__uuidof(IAccessible), flags, static_cast<IAccessible*>(object));
            });
    }
    return 0;
}

// [SECTION] The control's own answers; a child's are its object's

void CGRZReportAccessible::RefreshLayout() const
{
    // The header goes first because laying out the body reads the header's total width.
    if (m_control->GetReportHeader()->IsLayoutStale())
        m_control->UpdateLayout();
    m_control->GetBodyLayout();
}

CRect CGRZReportAccessible::ToScreen(const CRect& client) const
{
    CRect rect = client;
    ::MapWindowPoints(m_control->GetSafeHwnd(), nullptr, reinterpret_cast<POINT*>(&rect), 2);
    // Mirroring can exchange the two sides. A rectangle with left beyond right would count as
    // empty.
    if (rect.left > rect.right)
        std::swap(rect.left, rect.right);
    return rect;
}

BOOL CGRZReportAccessible::HasFocus() const
{
    // Without the first test, a missing window would equal the null that GetFocus returns when no
    // window has the focus.
    return m_control->GetSafeHwnd() && ::GetFocus() == m_control->GetSafeHwnd();
}

BOOL CGRZReportAccessible::ShowsOutline() const
{
    // Grouping settles it at once. Otherwise the search ends at the first row with children, so
    // only a flat list is walked to its end.
    if (m_control->GetGroupedColumnCount() > 0)
        return TRUE;
    CGRZReportRows* rows = m_control->GetPlainRows();
    for (int n = 0; n < rows->GetCount(); ++n)
        if (rows->GetAt(n)->HasChildren())
            return TRUE;
    return FALSE;
}

CString CGRZReportAccessible::GetName(long child)
{
    if (child != CHILDID_SELF)
        return AskChild(GetChildObject(child), [](CGRZAccessible* object) { return object->GetName(CHILDID_SELF); });
    CString text;
    m_control->GetWindowText(text);
    if (!text.IsEmpty())
        return text;
    // A dialog names a control by the label just before it.
    HWND previous = ::GetWindow(m_control->GetSafeHwnd(), GW_HWNDPREV);
    // A class name too long for this buffer is cut, and what remains is longer than "Static", so
    // it cannot match by accident.
    char className[16] = {};
    if (!previous || !::GetClassNameA(previous, className, sizeof(className)) || lstrcmpiA(className, "Static") != 0)
        return text;
    char label[256] = {};
    ::GetWindowTextA(previous, label, sizeof(label));
    // Drops the mnemonic marks: "&Name" gives "Name", and "A && B" gives "A & B".
    for (const char* at = label; *at; ++at)
    {
        if (*at == '&')
            ++at;
        // A lone "&" at the end has moved at onto the terminator; the loop's own step would go
        // past it.
        if (!*at)
            break;
        text += *at;
    }
    return text;
}

CString CGRZReportAccessible::GetValue(long child)
{
    if (child == CHILDID_SELF)
        return CString();
    return AskChild(GetChildObject(child), [](CGRZAccessible* object) { return object->GetValue(CHILDID_SELF); });
}

long CGRZReportAccessible::GetRole(long child)
{
    if (child != CHILDID_SELF)
        return AskChild(GetChildObject(child), [](CGRZAccessible* object) { return object->GetRole(CHILDID_SELF); });
    return ShowsOutline() ? ROLE_SYSTEM_OUTLINE : ROLE_SYSTEM_TABLE;
}

long CGRZReportAccessible::GetState(long child)
{
    if (child != CHILDID_SELF)
        return AskChild(GetChildObject(child), [](CGRZAccessible* object) { return object->GetState(CHILDID_SELF); });
    long state = STATE_SYSTEM_FOCUSABLE;
    if (HasFocus())
        state |= STATE_SYSTEM_FOCUSED;
    if (m_control->GetAllowSelection() && m_control->GetMultipleSelection())
        state |= STATE_SYSTEM_MULTISELECTABLE | STATE_SYSTEM_EXTSELECTABLE;
    if (!m_control->IsWindowEnabled())
        state |= STATE_SYSTEM_UNAVAILABLE;
    // This also holds when a parent window is hidden, not just the control.
    if (!::IsWindowVisible(m_control->GetSafeHwnd()))
        state |= STATE_SYSTEM_INVISIBLE;
    return state;
}

BOOL CGRZReportAccessible::GetLocation(long child, CRect& rect)
{
    if (child != CHILDID_SELF)
        return AskChild(GetChildObject(child),
                        [&](CGRZAccessible* object) { return object->GetLocation(CHILDID_SELF, rect); });
    CRect client;
    m_control->GetClientRect(&client);
    rect = ToScreen(client);
    return TRUE;
}

// Takes a screen point. Outside the client area the answer is noChild; inside it, where neither
// the header nor a listed row is hit, it is the control itself.
long CGRZReportAccessible::HitTest(CPoint point)
{
    // The areas and rows below are compared with the point, so they must be current first.
    RefreshLayout();
    ::MapWindowPoints(nullptr, m_control->GetSafeHwnd(), &point, 1);
    CRect client;
    m_control->GetClientRect(&client);
    if (!client.PtInRect(point))
        return noChild;
    if (m_control->GetShowHeaderRow() && m_control->GetAreaRect(GRZ_AREA_HEADERROW).PtInRect(point))
        return headerChild;
    long row = ChildOfRow(m_control->RowAtPoint(point));
    return row ? row : CHILDID_SELF;
}

long CGRZReportAccessible::GetFocusedChild()
{
    if (!HasFocus())
        return noChild;
    // A focused row without an id, or no focused row, leaves the focus with the control itself.
    long row = ChildOfRow(m_control->GetFocusedRow());
    return row ? row : CHILDID_SELF;
}

std::vector<long> CGRZReportAccessible::GetSelectedChildren()
{
    std::vector<long> children;
    CGRZReportSelectedRows* selection = m_control->GetSelectedRows();
    // Selected rows that have no child id at the moment are left out.
    for (int n = 0; n < selection->GetCount(); ++n)
        if (long child = ChildOfRow(selection->GetAt(n)))
            children.push_back(child);
    return children;
}

CString CGRZReportAccessible::GetDefaultAction(long child)
{
    CGRZReportRow* row = RowOfChild(child);
    return row ? GetRowDefaultAction(row) : CString();
}

HRESULT CGRZReportAccessible::DoDefaultAction(long child)
{
    // The control itself and the header name no row here, so neither has an action to perform.
    CGRZReportRow* row = RowOfChild(child);
    return row ? DoRowDefaultAction(row) : DISP_E_MEMBERNOTFOUND;
}

HRESULT CGRZReportAccessible::Select(long flags, long child)
{
    CGRZReportRow* row = RowOfChild(child);
    return row ? SelectRow(row, flags) : DISP_E_MEMBERNOTFOUND;
}

// [SECTION] Rows operated as the keyboard operates them

HRESULT CGRZReportAccessible::SelectRow(CGRZReportRow* row, long flags)
{
    const long changes =
        SELFLAG_TAKESELECTION | SELFLAG_EXTENDSELECTION | SELFLAG_ADDSELECTION | SELFLAG_REMOVESELECTION;
    const long known = SELFLAG_TAKEFOCUS | changes;
    // Refuses empty or unknown flags and contradictory pairs. TAKESELECTION may be joined only by
    // TAKEFOCUS, and REMOVESELECTION goes with neither ADDSELECTION nor EXTENDSELECTION.
    if (flags == 0 || (flags & ~known) || ((flags & SELFLAG_ADDSELECTION) && (flags & SELFLAG_REMOVESELECTION)) ||
        ((flags & SELFLAG_TAKESELECTION) && (flags & (changes & ~SELFLAG_TAKESELECTION))) ||
        ((flags & SELFLAG_EXTENDSELECTION) && (flags & SELFLAG_REMOVESELECTION)))
        return E_INVALIDARG;
    // Keeps the row alive through the whole call, since it is used again after the focus has
    // moved.
    CRefPtr<CGRZReportRow> keep(row);
    // Moving the focus alone does not need a selectable row.
    if ((flags & changes) && !IsRowSelectable(row))
        return DISP_E_MEMBERNOTFOUND;
    BOOL done = TRUE;
    if (flags & SELFLAG_TAKESELECTION)
        done = m_control->SelectRowWithKeys(row, FALSE, FALSE);
    else if (flags & SELFLAG_EXTENDSELECTION)
        done = m_control->SelectRowWithKeys(row, TRUE, FALSE);
    else
    {
        // The focus moves first. If that is refused, the selection stays as it was and the caller
        // gets S_FALSE.
        if (flags & SELFLAG_TAKEFOCUS)
            done = m_control->FocusRow(row, TRUE);
        if (done && (flags & (SELFLAG_ADDSELECTION | SELFLAG_REMOVESELECTION)))
            m_control->SetRowSelected(row, (flags & SELFLAG_ADDSELECTION) != 0);
    }
    return done ? S_OK : S_FALSE;
}

BOOL CGRZReportAccessible::IsRowSelectable(const CGRZReportRow* row) const
{
    return m_control->GetAllowSelection() && m_control->IsRowKindSelectable(row->GetRowKind());
}

CString CGRZReportAccessible::GetRowDefaultAction(CGRZReportRow* row) const
{
    if (!row->HasChildren())
        return CString();
    // Names what the action will do, which is the opposite of the row's present state.
    return row->IsExpanded() ? "Collapse" : "Expand";
}

HRESULT CGRZReportAccessible::DoRowDefaultAction(CGRZReportRow* row)
{
    if (!row->HasChildren())
        return DISP_E_MEMBERNOTFOUND;
    // Opening or closing changes the list the row stands in, so the row is held until that is
    // done.
    CRefPtr<CGRZReportRow> keep(row);
    row->SetExpanded(!row->IsExpanded());
    return S_OK;
}

// [SECTION] Events

void CGRZReportAccessible::Notify(DWORD event, CGRZReportRow* row, CGRZReportColumn* column)
{
    if (!m_control || !m_control->GetSafeHwnd())
        return;
    switch (event)
    {
    case EVENT_OBJECT_FOCUS:
        // The control has just taken the focus, so the announcement must go out even if row and
        // column are the same as last time.
        if (!row)
            m_focusAnnounced = FALSE;
        AnnounceFocus(row ? row : m_control->GetFocusedRow(), column);
        break;
    case EVENT_OBJECT_SELECTION:
        AnnounceSelection();
        break;
    case EVENT_OBJECT_STATECHANGE:
        Raise(event, row, column);
        // Opening or closing a row shifts the ids of the rows after it. A cell's check box, told
        // with a column, moves nothing.
        if (!column)
            Raise(EVENT_OBJECT_REORDER, nullptr);
        break;
    case EVENT_OBJECT_NAMECHANGE:
        Raise(event, row, column);
        // The edit is told twice, for the cell and then for its row.
        Raise(event, row);
        break;
    default:
        // Other events concern the control as a whole, whatever row came with them.
        Raise(event, nullptr);
        break;
    }
}

void CGRZReportAccessible::AnnounceFocus(CGRZReportRow* row, CGRZReportColumn* column)
{
    if (!column && m_control->GetFocusSubItems())
        column = m_control->GetFocusedColumn();
    if (!HasFocus())
    {
        // Forgets the announcement, so that the same row is told again when the focus returns.
        m_focusAnnounced = FALSE;
        return;
    }
    // Several hooks may report one move; a repeat with the same row and column stops here.
    if (m_focusAnnounced && row == m_focusedRow.Get() && column == m_focusedColumn)
        return;
    m_focusedRow = CRefPtr<CGRZReportRow>(row);
    m_focusedColumn = column;
    m_focusAnnounced = TRUE;
    Raise(EVENT_OBJECT_FOCUS, row, m_control->GetFocusSubItems() ? column : nullptr);
}

void CGRZReportAccessible::AnnounceSelection()
{
    CGRZReportSelectedRows* selection = m_control->GetSelectedRows();
    std::vector<SELECTED_BLOCK> now = selection->GetBlocks();
    int kind = selection->GetRowKind();
    // Blocks are indexes within one kind of row. After a change of kind the old ones cannot be
    // compared, and the whole new selection counts as added.
    std::vector<SELECTED_BLOCK> before = kind == m_selectionKind ? m_selection : std::vector<SELECTED_BLOCK>();
    SelectionDifference added = Subtract(now, before);
    SelectionDifference removed = Subtract(before, now);
    // Stored before anything is raised, and also when nothing changed, so the next report starts
    // from here.
    m_selection = now;
    m_selectionKind = kind;
    CGRZReportRows* rows = m_control->GetRowsOfKind(kind);
    if (added.count == 0 && removed.count == 0)
        return;
    // One row more or less in a selection of several is told as such; a selection that
    // became one row, as that row.
    if (removed.count == 1 && added.count == 0)
        Raise(EVENT_OBJECT_SELECTIONREMOVE, rows->GetAt(removed.first));
    else if (selection->GetCount() == 1)
        Raise(EVENT_OBJECT_SELECTION, selection->GetAt(0));
    else if (added.count == 1 && removed.count == 0)
        Raise(EVENT_OBJECT_SELECTIONADD, rows->GetAt(added.first));
    else
        Raise(EVENT_OBJECT_SELECTIONWITHIN, nullptr);
}

void CGRZReportAccessible::Raise(DWORD event, const CGRZReportRow* row, const CGRZReportColumn* column) const
{
    long child = ChildOfRow(row);
    // Id 0 would name the whole control, so a row without an id raises nothing.
    if (row && !child)
        return;
    HWND window = m_control->GetSafeHwnd();
    if (!column)
    {
        ::NotifyWinEvent(event, window, OBJID_CLIENT, child);
        return;
    }
    CGRZReportHeader* header = m_control->GetReportHeader();
    int position = header->GetVisualIndex(column);
    // Visual indexes start at 0 and cell ids at 1: the column at visual index 2 is child 3. A
    // column with a negative index is not told.
    if (child && position >= 0)
        ::NotifyWinEvent(event, window, child, position + 1);
}

// [SECTION] The children's base

CGRZReportChildAccessible::CGRZReportChildAccessible(CGRZReportAccessible* root) : m_root(root)
{
    // The counted reference keeps the root valid for the child's whole life, and attaching lets
    // the root's Disconnect reach the child.
    m_root->AddRef();
    m_root->Attach(this);
}

CGRZReportChildAccessible::~CGRZReportChildAccessible()
{
    // Detaching comes first, because the release may destroy the root.
    m_root->Detach(this);
    m_root->Release();
}

IDispatch* CGRZReportChildAccessible::GetParentObject()
{
    // The caller receives a reference of its own.
    m_root->AddRef();
    return m_root;
}

void CGRZReportAccessibleRelease::operator()(CGRZReportAccessible* accessible) const
{
    // Clients may still hold references, so the release need not end the object. It has to be cut
    // from the control before that.
    accessible->Disconnect();
    accessible->Release();
}

// [SECTION] The control's side

LRESULT CGRZReportControl::OnGetObject(WPARAM wParam, LPARAM lParam)
{
    // Object ids are signed 32-bit values. Going through DWORD keeps just the low half of a 64-bit
    // lParam, so the negative ids compare correctly.
    LONG objectId = static_cast<LONG>(static_cast<DWORD>(lParam));
    if (LRESULT answer = m_accessible ? m_accessible->AnswerGetObject(wParam, objectId) : 0)
        return answer;
    return Default();
}

void CGRZReportControl::NotifyAccessibility(DWORD event, CGRZReportRow* row, CGRZReportColumn* column)
{
    // The window may still send notifications while the control is destroyed.
    if (m_accessible)
        m_accessible->Notify(event, row, column);
}
