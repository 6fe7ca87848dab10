/*
 * Checks report columns, the collection that holds them and the two orders built on it, for
 * sorting and grouping, without any window. A fake site stands in for the control: it supplies the
 * settings the columns read and records the changes, layout requests and other calls they make. A
 * column reaches the site through the collection that adopted it, so one outside a collection
 * works alone and notifies nobody. Columns are reference counted; the collection takes over the
 * reference from `new`, and a test that keeps a column out of it, or adds a reference, must
 * release that itself.
 */
#include "ModelTestSupport.h"

#include "report/model/ReportColumn.h"
#include "report/model/ReportColumnOrder.h"
#include "report/model/ReportRecordItemEditOptions.h"

#include <climits>
#include <functional>
#include <string>

namespace
{
// A control's column collection with the control stand-in that records its calls.
class ColumnsTest : public ::testing::Test
{
protected:
    // The link goes both ways: the collection is built on the site, and the site learns which
    // collection is the control's own. RemoveAll on any other list can thereby be told apart.
    ColumnsTest() { site.columns = &columns; }

    // Adds columns captioned "C0", "C1", ... with item indexes 0, 1, ...
    void AddColumns(int count)
    {
        // The collection takes over each new column's first reference, so nothing is released
        // here. Position and item index agree until a test moves something.
        for (int index = 0; index < count; ++index)
            columns.Add(new CGRZReportColumn(index, ("C" + std::to_string(index)).c_str(), 50));
        // Forgets the notifications of the filling, so a test counts just its own. The layout
        // counter is not reset here.
        site.changes.clear();
    }

    // The captions in display order, "C1 C0 C2".
    std::string Captions() const
    {
        std::string captions;
        for (int index = 0; index < columns.GetCount(); ++index)
            captions += (index ? " " : "") + columns.GetAt(index)->GetCaption().Str();
        return captions;
    }

    // Declared before the collection and so destroyed after it; the columns' clean-up can still
    // reach the site.
    FakeModelSite site;
    CGRZReportColumns columns{&site};
};

// Same format as Captions, so an order and the collection are compared in the same way.
std::string OrderCaptions(const CGRZReportColumnOrder* order)
{
    std::string captions;
    for (int index = 0; index < order->GetCount(); ++index)
        captions += (index ? " " : "") + order->GetAt(index)->GetCaption().Str();
    return captions;
}
} // namespace

TEST(ColumnTest, ConstructorArgumentsAndDefaults)
{
    // The fourth argument is auto size, the fifth the icon, then sortable and visible. Resizable
    // has no argument here and comes out FALSE along with auto size.
    auto* column = new CGRZReportColumn(0, "Importance", 18, FALSE, 1, TRUE, TRUE);
    EXPECT_EQ(column->GetItemIndex(), 0);
    EXPECT_STREQ(column->GetCaption(), "Importance");
    EXPECT_EQ(column->GetStaticWidth(), 18);
    EXPECT_EQ(column->GetShownWidth(), 18);
    EXPECT_FALSE(column->IsAutoSize());
    EXPECT_FALSE(column->IsResizable());
    EXPECT_EQ(column->GetIconID(), 1);
    EXPECT_TRUE(column->IsSortable());
    EXPECT_TRUE(column->IsVisible());

    EXPECT_STREQ(column->GetInternalName(), "");
    EXPECT_STREQ(column->GetTooltip(), "");
    EXPECT_STREQ(column->GetFooterText(), "");
    EXPECT_EQ(column->GetHeaderFont(), nullptr);
    EXPECT_TRUE(column->IsSortedIncreasing());
    EXPECT_TRUE(column->IsGroupable());
    EXPECT_TRUE(column->IsOrderingGroups());
    EXPECT_TRUE(column->IsDragAllowed());
    EXPECT_TRUE(column->IsRemovable());
    EXPECT_EQ(column->GetColumns(), nullptr);
    EXPECT_TRUE(column->IsFilterable());
    EXPECT_TRUE(IsRectEmpty(&column->GetRect()));
    EXPECT_TRUE(IsRectEmpty(&column->GetGroupByRect()));
    EXPECT_EQ(column->GetAlignment(), DT_LEFT);
    EXPECT_EQ(column->GetHeaderAlignment(), DT_LEFT);
    EXPECT_EQ(column->GetFooterAlignment(), DT_LEFT);
    EXPECT_TRUE(column->IsEditable());
    EXPECT_TRUE(column->HasHeaderRecordsGridLine());
    EXPECT_TRUE(column->HasFooterRecordsGridLine());
    EXPECT_EQ(column->GetBestFitWidth(), 0);
    ASSERT_NE(column->GetEditOptions(), nullptr);
    // Without a collection there is no position, and -1 says so because 0 would be a real place.
    EXPECT_EQ(column->GetIndex(), -1);
    EXPECT_EQ(column->GetVisibleIndex(), -1);
    EXPECT_EQ(column->GetControl(), nullptr);

    // Without a collection the column works alone: minimum width is its static width.
    EXPECT_EQ(column->GetWidth(), 18);
    EXPECT_EQ(column->GetMinWidth(), 18);
    column->SetResizable(TRUE);
    // Once the column may be resized, the stored minimum of 10 applies in place of its static
    // width of 18.
    EXPECT_EQ(column->GetMinWidth(), 10);
    // Drops the reference from `new`. No collection ever took it over, so the test has to do this.
    column->InternalRelease();
}

