// CGRZReportGroupRow: the row of one group that grouping creates. It shows a caption
// instead of a record's cells and toggles its expansion on clicks.
// CGRZReportGroupRow_Batch is the class the control's group-row factory makes.
#pragma once

#include "framework/core/String.h"
#include "report/model/ReportRow.h"

class CGRZReportGroupRow : public CGRZReportRow
{
    DECLARE_DYNAMIC(CGRZReportGroupRow)

public:
    CGRZReportGroupRow() = default;

    // Attributes
    void SetCaption(const char* caption) { m_caption = caption; }

    // Overridables
    BOOL IsGroupRow() const override;
    void Draw(CDC* dc, const RECT& rect, int offset) override;
    void OnClick(POINT point) override;
    BOOL OnDblClick(POINT point) override;
    BOOL HasPreview() const override;
    virtual CString GetCaption() const;

private:
    // Implementation
    CString m_caption;
};

class CGRZReportGroupRow_Batch : public CGRZReportGroupRow
{
    DECLARE_DYNAMIC(CGRZReportGroupRow_Batch)
};
