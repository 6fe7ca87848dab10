// What the model tests share: a fixture that checks that every report data object of
// a test is gone at its end, and a control stand-in that records what the model asks.
#pragma once

#include "framework/windows/Gdi.h"
#include "report/model/HeapObject.h"
#include "report/model/ReportColumns.h"
#include "report/model/ReportModelSite.h"
#include "report/model/ReportRecord.h"
#include "report/model/ReportRecordItemText.h"
#include "report/model/ReportRecords.h"
#include "tests/support/Records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// TearDown runs after the test body has returned, so collections and lists declared as locals
// there have already released their records when the count is read. A reference that a test adds
// and never gives back leaves the count above zero and fails the test. Nothing here resets the
// count, so one leaked object also fails the tests that run after it in the same process.
class ModelTest : public ::testing::Test
{
protected:
    void TearDown() override { EXPECT_EQ(CGRZReportDataAllocator::GetLiveCount(), 0); }
};

// The control as the model sees it, with values a test sets and a log of the calls.
class FakeModelSite : public CGRZReportModelSite
{
public:
    // One entry per ColumnsChanged call, in call order. The column is kept as a bare pointer and
    // no reference is taken, so it may be followed only while the column itself is alive.
    struct Change
    {
        int reasons;
        CGRZReportColumn* column;
    };

    // Attributes
    CGRZReportColumns* columns = nullptr;
    // The answers the getters below give. They are read anew at each call, so a test can change
    // them halfway through and the model sees the new value at its next question.
    BOOL header = TRUE;
    int groupedColumns = 0;
    int treeLevelIndent = 20;
    BOOL mirrorColumnAlignment = FALSE;
    BOOL headerUsesColumnAlignment = FALSE;
    int captionWidth = 50;
    int iconWidth = 16;
    // The font getters return the addresses of these members. The pointers are therefore never
    // null, but they are good only as long as this object lives.
    CFont boldFont;
    CFont previewFont;
    COLORREF previewColor = RGB(0, 0, 255);

    // The fake only appends to these logs and counts up the two counters. A test that wants to see
    // the effect of a single step has to clear them, or note their state, before that step.
    std::vector<Change> changes;
    std::vector<CGRZReportColumn*> ensuredVisible;
    int focusedColumnClears = 0;
    int layoutChanges = 0;

