// CGRZReportGroupRow: the row of one group that grouping creates. It shows a caption
// instead of a record's cells and toggles its expansion on clicks.
// CGRZReportGroupRow_Batch is the class the control's group-row factory makes.
#pragma once

#include "framework/core/String.h"
#include "report/control/ReportRow.h"

#include <string>

class CGRZReportGroupRow : public CGRZReportRow
{
    DECLARE_DYNAMIC(CGRZReportGroupRow)

public:
    CGRZReportGroupRow() = default;

    // Attributes
    void SetCaption(const char* caption)
    {
        m_caption = caption;
        m_sortKeys[0].clear();
        m_sortKeys[1].clear();
    }
    // The caption's sort key in the user's locale: two keys compare byte by byte as
    // CompareString compares the texts. Made on first use; empty when it cannot be made.
    const std::string& GetCaptionSortKey(BOOL ignoreCase) const;

    // Operations
    // A text's sort key in the user's locale (LCMapString); empty when it cannot be made.
    static std::string MakeSortKey(const char* text, BOOL ignoreCase);

    // Overridables
    BOOL IsGroupRow() const override;
    void Draw(CDC* dc, const RECT& rect, int previewHeight, const CGRZReportColumnLayout& columns,
              BOOL forScreen) override;
    void OnClick(POINT point) override;
    BOOL OnDblClick(POINT point) override;
    BOOL HasPreview() const override;
    virtual CString GetCaption() const;
    // The text of the group row's tooltip: its caption.
    virtual CString GetTooltipCaption() const;
    // The row's tooltip, for its whole rectangle; no owner notification.
    INT_PTR GetTooltip(POINT point, tagTOOLINFOA* info) override;

private:
    // Implementation
    CString m_caption;
    mutable std::string m_sortKeys[2]; // of GetCaption(), with and without case; empty until made
};

class CGRZReportGroupRow_Batch : public CGRZReportGroupRow
{
    DECLARE_DYNAMIC(CGRZReportGroupRow_Batch)
};
