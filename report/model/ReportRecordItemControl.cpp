/*
 * Stores the controls shown inside a cell, keeps their order, and turns mouse input on a button
 * into a notification to the control's owner. A button runs on two values: the state it has now
 * and the state saved when the mouse left it, so a press survives dragging off and back until the
 * release ends it. The collection renumbers its controls after each insertion or removal, and
 * loading rebuilds it through the same insertion path.
 */
#include "report/model/ReportRecordItemControl.h"

#include "report/model/PropExchange.h"
#include "report/model/ReportModelSite.h"
#include "report/model/ReportNotify.h"
#include "report/model/ReportRecordItem.h"
#include "report/model/ReportSchema.h"

#include <vector>

IMPLEMENT_SERIAL(CGRZReportRecordItemControl, CCmdTarget, GRZ_REPORT_CLASS_SCHEMA)
IMPLEMENT_SERIAL(CGRZReportRecordItemButton, CGRZReportRecordItemControl, GRZ_REPORT_CLASS_SCHEMA)

// [SECTION] CGRZReportRecordItemControl

CGRZReportRecordItemControl::CGRZReportRecordItemControl(const char* caption)
    : m_caption(caption), m_captionColor(GetSysColor(COLOR_BTNTEXT))
{
}

int CGRZReportRecordItemControl::GetStateIcon(int state) const
{
    auto found = m_stateIcons.find(state);
    // State 0 serves as the fallback entry. With icons {0: 5, 3: 7}, state 3 gives 7 and state 4
    // gives 5; without an entry for 0, state 4 would give -1.
    if (found == m_stateIcons.end())
        found = m_stateIcons.find(0);
    return found != m_stateIcons.end() ? found->second : -1;
}

void CGRZReportRecordItemControl::ExchangeState(CGRZPropExchange* px)
{
    ExchangeLong(px, "Type", m_type);
    ExchangeString(px, "Caption", m_caption);
    ExchangeLong(px, "CaptionColor", m_captionColor);
    ExchangeSize(px, "Size", m_size, SIZE{-1, -1});
    ExchangeLong(px, "Flags", m_flags);
    ExchangeLong(px, "Alignment", m_alignment);
    ExchangeBool(px, "Enable", m_enable);
    ExchangeBool(px, "Themed", m_themed);

    CGRZPropExchangeEnumeratorPtr enumerator(px->CreateEnumerator("StateIcons"));
    int count = static_cast<int>(m_stateIcons.size());
    if (px->IsLoading())
        m_stateIcons.clear();
    // Taken after the clear, so while loading this is the end iterator and must not be read; the
    // IsLoading tests in the loop guard it. While saving it walks the icons in ascending state
    // order.
    auto stored = m_stateIcons.begin();
    for (int position = enumerator->HasNext(count, TRUE); position;)
    {
        CGRZPropExchangeSection section(enumerator->GetNext(position));
        int state = px->IsLoading() ? 0 : stored->first;
        int icon = px->IsLoading() ? 0 : stored->second;
        ExchangeLong(section.get(), "State", state);
        ExchangeLong(section.get(), "Icon", icon);
        // If two stored sections name the same state, the later one wins.
        if (px->IsLoading())
            m_stateIcons[state] = icon;
        else
            ++stored;
    }
}

void CGRZReportRecordItemControl::HandleButtonDown(GRZ_REPORTRECORDITEM_CLICKARGS*)
{
}

LRESULT CGRZReportRecordItemControl::HandleButtonUp(GRZ_REPORTRECORDITEM_CLICKARGS*)
{
    return 0;
}

void CGRZReportRecordItemControl::HandleMouseEnter(UINT, POINT)
{
}

void CGRZReportRecordItemControl::HandleMouseLeave(UINT, POINT)
{
}

void CGRZReportRecordItemControl::HandleMouseMove(UINT, POINT)
{
}

// [SECTION] CGRZReportRecordItemButton

CGRZReportRecordItemButton::CGRZReportRecordItemButton(const char* caption) : CGRZReportRecordItemControl(caption)
{
    // Set in the body because the member belongs to the base class, which starts it at 0.
    m_state = stateNormal;
}

void CGRZReportRecordItemButton::HandleButtonDown(GRZ_REPORTRECORDITEM_CLICKARGS*)
{
    if (m_enable)
        m_state = statePushed;
}

