/*
 * Works out what a text cell shows and how it is keyed and searched. An own caption wins over the
 * text, and an own format is applied only when it differs from "%s". Where the caption would be
 * the stored text itself, keys and searches read that text directly.
 */
#include "report/model/ReportRecordItemText.h"

#include "report/model/PropExchange.h"
#include "report/model/ReportFilterWord.h"
#include "report/model/ReportSchema.h"

IMPLEMENT_SERIAL(CGRZReportRecordItemText, CGRZReportRecordItem, GRZ_REPORT_CLASS_SCHEMA)

CGRZReportRecordItemText::CGRZReportRecordItemText(const char* text) : m_text(text)
{
}

CString CGRZReportRecordItemText::GetCaption(CGRZReportColumn*)
{
    if (!GetOwnCaption().IsEmpty())
        return GetOwnCaption();
    // A format that fails the check is ignored, since Format would look for arguments that are not
    // passed. If "[%s]" is accepted, "abc" shows as "[abc]".
    if (GetOwnFormat() == "%s" || !IsSafeFormat(GetOwnFormat().GetString(), textFormat))
        return m_text;
    CString caption;
    caption.Format(GetOwnFormat().GetString(), m_text.GetString());
    return caption;
}

void CGRZReportRecordItemText::OnValueChanged(GRZ_REPORTRECORDITEM_ARGS*, const char* text)
{
    m_text = text;
}

void CGRZReportRecordItemText::ExchangeState(CGRZPropExchange* px)
{
    CGRZReportRecordItem::ExchangeState(px);
    ExchangeString(px, "Text", m_text);
}

void CGRZReportRecordItemText::GetKey(CGRZReportColumn* column, GRZ_REPORTRECORDITEM_KEY::Use use,
                                      GRZ_REPORTRECORDITEM_KEY& key)
{
    // A derived class may build its caption differently, so its key is left untouched here.
    if (!IsOfClassItself(typeid(CGRZReportRecordItemText)) || !IsKeyedByCaption(column, use))
        return;
    if (GetOwnCaption().IsEmpty() && GetOwnFormat() == "%s")
    {
        SetTextKey(key, &m_text);
        return;
    }
    // The built caption is kept in the key, so the address passed on outlives this call.
    key.ownText = GetCaption(column);
    SetTextKey(key, &key.ownText);
}

BOOL CGRZReportRecordItemText::CaptionHolds(CGRZReportColumn* column, const CGRZReportFilterWord& word)
{
    // Without a caption or a format of its own the caption is the text itself.
    if (IsOfClassItself(typeid(CGRZReportRecordItemText)) && GetOwnCaption().IsEmpty() &&
        GetOwnFormat() == "%s")
        return word.IsIn(GetValue());
    return CGRZReportRecordItem::CaptionHolds(column, word);
}
