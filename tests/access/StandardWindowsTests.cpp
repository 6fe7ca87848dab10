// The report's other windows as a screen reader reaches them: the cell tip is named by the
// text it shows.
#include "tests/access/AccessibleQueries.h"
#include "tests/support/ReportFixture.h"

#include "report/parts/ReportTip.h"


namespace {

using StandardWindowTest = ReportTest;

TEST_F(StandardWindowTest, TheCellTipIsNamedByTheTextItShows)
{
    CGRZReportTip* tip = control.GetCellTip();
    ASSERT_TRUE(tip->Create(&control));
    tip->SetText("A caption too long for its cell");
    tip->PlaceOver(CRect(10, 10, 60, 30));
    tip->ShowTip(TRUE, FALSE);
    ComPtr<IAccessible> object = ClientObject(tip->GetSafeHwnd());
    ASSERT_TRUE(object);
    EXPECT_EQ("A caption too long for its cell", Name(object.Get()));
}

} // namespace