    // CGRZReportModelSite
    CGRZReportColumns* GetColumns() override { return columns; }
    BOOL HasHeader() override { return header; }
    int GetGroupedColumnCount() override { return groupedColumns; }
    void ColumnsChanged(int reasons, CGRZReportColumn* column) override { changes.push_back({reasons, column}); }
    void ColumnLayoutChanged() override { ++layoutChanges; }
    int GetHeaderCaptionWidth(CGRZReportColumn*) override { return captionWidth; }
    int GetHeaderIconWidth(CGRZReportColumn*) override { return iconWidth; }
    void EnsureColumnVisible(CGRZReportColumn* column) override { ensuredVisible.push_back(column); }
    void ClearFocusedColumn() override { ++focusedColumnClears; }
    BOOL GetAutoToggleCheckBoxes() const override { return TRUE; }
    void Redraw() override {}
    // Both notifications answer 0 and leave no trace in the logs, so a test cannot tell from this
    // class whether the owner was notified.
    LRESULT NotifyOwner(int, NMHDR*) override { return 0; }
    LRESULT NotifyOwnerItem(const GRZ_REPORTRECORDITEM_ARGS&, int, const POINT*, int) override { return 0; }
    int GetTreeLevelIndent() override { return treeLevelIndent; }
    BOOL IsMirrorColumnAlignment() override { return mirrorColumnAlignment; }
    BOOL IsHeaderUsesColumnAlignment() override { return headerUsesColumnAlignment; }
    CFont* GetBoldTextFont() override { return &boldFont; }
    CFont* GetPreviewTextFont() override { return &previewFont; }
    COLORREF GetPreviewTextColor() override { return previewColor; }
    // Drawing is the control's; the model tests draw nothing.
    int DrawItem(CGRZReportRecordItem*, GRZ_REPORTRECORDITEM_DRAWARGS*) override { return 0; }
    void DrawItemCaption(GRZ_REPORTRECORDITEM_DRAWARGS*, GRZ_REPORTRECORDITEM_METRICS*) override {}
    void DrawItemCheckBox(CGRZReportRecordItem*, GRZ_REPORTRECORDITEM_DRAWARGS*, RECT&) override {}
    void DrawPreviewCaption(GRZ_REPORTRECORDITEM_DRAWARGS*, GRZ_REPORTRECORDITEM_METRICS*) override {}
    int MeasurePreviewHeight(CGRZReportRecordItemPreview*, CDC*, CGRZReportRow*, int) override { return 0; }
    // No in-place editing without a control.
    BOOL GetEditOnClick() const override { return TRUE; }
    // Editing is refused here although GetEditOnClick answers TRUE, so the two answers together
    // stand for a control that would edit on a click but does not allow it for any record.
    BOOL IsRecordEditAllowed(CGRZReportRecord*) override { return FALSE; }
    BOOL BeginCellEdit(GRZ_REPORTRECORDITEM_ARGS*) override { return FALSE; }
    CGRZReportRecordItem* GetActiveEditItem() const override { return nullptr; }
    HWND GetItemEditor(CGRZReportRecordItem*) override { return nullptr; }
    void ShowItemEditors(GRZ_REPORTRECORDITEM_ARGS*, CGRZReportRecordItemEditOptions*) override {}
    void HideItemEditors(CGRZReportRecordItem*, BOOL) override {}
    // FALSE means that no text was taken. The text, constraint and object parameters stay as the
    // caller passed them, so their contents mean nothing after this call.
    BOOL TakeEditedText(CGRZReportRecordItem*, GRZ_REPORTRECORDITEM_ARGS&, CString&, CGRZReportRecordItemConstraint*&,
                        CRefPtr<CCmdTarget>&) override
    {
        return FALSE;
    }
    void RunEditorButton(CGRZReportRecordItem*, CGRZReportInplaceButton*) override {}
    void GetItemCaptionRect(CGRZReportRecordItem*, GRZ_REPORTRECORDITEM_DRAWARGS*, RECT&) override {}
    void DrawItemControl(GRZ_REPORTRECORDITEM_DRAWARGS*, CGRZReportRecordItemControl*, RECT&) override {}
    CGRZReportRecordItemControlHookWnd* BeginItemControlCapture(CGRZReportRecordItem*,
                                                                const GRZ_REPORTRECORDITEM_CLICKARGS&,
                                                                const RECT&) override
    {
        return nullptr;
    }
    void EndItemControlCapture(CGRZReportRecordItemControlHookWnd*) override {}
    HWND GetSiteWindow() override { return nullptr; }
};

// `count` records whose first item holds "R0", "R1", ...
inline void FillRecords(CGRZReportRecords& records, int count)
{
    for (int index = 0; index < count; ++index)
    {
        // The string has to be a named local: the pointer from c_str() must stay good for the
        // whole MakeRecord call. Numbering starts at "R0" on each call, so filling one collection
        // twice gives duplicate names.
        std::string name = "R" + std::to_string(index);
        records.Add(MakeRecord({name.c_str()}));
    }
}

// The records' first texts in collection order, "R3 R4 R0", each followed by its index
// when that differs from its position: "R3 R4@7".
inline std::string Names(const CGRZReportRecords& records)
{
    std::string names;
    // Each position must hold a record with a first item. A collection grown by SetSize has
    // positions where GetAt returns null, and those would be dereferenced here.
    for (int position = 0; position < records.GetCount(); ++position)
    {
        CGRZReportRecord* record = records.GetAt(position);
        // The blank goes before every name but the first, so an empty collection gives an empty
        // string.
        names += position ? " " : "";
        names += record->GetItem(0)->GetCaption(nullptr).Str();
        // A record's index belongs to the collection that owns it, so for a plain list this part
        // usually shows: R3 at the front of such a list gives "R3@3". In an owning collection any
        // "@" means that renumbering was missed.
        if (record->GetIndex() != position)
            names += "@" + std::to_string(record->GetIndex());
    }
    return names;
}
