// Cutting and pasting a group of the sample's messages as a user does: a click on the
// group row (and Ctrl+click on one of its messages), then Ctrl+X and Ctrl+V through the
// main window's accelerators. A selected group row stands for all its messages.
#include "report/control/ReportRow.h"
#include "report/control/ReportRows.h"
#include "report/control/ReportSelectedRows.h"
#include "report/model/ReportRecord.h"
#include "report/model/ReportRecordItem.h"
#include "report/model/ReportRecords.h"
#include "sample/MessageRecord.h"
#include "tests/sample/TabulonStart.h"
#include "tests/support/Input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

std::string SubjectOf(CGRZReportRecord* record)
{
    CGRZReportRecordItem* item = record ? record->GetItem(CMessageRecord::itemSubject) : nullptr;
    return item ? item->GetCaption(nullptr).Str() : std::string();
}

// The subjects of the control's records, in record order.
Names RecordSubjects(CGRZReportControl& control)
{
    Names subjects;
    for (int index = 0; index < control.GetRecords()->GetCount(); ++index)
        subjects.push_back(SubjectOf(control.GetRecords()->GetAt(index)));
    return subjects;
}

// The subjects of the selected rows' records, in display order.
Names SelectedSubjects(CGRZReportControl& control)
{
    Names subjects;
    for (int n = 0; n < control.GetSelectedRows()->GetCount(); ++n)
        subjects.push_back(SubjectOf(control.GetSelectedRows()->GetAt(n)->GetRecord()));
    return subjects;
}

// The first group row with at least two messages.
CGRZReportRow* FindGroupOfTwo(CGRZReportControl& control)
{
    for (int index = 0; index < control.GetRows()->GetCount(); ++index)
    {
        CGRZReportRow* row = control.GetRows()->GetAt(index);
        if (row->IsGroupRow() && row->IsExpanded() && row->GetChildren()->GetCount() >= 2)
            return row;
    }
    return nullptr;
}

std::vector<std::string> ClipboardLines()
{
    std::vector<std::string> lines;
    if (!::OpenClipboard(nullptr))
        return lines;
    if (HGLOBAL block = ::GetClipboardData(CF_TEXT))
    {
        std::istringstream text(static_cast<const char*>(::GlobalLock(block)));
        ::GlobalUnlock(block);
        for (std::string line; std::getline(text, line, '\n');)
            lines.push_back(line);
    }
    ::CloseClipboard();
    return lines;
}

void PressCtrlWith(HWND hwnd, UINT key)
{
    HeldKeys ctrl({VK_CONTROL});
    PostKey(hwnd, key);
    PumpMessages();
}

struct GroupCutCase
{
    const char* name;
    BOOL alsoSelectAMessage; // Ctrl+click the group's second message after the group row
};

void PrintTo(const GroupCutCase& test, std::ostream* out)
{
    *out << test.name;
}

class GroupCutTest : public ::testing::TestWithParam<GroupCutCase>
{
protected:
    void SetUp() override { ::RegDeleteTreeA(HKEY_CURRENT_USER, TabulonStart::ProfileKey()); }
    void TearDown() override { ::RegDeleteTreeA(HKEY_CURRENT_USER, TabulonStart::ProfileKey()); }
};

} // namespace

TEST_P(GroupCutTest, CutGroupRowPutsItsMessagesOnTheClipboardAndPasteBringsThemBack)
{
    TabulonStart start;
    ASSERT_TRUE(start.Started());
    CGRZReportControl& control = start.Control();
    HWND hwnd = control.GetSafeHwnd();
    const Names before = RecordSubjects(control);

    CGRZReportRow* group = FindGroupOfTwo(control);
    ASSERT_NE(group, nullptr);
    Names grouped;
    for (int n = 0; n < group->GetChildren()->GetCount(); ++n)
        grouped.push_back(SubjectOf(group->GetChildren()->GetAt(n)->GetRecord()));
    Names kept;
    for (const std::string& subject : before)
        if (std::find(grouped.begin(), grouped.end(), subject) == grouped.end())
            kept.push_back(subject);
    ASSERT_EQ(kept.size(), before.size() - grouped.size());

    control.UpdateWindow();
    CPoint groupPoint = CRect(group->GetRect()).CenterPoint();
    SendClick(hwnd, groupPoint.x, groupPoint.y);
    if (GetParam().alsoSelectAMessage)
    {
        CPoint messagePoint = CRect(group->GetChildren()->GetAt(1)->GetRect()).CenterPoint();
        HeldKeys ctrl({VK_CONTROL});
        SendClick(hwnd, messagePoint.x, messagePoint.y, MK_CONTROL);
    }
    ASSERT_TRUE(control.GetSelectedRows()->Contains(group));
    ASSERT_EQ(control.GetSelectedRows()->GetCount(), GetParam().alsoSelectAMessage ? 2 : 1);

    PressCtrlWith(hwnd, 'X');
    EXPECT_EQ(RecordSubjects(control), kept);
    // One text line per message of the group, once each, in display order.
    std::vector<std::string> lines = ClipboardLines();
    ASSERT_EQ(lines.size(), grouped.size());
    for (size_t n = 0; n < lines.size(); ++n)
        EXPECT_NE(lines[n].find(grouped[n]), std::string::npos) << lines[n];

    PressCtrlWith(hwnd, 'V');
    Names after = kept;
    after.insert(after.end(), grouped.begin(), grouped.end());
    EXPECT_EQ(RecordSubjects(control), after);
    EXPECT_EQ(SelectedSubjects(control), grouped);
}

INSTANTIATE_TEST_SUITE_P(Selections, GroupCutTest,
                         ::testing::Values(GroupCutCase{"GroupRow", FALSE}, GroupCutCase{"GroupRowAndAMessage", TRUE}),
                         [](const ::testing::TestParamInfo<GroupCutCase>& info) { return info.param.name; });