LRESULT CGRZReportRecordItemButton::HandleButtonUp(GRZ_REPORTRECORDITEM_CLICKARGS* clickArgs)
{
    // Runs before any early return, so a release away from the button, or one without arguments,
    // still ends the press.
    m_state = m_enable ? stateNormal : stateDisabled;
    // The press is over: a later drag over the button from elsewhere must not push it.
    m_savedState = stateNormal;
    // PtInRect leaves out the right and bottom edges: for a button spanning x 10 to 30, a release
    // at x = 30 sends nothing.
    if (!clickArgs || !PtInRect(&m_rect, clickArgs->point))
        return 0;
    CGRZReportModelSite* control = clickArgs->control.GetSite();
    if (!control)
        return 1;
    GRZ_NOTIFY_ITEMBUTTON record = {};
    record.row = clickArgs->row;
    record.item = clickArgs->item;
    record.column = clickArgs->column;
    record.hyperlink = 0;
    record.point = clickArgs->point;
    record.button = this;
    return control->NotifyOwner(GRZN_CELLBUTTONCLICK, &record.hdr);
}

void CGRZReportRecordItemButton::HandleMouseEnter(UINT flags, POINT)
{
    // Without the left button held, the button was released elsewhere, so the saved press is not
    // resumed.
    if (m_savedState == statePushed && (flags & MK_LBUTTON))
        m_state = statePushed;
}

void CGRZReportRecordItemButton::HandleMouseLeave(UINT, POINT)
{
    // The save must come before the reset, or the press would be lost. A pushed button that is
    // left saves 3 and shows 1; entering again with the button held restores 3.
    m_savedState = m_state;
    m_state = m_enable ? stateNormal : stateDisabled;
}

void CGRZReportRecordItemButton::HandleMouseMove(UINT flags, POINT point)
{
    if (PtInRect(&m_rect, point) && m_savedState == statePushed && (flags & MK_LBUTTON))
        m_state = statePushed;
}

// [SECTION] CGRZReportRecordItemControls

CGRZReportRecordItemControl* CGRZReportRecordItemControls::InsertControl(CGRZReportRecordItemControl* control,
                                                                         int position)
{
    if (!control)
        return nullptr;
    // The default -1 lands here and appends.
    if (position < 0 || position >= GetCount())
        position = GetCount();
    InsertAt(position, control);
    // Controls before the position keep their index, so numbering starts at the new one.
    RenumberControls(position);
    return control;
}

void CGRZReportRecordItemControls::DeleteControl(int position)
{
    if (position < 0 || position >= GetCount())
        return;
    RemoveAt(position);
    RenumberControls(position);
}

void CGRZReportRecordItemControls::RenumberControls(int start)
{
    for (int index = start; index < GetCount(); ++index)
        if (CGRZReportRecordItemControl* control = GetAt(index))
            control->m_index = index;
}

void CGRZReportRecordItemControls::ExchangeState(CGRZPropExchange* px)
{
    CGRZPropExchangeEnumeratorPtr enumerator(px->CreateEnumerator("RecordItemControl"));
    if (!px->IsLoading())
    {
        std::vector<CGRZReportRecordItemControl*> controls; // empty slots are left out
        for (int index = 0; index < GetCount(); ++index)
            if (CGRZReportRecordItemControl* control = GetAt(index))
                controls.push_back(control);
        // Counts only the collected controls, matching the indexing below. Slots A, null, B write
        // two sections and load back with indexes 0 and 1.
        int count = static_cast<int>(controls.size());
        int index = 0;
        for (int position = enumerator->HasNext(count, TRUE); position; ++index)
        {
            CGRZPropExchangeSection section(enumerator->GetNext(position));
            ExchangeObject(section.get(), controls[index]);
        }
        return;
    }

    DeleteAll();
    int count = 0;
    for (int position = enumerator->HasNext(count, TRUE); position;)
    {
        CGRZPropExchangeSection section(enumerator->GetNext(position));
        // Stays null if the section yields no object; InsertControl then ignores it, so loading
        // adds no empty slot.
        CGRZReportRecordItemControl* control = nullptr;
        ExchangeObject(section.get(), control);
        InsertControl(control);
    }
}
