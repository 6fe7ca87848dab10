/*
 * Turns a double into cell text, sort order, keys and filter matches. An own caption replaces the
 * formatted number in GetCaption, while Compare still goes by m_value. CaptionHolds repeats
 * GetCaption's choice of format on a stack buffer, so the two must change together, or a filter
 * would match text that the cell does not show.
 */
#include "report/model/ReportRecordItemNumber.h"

#include "report/model/PropExchange.h"
#include "report/model/ReportFilterWord.h"
#include "report/model/ReportSchema.h"

#include <cstdio>
#include <cstdlib>

IMPLEMENT_SERIAL(CGRZReportRecordItemNumber, CGRZReportRecordItem, GRZ_REPORT_CLASS_SCHEMA)

CGRZReportRecordItemNumber::CGRZReportRecordItemNumber(double value, const char* format) : m_value(value)
{
    SetOwnFormat(format);
}

CString CGRZReportRecordItemNumber::GetCaption(CGRZReportColumn*)
{
    if (!GetOwnCaption().IsEmpty())
        return GetOwnCaption();
    CString caption;
    // The format can be set from outside, so it is checked before a double is passed to it. One
    // that fails gives way to defaultFormat, which shows 3.7 as 4.
    caption.Format(IsSafeFormat(GetOwnFormat().GetString(), numberFormat) ? GetOwnFormat().GetString() : defaultFormat, m_value);
    return caption;
}

int CGRZReportRecordItemNumber::Compare(CGRZReportColumn*, CGRZReportRecordItem* item)
{
    auto* other = DynamicDowncast<CGRZReportRecordItemNumber>(item);
    if (!other)
        return 0;
    // With a NaN on either side both tests are false and the result is 0.
    if (m_value > other->m_value)
        return 1;
    return m_value < other->m_value ? -1 : 0;
}

void CGRZReportRecordItemNumber::OnValueChanged(GRZ_REPORTRECORDITEM_ARGS*, const char* text)
{
    m_value = std::atof(text ? text : "");
}

void CGRZReportRecordItemNumber::ExchangeState(CGRZPropExchange* px)
{
    CGRZReportRecordItem::ExchangeState(px);
    ExchangeDouble(px, "Value", m_value);
}

void CGRZReportRecordItemNumber::GetKey(CGRZReportColumn* column, GRZ_REPORTRECORDITEM_KEY::Use use,
                                         GRZ_REPORTRECORDITEM_KEY& key)
{
    // A derived class may override GetCaption or Compare, so it gets no key from here.
    if (!IsOfClassItself(typeid(CGRZReportRecordItemNumber)) || !IsKeyedByValue(column, use))
        return;
    if (use == GRZ_REPORTRECORDITEM_KEY::groupCaption)
    {
        key.ownText = GetCaption(column);
        SetTextKey(key, &key.ownText);
        return;
    }
    key.kind = GRZ_REPORTRECORDITEM_KEY::byNumber;
    key.number = m_value;
}

BOOL CGRZReportRecordItemNumber::CaptionHolds(CGRZReportColumn* column, const CGRZReportFilterWord& word)
{
    if (!IsOfClassItself(typeid(CGRZReportRecordItemNumber)) || !GetOwnCaption().IsEmpty())
        return CGRZReportRecordItem::CaptionHolds(column, word);
    // GetCaption's text, formatted as CString::Format formats it.
    const CString& format = GetOwnFormat();
    char caption[128];
    const int length = std::snprintf(caption, sizeof(caption),
                                     IsSafeFormat(format, numberFormat) ? format.GetString() : defaultFormat, GetValue());
    // snprintf returns the length of the whole text, so 127 characters still fit; 1e200 in the
    // default format needs 201 and goes to the base class.
    if (length < 0 || length >= static_cast<int>(sizeof(caption)))
        return CGRZReportRecordItem::CaptionHolds(column, word);
    return word.IsIn(caption, static_cast<std::size_t>(length));
}