TEST(ColumnTest, HeaderFontIsACopy)
{
    auto* column = new CGRZReportColumn(0, "Caption", 50);
    LOGFONTA logFont = {};
    logFont.lfHeight = -17;
    lstrcpyA(logFont.lfFaceName, "Arial");
    {
        // The font is destroyed at the end of this block, so the checks after it pass only if the
        // column made a font of its own.
        CFont font;
        ASSERT_TRUE(font.CreateFontIndirect(&logFont));
        column->SetHeaderFont(&font);
    }
    ASSERT_NE(column->GetHeaderFont(), nullptr);
    LOGFONTA copied = {};
    ASSERT_TRUE(column->GetHeaderFont()->GetLogFont(&copied));
    EXPECT_EQ(copied.lfHeight, -17);
    // Null takes the header font away again and returns the column to its default state.
    column->SetHeaderFont(nullptr);
    EXPECT_EQ(column->GetHeaderFont(), nullptr);
    column->InternalRelease();
}

TEST_F(ColumnsTest, AddTellsTheHeaderAndAdoptsTheColumn)
{
    auto* column = new CGRZReportColumn(3, "Subject", 100);
    columns.Add(column);
    ASSERT_EQ(site.changes.size(), 1u);
    EXPECT_EQ(site.changes[0].reasons, 17);
    // The header is told once for the added column, with the column itself in the record.
    EXPECT_EQ(site.changes[0].column, column);
    EXPECT_EQ(column->GetColumns(), &columns);
    EXPECT_EQ(column->GetIndex(), 0);
    // Adding null is refused with a null result, not treated as a column.
    EXPECT_EQ(columns.Add(nullptr), nullptr);
}

TEST_F(ColumnsTest, SetCaptionAndSetVisibleTellTheHeaderOnlyOfChanges)
{
    AddColumns(2);
    CGRZReportColumn* column = columns.GetAt(1);
    // The column is already visible and already named "C1", so neither call changes anything and
    // nothing may be reported.
    column->SetVisible(TRUE);
    column->SetCaption("C1");
    EXPECT_TRUE(site.changes.empty());

    column->SetVisible(FALSE);
    column->SetVisible(FALSE);
    column->SetVisible(TRUE);
    column->SetCaption("Renamed");
    // Four calls give three records, since the second hiding repeats the first. In order they are
    // the hiding, the showing and the new caption.
    ASSERT_EQ(site.changes.size(), 3u);
    EXPECT_EQ(site.changes[0].reasons, 1025);
    EXPECT_EQ(site.changes[1].reasons, 513);
    EXPECT_EQ(site.changes[2].reasons, 128);
    EXPECT_EQ(site.changes[2].column, column);
    EXPECT_STREQ(column->GetCaption(), "Renamed");
}

