// CGRZReportRecordItemPreview: the text line drawn under a row. Its caption is always
// the preview text.
#pragma once

#include "report/model/ReportRecordItem.h"

class CGRZReportRecordItemPreview : public CGRZReportRecordItem
{
    DECLARE_SERIAL(CGRZReportRecordItemPreview)

public:
    explicit CGRZReportRecordItemPreview(const char* previewText = "");

    // Overridables
    CString GetCaption(CGRZReportColumn* column) override;
    // Sets the preview text.
    void SetCaption(const char* caption) override;
    // The preview text, word-wrapped in the preview band inside the paint manager's PreviewIndent.
    void DrawCaption(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs, GRZ_REPORTRECORDITEM_METRICS* metrics) override;
    // The paint manager's preview colour and font.
    void AdjustCellMetrics(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs, GRZ_REPORTRECORDITEM_METRICS* metrics) override;
    BOOL IsPreviewItem() override;
    // The base properties, then "PreviewText".
    void ExchangeState(CGRZPropExchange* px) override;
    // Searches the preview text in place.
    BOOL CaptionHolds(CGRZReportColumn* column, const CGRZReportFilterWord& word) override;
    virtual CString GetPreviewText();
    // Height of the preview band of the row for a row width: lines of text (at most the
    // paint manager's PreviewLineLimit) and the PreviewIndent insets; 0 for an empty text.
    virtual int GetPreviewHeight(CDC* dc, CGRZReportRow* row, int width);

protected:
    // Implementation
    CString m_previewText;
};
