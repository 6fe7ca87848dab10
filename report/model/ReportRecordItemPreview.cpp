/*
 * Keeps a single string that is the caption, the preview text and the searched text of a preview
 * cell, and leaves colour, font, drawing and measuring to the model site. The site is looked up
 * anew on each call, so an item without one still answers for its text. In that state it leaves
 * the metrics as they came, draws nothing and reports a height of 0.
 */
#include "report/model/ReportRecordItemPreview.h"

#include "report/model/PropExchange.h"
#include "report/model/ReportFilterWord.h"
#include "report/model/ReportModelSite.h"
#include "report/model/ReportSchema.h"

IMPLEMENT_SERIAL(CGRZReportRecordItemPreview, CGRZReportRecordItem, GRZ_REPORT_CLASS_SCHEMA)

CGRZReportRecordItemPreview::CGRZReportRecordItemPreview(const char* previewText) : m_previewText(previewText)
{
}

CString CGRZReportRecordItemPreview::GetCaption(CGRZReportColumn*)
{
    return m_previewText;
}

void CGRZReportRecordItemPreview::SetCaption(const char* caption)
{
    m_previewText = caption;
    // Comes after the assignment, so that whoever reacts to the change already reads the new text.
    NoteChange();
}

void CGRZReportRecordItemPreview::AdjustCellMetrics(GRZ_REPORTRECORDITEM_DRAWARGS*, GRZ_REPORTRECORDITEM_METRICS* metrics)
{
    CGRZReportModelSite* control = GetControl();
    if (!control)
        return;
    metrics->textColor = control->GetPreviewTextColor();
    metrics->font = control->GetPreviewTextFont();
}

void CGRZReportRecordItemPreview::DrawCaption(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs,
                                              GRZ_REPORTRECORDITEM_METRICS* metrics)
{
    if (CGRZReportModelSite* control = drawArgs->control.GetSite())
        control->DrawPreviewCaption(drawArgs, metrics);
}

int CGRZReportRecordItemPreview::GetPreviewHeight(CDC* dc, CGRZReportRow* row, int width)
{
    CGRZReportModelSite* control = GetControl();
    return control ? control->MeasurePreviewHeight(this, dc, row, width) : 0;
}

BOOL CGRZReportRecordItemPreview::IsPreviewItem()
{
    return TRUE;
}

CString CGRZReportRecordItemPreview::GetPreviewText()
{
    return m_previewText;
}

void CGRZReportRecordItemPreview::ExchangeState(CGRZPropExchange* px)
{
    CGRZReportRecordItem::ExchangeState(px);
    ExchangeString(px, "PreviewText", m_previewText);
}

BOOL CGRZReportRecordItemPreview::CaptionHolds(CGRZReportColumn* column, const CGRZReportFilterWord& word)
{
    // A derived class may build its caption differently, so the stored string is searched directly
    // only when the item is exactly this class; for others the base method decides.
    if (IsOfClassItself(typeid(CGRZReportRecordItemPreview)))
        return word.IsIn(m_previewText);
    return CGRZReportRecordItem::CaptionHolds(column, word);
}
