// CGRZReportAccessible: the report control as a screen reader reaches it, the client
// object the control answers WM_GETOBJECT with. Its children are the header (an object of
// its own, CGRZReportHeaderAccessible), then the body rows of the visible list, the header
// record rows and the footer record rows (objects of their own, CGRZReportRowAccessible,
// whose children are the cells). It also turns the control's changes into WinEvents.
//
// Child ids: 1 is the header; the body row at index i of the visible list is 2 + i; the
// header record rows follow the body rows and the footer record rows follow them, each by
// its index, while those rows are shown. An id therefore names the same row as long as the
// rows do not change: a rebuild, a re-sort, a filter, an expansion, a collapse and a
// record added, removed or moved in place may give ids to other rows, and each of them is
// followed by EVENT_OBJECT_REORDER.
//
// A cell is child n of its row's object: the n-th visible column from the left. Events
// about a cell name the row's child id as the object id (a positive, custom id) and the
// cell as the child: WM_GETOBJECT with a row's child id answers that row's object.
//
// The control holds the one reference that keeps this object alive beside its clients and
// disconnects it when the control goes; the objects made for children hold a reference to
// this one and are disconnected with it.
#pragma once

#include "common/Accessible.h"
#include "framework/core/RefPtr.h"
#include "report/control/ReportSelectedRows.h"

#include <set>
#include <vector>

class CGRZReportColumn;
class CGRZReportControl;
class CGRZReportRow;

class CGRZReportAccessible : public CGRZAccessible
{
public:
    static const long headerChild = 1;

    explicit CGRZReportAccessible(CGRZReportControl* control);

    // Null once disconnected.
    CGRZReportControl* GetControl() const { return m_control; }
    void Disconnect() override;

    // The child id of a row the control lists (0 for one it does not), and back (null for
    // an id that names no row).
    long ChildOfRow(const CGRZReportRow* row) const;
    CGRZReportRow* RowOfChild(long child) const;

    // WM_GETOBJECT: this object for OBJID_CLIENT, a row's object for its child id; 0 for
    // any other object id.
    LRESULT AnswerGetObject(WPARAM flags, LONG objectId);

    // What the control's hooks report, as WinEvents:
    // EVENT_OBJECT_FOCUS with a row (and a column when cells take the focus): the focus
    //   moved there; announced once per move, while the control has the focus. Without a
    //   row: the control took the focus, and whatever is focused in it is announced.
    // EVENT_OBJECT_SELECTION: the selection changed; the change since the last report is
    //   announced as SELECTION (one row selected), SELECTIONADD, SELECTIONREMOVE (one row
    //   more or less) or SELECTIONWITHIN.
    // EVENT_OBJECT_STATECHANGE with a row: it opened or closed (the rows after it moved);
    //   with a column too: the cell's check box changed.
    // EVENT_OBJECT_NAMECHANGE with a row and a column: an edit of the cell was committed.
    // EVENT_OBJECT_REORDER: the rows were rebuilt or re-sorted, or a record's rows came,
    //   went or moved in place.
    void Notify(DWORD event, CGRZReportRow* row, CGRZReportColumn* column);

    // Row selection and actions as the keyboard does them; the row objects and the
    // control's children share them.
    HRESULT SelectRow(CGRZReportRow* row, long flags);
    BOOL IsRowSelectable(const CGRZReportRow* row) const;
    CString GetRowDefaultAction(CGRZReportRow* row) const;
    HRESULT DoRowDefaultAction(CGRZReportRow* row);

    // The child objects made for clients; disconnected with this one.
    void Attach(CGRZAccessible* child) { m_children.insert(child); }
    void Detach(CGRZAccessible* child) { m_children.erase(child); }

    // The body layout and the header's columns as they are now.
    void RefreshLayout() const;
    // Client to screen for this control's window (mirrored windows included).
    CRect ToScreen(const CRect& client) const;
    BOOL HasFocus() const;

    // CGRZAccessible
    BOOL IsAlive() const override { return m_control != nullptr; }
    IDispatch* GetParentObject() override;
    long GetChildCount() override;
    CGRZAccessible* GetChildObject(long child) override;
    CString GetName(long child) override;
    CString GetValue(long child) override;
    long GetRole(long child) override;
    long GetState(long child) override;
    BOOL GetLocation(long child, CRect& rect) override;
    long HitTest(CPoint point) override;
    long GetFocusedChild() override;
    std::vector<long> GetSelectedChildren() override;
    CString GetDefaultAction(long child) override;
    HRESULT DoDefaultAction(long child) override;
    HRESULT Select(long flags, long child) override;

private:
    ~CGRZReportAccessible() override = default;
    int ShownRowCount(int kind) const;
    // The rows form a tree or groups.
    BOOL ShowsOutline() const;
    void AnnounceFocus(CGRZReportRow* row, CGRZReportColumn* column);
    void AnnounceSelection();
    // Raises the event for the row (the whole control for null), or for its cell.
    void Raise(DWORD event, const CGRZReportRow* row, const CGRZReportColumn* column = nullptr) const;

    CGRZReportControl* m_control; // not counted; null once disconnected
    std::set<CGRZAccessible*> m_children;
    // What the last focus event announced.
    CRefPtr<CGRZReportRow> m_focusedRow;
    CGRZReportColumn* m_focusedColumn = nullptr; // compared only
    BOOL m_focusAnnounced = FALSE;
    // The selection as last announced.
    std::vector<SELECTED_BLOCK> m_selection;
    int m_selectionKind = 0;
};

// The objects made for the children of the control's object: each holds a reference to
// it, is attached to it while alive and has it as its parent.
class CGRZReportChildAccessible : public CGRZAccessible
{
public:
    BOOL IsAlive() const override { return m_root->GetControl() != nullptr; }
    IDispatch* GetParentObject() override;
    CGRZReportAccessible* GetRoot() const { return m_root; }

protected:
    explicit CGRZReportChildAccessible(CGRZReportAccessible* root);
    ~CGRZReportChildAccessible() override;

    CGRZReportControl* GetControl() const { return m_root->GetControl(); }

private:
    CGRZReportAccessible* m_root; // counted
};

// Disconnects and releases the control's object, for the control's holder.
struct CGRZReportAccessibleRelease
{
    void operator()(CGRZReportAccessible* accessible) const;
};