TEST_F(ColumnsTest, WhatPlacesTheColumnsAsksForALayoutAndNothingElseDoes)
{
    AddColumns(1);
    CGRZReportColumn* column = columns.GetAt(0);
    CFont font;
    font.CreatePointFont(90, "Arial");
    struct Case
    {
        const char* what;
        std::function<void()> change;
        bool laysOut;
    };
    // The cases run in turn on one column, so each starts from the state the earlier ones left.
    // The font is captured by reference and must live until the loop ends.
    const Case cases[] = {
        {"static width", [&] { column->SetStaticWidth(70); }, true},
        {"shown width", [&] { column->SetShownWidth(70); }, true},
        {"minimum width", [&] { column->SetMinWidth(30); }, true},
        {"auto size", [&] { column->SetAutoSize(FALSE); }, true},
        {"resizable", [&] { column->SetResizable(FALSE); }, true},
        {"header font", [&] { column->SetHeaderFont(&font); }, true},
        {"tooltip", [&] { column->SetTooltip("tip"); }, false},
        {"editable", [&] { column->SetEditable(FALSE); }, false},
        {"alignment", [&] { column->SetAlignment(DT_RIGHT); }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Reset before each change, so the expected 1 means exactly one layout request per setter
        // and not a running total.
        site.layoutChanges = 0;
        c.change();
        EXPECT_EQ(site.layoutChanges, c.laysOut ? 1 : 0);
        // The owner hears of column changes it made itself no more than before.
        EXPECT_TRUE(site.changes.empty());
    }

    // A column outside a collection has no control to ask.
    CRefPtr<CGRZReportColumn> loose = CRefPtr<CGRZReportColumn>::Adopt(new CGRZReportColumn(5, "Loose", 40));
    site.layoutChanges = 0;
    loose->SetStaticWidth(90);
    EXPECT_EQ(site.layoutChanges, 0);
    // The width is stored even though there was nobody to ask for a layout.
    EXPECT_EQ(loose->GetStaticWidth(), 90);
}

TEST_F(ColumnsTest, LookupsByPositionItemIndexAndName)
{
    AddColumns(4);
    columns.GetAt(2)->SetInternalName("Sent");
    columns.GetAt(1)->SetVisible(FALSE);
    // Valid positions are 0 to 3; one past the end and a negative one both give null.
    EXPECT_EQ(columns.GetAt(4), nullptr);
    EXPECT_EQ(columns.GetAt(-1), nullptr);
    EXPECT_EQ(columns.IndexOf(columns.GetAt(3)), 3);
    EXPECT_EQ(columns.IndexOf(nullptr), -1);
    // This lookup goes by item index, which matches the position here because AddColumns numbers
    // both alike.
    EXPECT_EQ(columns.FindColumn(2), columns.GetAt(2));
    EXPECT_EQ(columns.FindColumn(9), nullptr);
    EXPECT_EQ(columns.FindColumn("Sent"), columns.GetAt(2));
    // Names are compared with regard to case.
    EXPECT_EQ(columns.FindColumn("sent"), nullptr);

    EXPECT_EQ(columns.GetVisibleCount(), 3);
    // With C1 hidden the visible columns are C0, C2 and C3, so visible position 1 is C2 and 3 is
    // past the end.
    EXPECT_EQ(columns.GetVisibleAt(1), columns.GetAt(2));
    EXPECT_EQ(columns.GetVisibleAt(3), nullptr);
    EXPECT_EQ(columns.GetFirstVisibleColumn(), columns.GetAt(0));
    EXPECT_EQ(columns.GetAt(3)->GetVisibleIndex(), 2);
    // A hidden column still gets an answer, the number of visible columns before it. C1 and C2
    // both give 1, so this index does not prove that a column is visible.
    EXPECT_EQ(columns.GetAt(1)->GetVisibleIndex(), 1);
}

TEST_F(ColumnsTest, VisibleColumnsListHoldsItsOwnReferences)
{
    AddColumns(3);
    columns.GetAt(1)->SetVisible(FALSE);
    {
        CGRZReportColumns list;
        columns.GetVisibleColumns(&list);
        ASSERT_EQ(list.GetCount(), 2);
        EXPECT_EQ(list.GetAt(1), columns.GetAt(2));
        // One reference belongs to the collection and one to the list.
        EXPECT_EQ(columns.GetAt(2)->GetRefCount(), 2u);
        // Being put in the list does not change the column's owner, which is still the collection
        // it was first added to.
        EXPECT_EQ(columns.GetAt(2)->GetColumns(), &columns);
    }
    // The list gave back its reference when it was destroyed, and it left the column's link to the
    // real collection untouched.
    EXPECT_EQ(columns.GetAt(2)->GetRefCount(), 1u);
    EXPECT_EQ(columns.GetAt(2)->GetColumns(), &columns);
}

struct MoveColumnCase
{
    // A slot between columns, counted before the moved column is taken out; that is why a move to
    // the right ends one place lower.
    int newPosition;
    int oldPosition;
    // Where the column ends up, or -1 when either position is negative.
    int result;
    const char* captions;
};

class MoveColumnTest : public ColumnsTest, public ::testing::WithParamInterface<MoveColumnCase>
{
};

TEST_P(MoveColumnTest, MovesAndReportsThePosition)
{
    AddColumns(5);
    EXPECT_EQ(columns.MoveColumn(GetParam().newPosition, GetParam().oldPosition), GetParam().result);
    EXPECT_EQ(Captions(), GetParam().captions);
}

// Moving C1 from 1 to slot 3 puts it before C3; taking it out shifts the rest left, so it lands on
// 2. A move to the left, 3 to 1, lands on 1 as asked. Slot 9 is cut to the count, 5, and gives 4,
// like slot 5 itself. An old position of 7 does not exist: nothing moves and the new position
// comes back as it was given.
INSTANTIATE_TEST_SUITE_P(Positions, MoveColumnTest,
                         ::testing::Values(MoveColumnCase{3, 1, 2, "C0 C2 C1 C3 C4"},
                                           MoveColumnCase{1, 3, 1, "C0 C3 C1 C2 C4"},
                                           MoveColumnCase{2, 2, 2, "C0 C1 C2 C3 C4"},
                                           MoveColumnCase{0, 4, 0, "C4 C0 C1 C2 C3"},
                                           MoveColumnCase{5, 0, 4, "C1 C2 C3 C4 C0"},
                                           MoveColumnCase{9, 0, 4, "C1 C2 C3 C4 C0"},
                                           MoveColumnCase{2, 7, 2, "C0 C1 C2 C3 C4"},
                                           MoveColumnCase{-1, 2, -1, "C0 C1 C2 C3 C4"},
                                           MoveColumnCase{2, -1, -1, "C0 C1 C2 C3 C4"}));

struct InsertAtCase
{
    int index;
    int column;     // which of C0..C3; C0, C1 and C2 start in the order, in that order
    int result;
    const char* order;
};

class OrderInsertAtTest : public ColumnsTest, public ::testing::WithParamInterface<InsertAtCase>
{
};

TEST_P(OrderInsertAtTest, MovesOrInsertsTheColumn)
{
    AddColumns(4);
    CGRZReportColumnOrder* order = columns.GetSortOrder();
    // C3 is left out of the order, so cases naming it insert a new entry while those naming C0 to
    // C2 move an existing one.
    for (int index = 0; index < 3; ++index)
        order->Add(columns.GetAt(index));
    EXPECT_EQ(order->InsertAt(GetParam().index, columns.GetAt(GetParam().column)), GetParam().result);
    EXPECT_EQ(OrderCaptions(order), GetParam().order);
}

// The index is again a slot counted before the column is taken out: C1 from 1 to slot 2 stays at
// 1, and C0 to slot 3 lands on 2. A new column has nothing to take out, so C3 at slot 1 lands on
// 1, and slot 9 is cut to the count, 3. A negative index changes nothing and gives -1.
INSTANTIATE_TEST_SUITE_P(Positions, OrderInsertAtTest,
                         ::testing::Values(InsertAtCase{0, 2, 0, "C2 C0 C1"}, InsertAtCase{2, 1, 1, "C0 C1 C2"},
                                           InsertAtCase{1, 1, 1, "C0 C1 C2"}, InsertAtCase{3, 0, 2, "C1 C2 C0"},
                                           InsertAtCase{9, 3, 3, "C0 C1 C2 C3"}, InsertAtCase{1, 3, 1, "C0 C3 C1 C2"},
                                           InsertAtCase{-1, 3, -1, "C0 C1 C2"}));

TEST_F(ColumnsTest, OrdersAreIndependentListsWithoutDuplicates)
{
    AddColumns(3);
    CGRZReportColumnOrder* groups = columns.GetGroupsOrder();
    CGRZReportColumnOrder* sort = columns.GetSortOrder();
    EXPECT_EQ(groups->GetColumns(), &columns);
    EXPECT_EQ(groups->Add(columns.GetAt(1)), 0);
    // A column already in the order is not entered again; its present position comes back.
    EXPECT_EQ(groups->Add(columns.GetAt(1)), 0);
    // The second argument sets the direction on the column itself, not in the order.
    EXPECT_EQ(groups->Add(columns.GetAt(0), FALSE), 1);
    EXPECT_FALSE(columns.GetAt(0)->IsSortedIncreasing());
    EXPECT_EQ(groups->Add(nullptr), -1);
    EXPECT_EQ(OrderCaptions(groups), "C1 C0");
    EXPECT_EQ(sort->GetCount(), 0);
    EXPECT_TRUE(columns.GetAt(1)->IsGrouped());
    EXPECT_FALSE(columns.GetAt(1)->IsSorted());

    sort->Add(columns.GetAt(1));
    sort->Add(columns.GetAt(2));
    // Replaces the whole sort order, C1 and C2, by C0. It also turns C0 back to increasing,
    // although its FALSE came from the groups order: both orders share the column's one direction.
    columns.SetSortColumn(columns.GetAt(0), TRUE);
    EXPECT_EQ(OrderCaptions(sort), "C0");
    EXPECT_TRUE(columns.GetAt(0)->IsSortedIncreasing());
    EXPECT_EQ(OrderCaptions(groups), "C1 C0");

    groups->Remove(columns.GetAt(1));
    // C2 was never in the groups order, so removing it does nothing.
    groups->Remove(columns.GetAt(2));
    EXPECT_EQ(OrderCaptions(groups), "C0");
    EXPECT_EQ(groups->IndexOf(columns.GetAt(1)), -1);
    EXPECT_EQ(groups->GetAt(1), nullptr);
}

TEST_F(ColumnsTest, SortMarkShowsForSortedAndOrderingGroupColumns)
{
    AddColumns(3);
    columns.GetSortOrder()->Add(columns.GetAt(0));
    columns.GetGroupsOrder()->Add(columns.GetAt(1));
    columns.GetGroupsOrder()->Add(columns.GetAt(2));
    // Being grouped is not enough for the mark; a group column shows it while it also orders its
    // groups.
    columns.GetAt(2)->SetOrderingGroups(FALSE);
    EXPECT_TRUE(columns.GetAt(0)->ShowsSortMark());
    EXPECT_TRUE(columns.GetAt(1)->ShowsSortMark());
    EXPECT_FALSE(columns.GetAt(2)->ShowsSortMark());
}

TEST_F(ColumnsTest, TreeColumnIsOneColumnOfTheCollection)
{
    AddColumns(2);
    EXPECT_EQ(columns.GetTreeColumn(), nullptr);
    columns.GetAt(0)->SetTreeColumn(TRUE);
    EXPECT_TRUE(columns.GetAt(0)->IsTreeColumn());
    columns.GetAt(1)->SetTreeColumn(FALSE); // not the tree column: changes nothing
    EXPECT_EQ(columns.GetTreeColumn(), columns.GetAt(0));
    // Giving the role to C1 takes it from C0, as the collection keeps a single tree column.
    columns.GetAt(1)->SetTreeColumn(TRUE);
    EXPECT_FALSE(columns.GetAt(0)->IsTreeColumn());
    // Now C1 does hold the role, so clearing it leaves the collection without a tree column.
    columns.GetAt(1)->SetTreeColumn(FALSE);
    EXPECT_EQ(columns.GetTreeColumn(), nullptr);
}

TEST_F(ColumnsTest, RemoveAllReleasesColumnsAndClearsOrdersAndFocus)
{
    AddColumns(3);
    CGRZReportColumn* kept = columns.GetAt(2);
    // Keeps the column alive past RemoveAll, so that its count and its link can still be read.
    kept->InternalAddRef();
    columns.GetSortOrder()->Add(kept);
    columns.GetGroupsOrder()->Add(columns.GetAt(0));
    kept->SetTreeColumn(TRUE);

    columns.RemoveAll();
    EXPECT_EQ(columns.GetCount(), 0);
    EXPECT_EQ(columns.GetSortOrder()->GetCount(), 0);
    EXPECT_EQ(columns.GetGroupsOrder()->GetCount(), 0);
    EXPECT_EQ(columns.GetTreeColumn(), nullptr);
    EXPECT_EQ(site.focusedColumnClears, 1);
    // Just the test's own reference is left: the collection and the sort order have both let go.
    EXPECT_EQ(kept->GetRefCount(), 1u);
    // The link to the collection is cleared, so a column that outlives its removal does not point
    // at a collection it has left.
    EXPECT_EQ(kept->GetColumns(), nullptr);
    kept->InternalRelease();

    // A list of columns that is not the control's has no focused column to clear.
    CGRZReportColumns list(&site);
    // This list has the same site, but the site's own collection is `columns`, so the count stays
    // at 1.
    list.RemoveAll();
    EXPECT_EQ(site.focusedColumnClears, 1);
}

TEST_F(ColumnsTest, EnsureVisibleAsksTheControl)
{
    AddColumns(2);
    // The column has no control of its own and passes the request on through its collection to the
    // site.
    columns.GetAt(1)->EnsureVisible();
    ASSERT_EQ(site.ensuredVisible.size(), 1u);
    EXPECT_EQ(site.ensuredVisible[0], columns.GetAt(1));
}

TEST_F(ColumnsTest, FirstVisibleColumnCarriesTheGroupIndent)
{
    AddColumns(3);
    columns.GetAt(0)->SetVisible(FALSE);
    // For the site's three grouped columns the indent is 40 pixels, carried by the first visible
    // column alone.
    site.groupedColumns = 3;
    CGRZReportColumn* first = columns.GetAt(1);
    CGRZReportColumn* second = columns.GetAt(2);
    EXPECT_EQ(first->GetGroupIndent(), 40);
    EXPECT_EQ(second->GetGroupIndent(), 0);
    // C0 stands at position 0 but is hidden, so the indent passes to C1.
    EXPECT_EQ(columns.GetAt(0)->GetGroupIndent(), 0);

    // The indent widens a column that is not resizable, and raises every minimum.
    first->SetResizable(FALSE);
    // Static width 50 plus the indent 40.
    EXPECT_EQ(first->GetWidth(), 90);
    // The stored minimum 10 plus the indent 40; that this equals the static width of 50 is chance.
    EXPECT_EQ(first->GetMinWidth(), 50);
    first->SetResizable(TRUE);
    EXPECT_EQ(first->GetWidth(), 50);
    EXPECT_EQ(first->GetMinWidth(), 50);

    site.groupedColumns = 0;
    EXPECT_EQ(first->GetGroupIndent(), 0);
    site.groupedColumns = 3;
    // Without a header there is no indent, even though three columns are grouped again.
    site.header = FALSE;
    EXPECT_EQ(first->GetGroupIndent(), 0);
}

TEST_F(ColumnsTest, AutoWidthsShareTheAvailableWidthByWeight)
{
    struct Spec
    {
        int width;
        BOOL autoSize;
    };
    // Weights 100, 50 and 50 share what the fixed 40 leaves over.
    for (Spec spec : {Spec{100, TRUE}, Spec{40, FALSE}, Spec{50, TRUE}, Spec{50, TRUE}})
        columns.Add(new CGRZReportColumn(columns.GetCount(), "C", spec.width, spec.autoSize));
    auto widths = [&](int available) {
        std::string text;
        for (int index = 0; index < columns.GetCount(); ++index)
            text += (index ? " " : "") + std::to_string(columns.GetAt(index)->GetAutoWidth(available));
        return text;
    };
    // 440 less the fixed 40 leaves 400 for a total weight of 200, so the shares are 200, 100 and
    // 100.
    EXPECT_EQ(widths(440), "200 40 100 100");
    // One pixel more does not divide evenly; the shares are rounded down and the last column takes
    // the rest, so the widths still add up to 441.
    EXPECT_EQ(widths(441), "200 40 100 101");
    // Fixed columns wider than what is available: never below the minimum width.
    EXPECT_EQ(widths(30), "10 40 10 10");

    columns.GetAt(3)->SetVisible(FALSE);
    // A hidden column gets 0 and no longer counts as weight: 400 shared as 100 to 50 gives 266,
    // and the last visible column takes the remaining 134.
    EXPECT_EQ(widths(440), "266 40 134 0");
}

TEST_F(ColumnsTest, HugeStoredWidthsShareWithoutOverflow)
{
    // Three such weights add up to more than an int holds, and so does one of them times 300. The
    // sharing must do its arithmetic in a wider type to arrive at 100 each.
    columns.Add(new CGRZReportColumn(0, "A", INT_MAX));
    columns.Add(new CGRZReportColumn(1, "B", INT_MAX));
    columns.Add(new CGRZReportColumn(2, "C", INT_MAX));
    EXPECT_EQ(columns.GetAt(0)->GetAutoWidth(300), 100);
    EXPECT_EQ(columns.GetAt(1)->GetAutoWidth(300), 100);
    EXPECT_EQ(columns.GetAt(2)->GetAutoWidth(300), 100);
}

TEST_F(ColumnsTest, ContentFitWidthAddsIconAndSortMark)
{
    columns.Add(new CGRZReportColumn(0, "Plain", 50));
    columns.Add(new CGRZReportColumn(1, "Icon", 50, TRUE, 3));
    CGRZReportColumn* plain = columns.GetAt(0);
    CGRZReportColumn* icon = columns.GetAt(1);
    // Without a best fit width the fit starts from the column's 50 and adds 6 around it.
    EXPECT_EQ(plain->GetContentFitWidth(), 50 + 6);
    // The icon adds its 16 and a gap of 2, giving 74; the sort mark adds 27 more for 101 once the
    // column is sorted.
    EXPECT_EQ(icon->GetContentFitWidth(), 50 + 6 + 16 + 2);
    columns.GetSortOrder()->Add(icon);
    EXPECT_EQ(icon->GetContentFitWidth(), 50 + 6 + 16 + 2 + 27);
    // A best fit width that has been set replaces the sum altogether. Its default is 0, which
    // counts as not set.
    plain->SetBestFitWidth(300);
    EXPECT_EQ(plain->GetContentFitWidth(), 300);
}

struct AlignmentCase
{
    BOOL mirror;
    BOOL headerUsesColumnAlignment;
    int alignment;
    // -1 means no alignment of its own: the header then falls back to left, or to the column's
    // alignment when the site says so.
    int headerAlignment;
    int expectedAlignment;
    int expectedHeader;
};

class AlignmentTest : public ColumnsTest, public ::testing::WithParamInterface<AlignmentCase>
{
};

TEST_P(AlignmentTest, MirroringSwapsLeftAndRight)
{
    const AlignmentCase& test = GetParam();
    AddColumns(1);
    CGRZReportColumn* column = columns.GetAt(0);
    // Both settings belong to the site, which the column asks through its collection; on a loose
    // column they would have no effect.
    site.mirrorColumnAlignment = test.mirror;
    site.headerUsesColumnAlignment = test.headerUsesColumnAlignment;
    column->SetAlignment(test.alignment);
    column->SetHeaderAlignment(test.headerAlignment);
    // The footer gets the header's value, as it is expected to follow the same rules.
    column->SetFooterAlignment(test.headerAlignment);
    EXPECT_EQ(column->GetAlignment(), test.expectedAlignment);
    EXPECT_EQ(column->GetHeaderAlignment(), test.expectedHeader);
    EXPECT_EQ(column->GetFooterAlignment(), test.expectedHeader);
}

// Mirroring swaps left and right of the column and of a header that falls back: left becomes right
// in the third case. A header alignment set explicitly stays as given, as DT_LEFT does in the
// fourth. A header following the column is mirrored once, not twice, so DT_RIGHT gives left for
// both. Other flags are kept: DT_LEFT is 0, so mirroring DT_RIGHT with DT_VCENTER leaves
// DT_VCENTER alone.
INSTANTIATE_TEST_SUITE_P(
    Alignments, AlignmentTest,
    ::testing::Values(AlignmentCase{FALSE, FALSE, DT_RIGHT, -1, DT_RIGHT, DT_LEFT},
                      AlignmentCase{FALSE, TRUE, DT_RIGHT, -1, DT_RIGHT, DT_RIGHT},
                      AlignmentCase{TRUE, FALSE, DT_LEFT, -1, DT_RIGHT, DT_RIGHT},
                      AlignmentCase{TRUE, FALSE, DT_RIGHT, DT_LEFT, DT_LEFT, DT_LEFT},
                      AlignmentCase{TRUE, TRUE, DT_RIGHT, -1, DT_LEFT, DT_LEFT},
                      AlignmentCase{TRUE, FALSE, DT_LEFT | 0x100000, DT_CENTER, DT_RIGHT | 0x100000, DT_CENTER},
                      AlignmentCase{TRUE, FALSE, DT_RIGHT | DT_VCENTER, -1, DT_VCENTER, DT_RIGHT}));
