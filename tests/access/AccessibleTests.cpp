// The report as a screen reader reaches it in process: the objects AccessibleObjectFromWindow
// gives for a flat, a grouped and a tree report (children, names, roles, states, values and
// locations against the body layout), hit tests, selection and default actions against
// what the keyboard and the mouse do, the WinEvents that follow changes, and objects that
// outlive their control.
#include "tests/access/AccessibleQueries.h"
#include "tests/support/Input.h"
#include "tests/support/ReportFixture.h"

#include "report/control/ReportBodyLayout.h"
#include "report/model/ReportHyperlink.h"
#include "report/parts/ReportInplaceEdit.h"
#include "report/model/ReportRecordItem.h"

#include <memory>

namespace {

CRect ToScreen(HWND window, CRect rect)
{
    ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The notifications the selection and focus code sends, in order (input of its own aside).
std::vector<int> SelectionCodes(const TestOwnerWindow& owner)
{
    std::vector<int> codes;
    for (int code : owner.Codes())
        if (code == GRZN_FOCUSREQUEST || code == GRZN_SELECTIONDELTA || code == GRZN_SELECTIONCHANGED ||
            code == GRZN_ROWTOGGLED || code == GRZN_CHECKTOGGLED || code == GRZN_CELLCHANGEREQUEST ||
            code == GRZN_LINKCLICKED || code == GRZN_RESORTED)
            codes.push_back(code);
    return codes;
}

// Name, City and a hidden Code column; the rows as the population builds them.
void AddPeopleColumns(ReportWindow& window)
{
    window.AddColumn("Name");
    window.AddColumn("City");
    window.AddColumn("Code", 80, TRUE, FALSE);
}

void BuildFlat(ReportWindow& window)
{
    AddPeopleColumns(window);
    window.AddRecord({"Ann", "Paris", "A1"});
    window.AddRecord({"Bob", "Oslo", "B2"});
    window.AddRecord({"Cid", "Paris", "C3"});
    window.control.RebuildRows();
}

void BuildGrouped(ReportWindow& window)
{
    AddPeopleColumns(window);
    window.AddRecord({"Ann", "Paris", "A1"});
    window.AddRecord({"Bob", "Oslo", "B2"});
    window.AddRecord({"Cid", "Paris", "C3"});
    window.SortBy(window.Column("Name"));
    window.GroupBy(window.Column("City"));
    window.control.RebuildRows();
}

void BuildTree(ReportWindow& window)
{
    AddPeopleColumns(window);
    CGRZReportRecord* ann = window.AddRecord({"Ann", "Paris", "A1"});
    CGRZReportRecord* bob = ReportWindow::AddChild(ann, {"Bob", "Oslo", "B2"});
    ReportWindow::AddChild(bob, {"Cid", "Rome", "C3"});
    ann->SetExpanded(TRUE);
    bob->SetExpanded(TRUE);
    window.AddRecord({"Dan", "Bern", "D4"});
    window.control.RebuildRows();
}

struct RowExpectation
{
    std::string name;
    long role;
    std::string value;
    long states; // among expanded, collapsed, selectable, focusable
};

struct TreeCase
{
    const char* name;
    void (*build)(ReportWindow&);
    long role;
    std::vector<RowExpectation> rows;
};

void PrintTo(const TreeCase& treeCase, std::ostream* out)
{
    *out << treeCase.name;
}

const long kRowStates = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
const long kOpen = STATE_SYSTEM_EXPANDED | kRowStates;

class AccessibleTreeTest : public ReportTest, public ::testing::WithParamInterface<TreeCase>
{
};

TEST_P(AccessibleTreeTest, TheClientObjectListsTheHeaderThenTheRowsWithTheirCells)
{
    const TreeCase& expected = GetParam();
    expected.build(*this);
    control.UpdateLayout();
    ComPtr<IAccessible> client = ClientObject(control.GetSafeHwnd());
    ASSERT_TRUE(client);

    EXPECT_EQ(expected.role, Role(client.Get()));
    EXPECT_EQ(static_cast<long>(1 + expected.rows.size()), ChildCount(client.Get()));
    ComPtr<IAccessible> header = ChildObject(client.Get(), 1);
    ASSERT_TRUE(header);
    EXPECT_EQ("Report Header", Name(header.Get()));

    const CRect body = control.GetAreaRect(GRZ_AREA_BODY);
    for (size_t n = 0; n < expected.rows.size(); ++n)
    {
        SCOPED_TRACE("row " + std::to_string(n));
        const RowExpectation& want = expected.rows[n];
        ComPtr<IAccessible> row = ChildObject(client.Get(), static_cast<long>(2 + n));
        ASSERT_TRUE(row);
        EXPECT_EQ(want.name, Name(row.Get()));
        EXPECT_EQ(want.role, Role(row.Get()));
        EXPECT_EQ(want.value, Value(row.Get()));
        const long shown = STATE_SYSTEM_EXPANDED | STATE_SYSTEM_COLLAPSED | kRowStates;
        EXPECT_EQ(want.states, State(row.Get()) & shown);
        // The parent answers for the child as the child does.
        EXPECT_EQ(want.name, Name(client.Get(), static_cast<long>(2 + n)));

        CGRZReportRow* laidOut = control.GetRows()->GetAt(static_cast<int>(n));
        const CGRZReportBodyLayout::RowPlace* place = control.GetBodyLayout().Find(laidOut);
        ASSERT_NE(nullptr, place);
        CRect rowRect(body.left, place->top, body.right, place->top + place->height);
        EXPECT_EQ(ToScreen(control.GetSafeHwnd(), rowRect), Location(row.Get()));

        // Group rows have no cells; the others one per visible column, left to right.
        long cells = laidOut->GetRecord() ? 2 : 0;
        ASSERT_EQ(cells, ChildCount(row.Get()));
        for (long cell = 1; cell <= cells; ++cell)
        {
            CGRZReportColumn* column = columns->GetVisibleAt(static_cast<int>(cell - 1));
            EXPECT_EQ(ROLE_SYSTEM_CELL, Role(row.Get(), cell));
            EXPECT_EQ(column->GetCaption().Str(), Text(&IAccessible::get_accDescription, row.Get(), cell));
            EXPECT_EQ(laidOut->GetRecord()->GetItem(column)->GetCaption(column).Str(), Name(row.Get(), cell));
            CRect cellRect(column->GetRect().left, place->top, column->GetRect().right, place->top + place->height);
            EXPECT_EQ(ToScreen(control.GetSafeHwnd(), cellRect), Location(row.Get(), cell));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Reports, AccessibleTreeTest,
    ::testing::Values(TreeCase{"Flat",
                               BuildFlat,
                               ROLE_SYSTEM_TABLE,
                               {{"Ann, Paris", ROLE_SYSTEM_ROW, "", kRowStates},
                                {"Bob, Oslo", ROLE_SYSTEM_ROW, "", kRowStates},
                                {"Cid, Paris", ROLE_SYSTEM_ROW, "", kRowStates}}},
                      TreeCase{"Grouped",
                               BuildGrouped,
                               ROLE_SYSTEM_OUTLINE,
                               {{"City: Oslo", ROLE_SYSTEM_OUTLINEITEM, "0", kOpen},
                                {"Bob, Oslo", ROLE_SYSTEM_ROW, "", kRowStates},
                                {"City: Paris", ROLE_SYSTEM_OUTLINEITEM, "0", kOpen},
                                {"Ann, Paris", ROLE_SYSTEM_ROW, "", kRowStates},
                                {"Cid, Paris", ROLE_SYSTEM_ROW, "", kRowStates}}},
                      TreeCase{"Tree",
                               BuildTree,
                               ROLE_SYSTEM_OUTLINE,
                               {{"Ann, Paris", ROLE_SYSTEM_OUTLINEITEM, "0", kOpen},
                                {"Bob, Oslo", ROLE_SYSTEM_OUTLINEITEM, "1", kOpen},
                                {"Cid, Rome", ROLE_SYSTEM_ROW, "", kRowStates},
                                {"Dan, Bern", ROLE_SYSTEM_ROW, "", kRowStates}}}),
    [](const ::testing::TestParamInfo<TreeCase>& info) { return std::string(info.param.name); });

class AccessibleTest : public ReportTest
{
protected:
    ComPtr<IAccessible> Client() { return ClientObject(control.GetSafeHwnd()); }
    ComPtr<IAccessible> RowObject(int index) { return ChildObject(Client().Get(), 2 + index); }
};

TEST_F(AccessibleTest, TheObjectsAnswerToTheInterfacesRegisteredIds)
{
    BuildFlat(*this);
    // The ids as the registry and other processes know them.
    const IID accessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
    const IID dispatch = {0x00020400, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
    for (ComPtr<IAccessible> object : {Client(), RowObject(0), ChildObject(Client().Get(), 1)})
    {
        ASSERT_TRUE(object);
        for (const IID* iid : {&accessible, &dispatch})
        {
            ComPtr<IUnknown> answer;
            EXPECT_EQ(S_OK, object->QueryInterface(*iid, reinterpret_cast<void**>(answer.GetAddressOf())));
        }
    }
}

TEST_F(AccessibleTest, TheHeaderNamesEveryColumnAndMarksTheHiddenOnes)
{
    BuildFlat(*this);
    control.UpdateLayout();
    ComPtr<IAccessible> header = ChildObject(Client().Get(), 1);
    ASSERT_TRUE(header);

    EXPECT_EQ(ROLE_SYSTEM_COLUMNHEADER, Role(header.Get()));
    ASSERT_EQ(3, ChildCount(header.Get()));
    const char* captions[] = {"Name", "City", "Code"};
    for (long child = 1; child <= 3; ++child)
    {
        EXPECT_EQ(captions[child - 1], Name(header.Get(), child));
        EXPECT_EQ(ROLE_SYSTEM_COLUMNHEADER, Role(header.Get(), child));
        EXPECT_EQ(child == 3 ? STATE_SYSTEM_INVISIBLE : 0, State(header.Get(), child) & STATE_SYSTEM_INVISIBLE);
    }
    EXPECT_EQ(ToScreen(control.GetSafeHwnd(), control.GetAreaRect(GRZ_AREA_HEADERROW)), Location(header.Get()));
    EXPECT_EQ(ToScreen(control.GetSafeHwnd(), this->header->GetColumnRect(1)), Location(header.Get(), 2));
    long left = 0, top = 0, width = 0, height = 0;
    EXPECT_EQ(S_FALSE, header->accLocation(&left, &top, &width, &height, Child(3)));
    EXPECT_EQ(E_INVALIDARG, header->accLocation(&left, &top, &width, &height, Child(4)));
}

TEST_F(AccessibleTest, MultipleSelectionMakesTheControlMultiSelectable)
{
    BuildFlat(*this);
    const long both = STATE_SYSTEM_MULTISELECTABLE | STATE_SYSTEM_EXTSELECTABLE;
    EXPECT_EQ(both, State(Client().Get()) & both);
    control.SetMultipleSelection(FALSE);
    EXPECT_EQ(0, State(Client().Get()) & both);
}

TEST_F(AccessibleTest, HitTestsFindTheRowTheHeaderAndItsColumns)
{
    BuildFlat(*this);
    control.UpdateLayout();
    ComPtr<IAccessible> client = Client();
    HWND window = control.GetSafeHwnd();

    CRect second = control.GetRows()->GetAt(1)->GetRect();
    CPoint inRow = ToScreen(window, CRect(second.CenterPoint(), second.CenterPoint())).TopLeft();
    VARIANT hit;
    ASSERT_EQ(S_OK, client->accHitTest(inRow.x, inRow.y, &hit));
    ComPtr<IAccessible> row = FromVariant(hit);
    VariantClear(&hit);
    ASSERT_TRUE(row);
    EXPECT_EQ("Bob, Oslo", Name(row.Get()));
    // Within the row, the cell under the point.
    CRect city = this->header->GetColumnRect(1);
    CPoint inCity = ToScreen(window, CRect(city.CenterPoint().x, second.top + 1, 0, 0)).TopLeft();
    ASSERT_EQ(S_OK, row->accHitTest(inCity.x, inCity.y, &hit));
    EXPECT_EQ(VT_I4, hit.vt);
    EXPECT_EQ(2, hit.lVal);

    CPoint inHeader = ToScreen(window, CRect(city.CenterPoint(), city.CenterPoint())).TopLeft();
    ASSERT_EQ(S_OK, client->accHitTest(inHeader.x, inHeader.y, &hit));
    ComPtr<IAccessible> header = FromVariant(hit);
    VariantClear(&hit);
    ASSERT_TRUE(header);
    EXPECT_EQ("Report Header", Name(header.Get()));
    ASSERT_EQ(S_OK, header->accHitTest(inHeader.x, inHeader.y, &hit));
    EXPECT_EQ(VT_I4, hit.vt);
    EXPECT_EQ(2, hit.lVal);

    // The header itself right of the last column, nothing below it.
    CRect headerRow = control.GetAreaRect(GRZ_AREA_HEADERROW);
    CGRZReportColumn* last = columns->GetVisibleAt(1);
    if (last->GetRect().right + 2 < headerRow.right)
    {
        CPoint beside = ToScreen(window, CRect(last->GetRect().right + 1, headerRow.top + 1, 0, 0)).TopLeft();
        ASSERT_EQ(S_OK, header->accHitTest(beside.x, beside.y, &hit));
        EXPECT_EQ(VT_I4, hit.vt);
        EXPECT_EQ(CHILDID_SELF, hit.lVal);
    }
    EXPECT_EQ(S_FALSE, header->accHitTest(inRow.x, inRow.y, &hit));
    EXPECT_EQ(VT_EMPTY, hit.vt);
    CRect client_;
    ::GetWindowRect(window, &client_);
    EXPECT_EQ(S_FALSE, client->accHitTest(client_.right + 5, client_.bottom + 5, &hit));
    EXPECT_EQ(VT_EMPTY, hit.vt);
}

// accSelect on one report, the keys or clicks on another built the same: the same rows
// end selected and focused, after the same notifications.
struct SelectCase
{
    const char* name;
    long flags;
    int target;                                    // the row accSelect names
    void (*prepare)(ReportWindow&);                // run on both before
    void (*byHand)(ReportWindow&);                 // what a person does instead
};

void PrintTo(const SelectCase& selectCase, std::ostream* out)
{
    *out << selectCase.name;
}

void FocusFirst(ReportWindow& window)
{
    window.control.SetFocus();
    SendKey(window.control.GetSafeHwnd(), VK_HOME);
}

void ClickRow(ReportWindow& window, int index, UINT keys = 0)
{
    CRect rect = window.Row(index)->GetRect();
    SendClick(window.control.GetSafeHwnd(), rect.left + 30, rect.CenterPoint().y, keys);
}

class AccessibleSelectTest : public ::testing::TestWithParam<SelectCase>
{
};

TEST_P(AccessibleSelectTest, DoesWhatTheKeyboardAndMouseDo)
{
    const SelectCase& selectCase = GetParam();
    auto byObject = std::make_unique<ReportWindow>();
    BuildFlat(*byObject);
    byObject->control.UpdateLayout();
    selectCase.prepare(*byObject);
    byObject->owner.ClearNotifications();
    {
        ComPtr<IAccessible> row = ChildObject(ClientObject(byObject->control.GetSafeHwnd()).Get(), 2 + selectCase.target);
        ASSERT_TRUE(row);
        EXPECT_EQ(S_OK, row->accSelect(selectCase.flags, Child(CHILDID_SELF)));
    }
    std::vector<SELECTED_BLOCK> selected = byObject->SelectedBlocks();
    int focused = byObject->control.GetFocusedRowIndex(CGRZReportRow::kindBody);
    std::vector<int> codes = SelectionCodes(byObject->owner);
    byObject.reset();

    ReportWindow byHand;
    BuildFlat(byHand);
    byHand.control.UpdateLayout();
    selectCase.prepare(byHand);
    byHand.owner.ClearNotifications();
    selectCase.byHand(byHand);

    EXPECT_EQ(byHand.SelectedBlocks(), selected);
    EXPECT_EQ(byHand.control.GetFocusedRowIndex(CGRZReportRow::kindBody), focused);
    EXPECT_EQ(SelectionCodes(byHand.owner), codes);
    EXPECT_FALSE(codes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Flags, AccessibleSelectTest,
    ::testing::Values(
        SelectCase{"TakeSelectionIsAClick", SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION, 2, FocusFirst,
                   [](ReportWindow& window) { ClickRow(window, 2); }},
        SelectCase{"ExtendSelectionIsAShiftClick", SELFLAG_TAKEFOCUS | SELFLAG_EXTENDSELECTION, 2, FocusFirst,
                   [](ReportWindow& window) {
                       HeldKeys shift({VK_SHIFT});
                       ClickRow(window, 2, MK_SHIFT);
                   }},
        SelectCase{"TakeFocusMovesTheFocusAsCtrlArrows", SELFLAG_TAKEFOCUS, 1, FocusFirst,
                   [](ReportWindow& window) {
                       HeldKeys ctrl({VK_CONTROL});
                       SendKey(window.control.GetSafeHwnd(), VK_DOWN);
                   }},
        SelectCase{"AddSelectionIsCtrlSpace", SELFLAG_TAKEFOCUS | SELFLAG_ADDSELECTION, 1, FocusFirst,
                   [](ReportWindow& window) {
                       HeldKeys ctrl({VK_CONTROL});
                       SendKey(window.control.GetSafeHwnd(), VK_DOWN);
                       SendKey(window.control.GetSafeHwnd(), VK_SPACE);
                   }},
        SelectCase{"RemoveSelectionIsCtrlSpaceOnASelectedRow", SELFLAG_TAKEFOCUS | SELFLAG_REMOVESELECTION, 0,
                   [](ReportWindow& window) {
                       FocusFirst(window);
                       HeldKeys shift({VK_SHIFT});
                       SendKey(window.control.GetSafeHwnd(), VK_DOWN);
                       SendKey(window.control.GetSafeHwnd(), VK_UP);
                       SendKey(window.control.GetSafeHwnd(), VK_DOWN);
                   },
                   [](ReportWindow& window) {
                       HeldKeys ctrl({VK_CONTROL});
                       SendKey(window.control.GetSafeHwnd(), VK_UP);
                       SendKey(window.control.GetSafeHwnd(), VK_SPACE);
                   }}),
    [](const ::testing::TestParamInfo<SelectCase>& info) { return std::string(info.param.name); });

TEST_F(AccessibleTest, SelectRefusesFlagsThatContradictEachOther)
{
    BuildFlat(*this);
    std::vector<SELECTED_BLOCK> before = SelectedBlocks();
    ComPtr<IAccessible> row = RowObject(1);
    const long contradictions[] = {0, SELFLAG_ADDSELECTION | SELFLAG_REMOVESELECTION,
                                   SELFLAG_TAKESELECTION | SELFLAG_ADDSELECTION,
                                   SELFLAG_EXTENDSELECTION | SELFLAG_REMOVESELECTION, 0x40};
    for (long flags : contradictions)
        EXPECT_EQ(E_INVALIDARG, row->accSelect(flags, Child(CHILDID_SELF))) << flags;
    EXPECT_EQ(before, SelectedBlocks());
}

TEST_F(AccessibleTest, StatesFollowTheFocusAndTheSelection)
{
    BuildFlat(*this);
    control.SetFocus();
    ComPtr<IAccessible> row = RowObject(1);
    EXPECT_EQ(S_OK, row->accSelect(SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION, Child(CHILDID_SELF)));

    const long marks = STATE_SYSTEM_FOCUSED | STATE_SYSTEM_SELECTED;
    EXPECT_EQ(marks, State(row.Get()) & marks);
    EXPECT_EQ(0, State(RowObject(0).Get()) & marks);
    VARIANT focus;
    ASSERT_EQ(S_OK, Client()->get_accFocus(&focus));
    ComPtr<IAccessible> focused = FromVariant(focus);
    VariantClear(&focus);
    ASSERT_TRUE(focused);
    EXPECT_EQ("Bob, Oslo", Name(focused.Get()));
    VARIANT selection;
    ASSERT_EQ(S_OK, Client()->get_accSelection(&selection));
    ComPtr<IAccessible> selected = FromVariant(selection);
    VariantClear(&selection);
    ASSERT_TRUE(selected);
    EXPECT_EQ("Bob, Oslo", Name(selected.Get()));

    // Two rows come back as an enumeration.
    EXPECT_EQ(S_OK, RowObject(2)->accSelect(SELFLAG_ADDSELECTION, Child(CHILDID_SELF)));
    ASSERT_EQ(S_OK, Client()->get_accSelection(&selection));
    ASSERT_EQ(VT_UNKNOWN, selection.vt);
    ComPtr<IEnumVARIANT> all;
    ASSERT_EQ(S_OK, selection.punkVal->QueryInterface(__uuidof(IEnumVARIANT), reinterpret_cast<void**>(all.GetAddressOf())));
    VariantClear(&selection);
    VARIANT items[3];
    ULONG fetched = 0;
    EXPECT_EQ(S_FALSE, all->Next(3, items, &fetched));
    ASSERT_EQ(2u, fetched);
    std::vector<std::string> names;
    for (ULONG n = 0; n < fetched; ++n)
    {
        names.push_back(Name(FromVariant(items[n]).Get()));
        VariantClear(&items[n]);
    }
    EXPECT_EQ(std::vector<std::string>({"Bob, Oslo", "Cid, Paris"}), names);
}

TEST_F(AccessibleTest, TheDefaultActionOfAGroupRowIsWhatEnterDoes)
{
    BuildGrouped(*this);
    control.UpdateLayout();
    ComPtr<IAccessible> group = RowObject(0);
    EXPECT_EQ("Collapse", DefaultAction(group.Get()));
    EXPECT_EQ("", DefaultAction(RowObject(1).Get()));
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND, RowObject(1)->accDoDefaultAction(Child(CHILDID_SELF)));
    owner.ClearNotifications();

    EXPECT_EQ(S_OK, group->accDoDefaultAction(Child(CHILDID_SELF)));
    EXPECT_EQ(STATE_SYSTEM_COLLAPSED, State(group.Get()) & (STATE_SYSTEM_COLLAPSED | STATE_SYSTEM_EXPANDED));
    EXPECT_EQ("Expand", DefaultAction(group.Get()));
    std::vector<std::string> rows = VisibleRows();
    std::vector<int> codes = SelectionCodes(owner);

    ReportWindow byHand;
    BuildGrouped(byHand);
    byHand.control.UpdateLayout();
    byHand.control.SetFocus();
    byHand.control.SetFocusedRowIndex(CGRZReportRow::kindBody, 0);
    byHand.owner.ClearNotifications();
    SendKey(byHand.control.GetSafeHwnd(), VK_RETURN);
    EXPECT_EQ(byHand.VisibleRows(), rows);
    EXPECT_EQ(SelectionCodes(byHand.owner), codes);
    EXPECT_EQ(std::vector<int>({GRZN_ROWTOGGLED}), codes);
}

TEST_F(AccessibleTest, ACheckBoxCellIsCheckedAndTogglesAsSpaceDoes)
{
    BuildFlat(*this);
    control.SetFocusSubItems(TRUE);
    control.UpdateLayout();
    CGRZReportRecordItem* item = Row(0)->GetRecord()->GetItem(1);
    item->SetHasCheckbox(TRUE);
    owner.ExpectRecord(GRZN_CHECKTOGGLED, sizeof(GRZ_NOTIFY_ITEM));
    ComPtr<IAccessible> row = RowObject(0);
    EXPECT_EQ("Check", DefaultAction(row.Get(), 2));
    owner.ClearNotifications();

    EXPECT_EQ(S_OK, row->accDoDefaultAction(Child(2)));
    EXPECT_TRUE(item->IsChecked());
    EXPECT_EQ(STATE_SYSTEM_CHECKED, State(row.Get(), 2) & STATE_SYSTEM_CHECKED);
    EXPECT_EQ(0, State(row.Get(), 1) & STATE_SYSTEM_CHECKED);
    EXPECT_EQ("Uncheck", DefaultAction(row.Get(), 2));
    std::vector<int> codes = SelectionCodes(owner);
    EXPECT_EQ(item, owner.LastOf(GRZN_CHECKTOGGLED)->As<GRZ_NOTIFY_ITEM>().item);

    // Space on the focused cell of another report built the same.
    ReportWindow byHand;
    BuildFlat(byHand);
    byHand.control.SetFocusSubItems(TRUE);
    byHand.control.UpdateLayout();
    CGRZReportRecordItem* handItem = byHand.Row(0)->GetRecord()->GetItem(1);
    handItem->SetHasCheckbox(TRUE);
    byHand.control.SetFocus();
    byHand.control.SetFocusedRowIndex(CGRZReportRow::kindBody, 0);
    byHand.control.FocusColumn(byHand.Column("City"));
    byHand.owner.ClearNotifications();
    SendChar(byHand.control.GetSafeHwnd(), ' ');
    EXPECT_TRUE(handItem->IsChecked());
    EXPECT_EQ(SelectionCodes(byHand.owner), codes);
}

TEST_F(AccessibleTest, AHyperlinkCellIsLinkedAndFollowsItsFirstLink)
{
    BuildFlat(*this);
    control.UpdateLayout();
    CGRZReportRecordItem* item = Row(2)->GetRecord()->GetItem(0);
    item->AddHyperlink(new CGRZReportHyperlink(0, 3));
    owner.ExpectRecord(GRZN_LINKCLICKED, sizeof(GRZ_NOTIFY_ITEM));
    ComPtr<IAccessible> row = RowObject(2);
    EXPECT_EQ(STATE_SYSTEM_LINKED, State(row.Get(), 1) & STATE_SYSTEM_LINKED);
    EXPECT_EQ("Jump", DefaultAction(row.Get(), 1));
    owner.ClearNotifications();

    EXPECT_EQ(S_OK, row->accDoDefaultAction(Child(1)));
    ASSERT_EQ(std::vector<int>({GRZN_LINKCLICKED}), SelectionCodes(owner));
    const auto& link = owner.LastOf(GRZN_LINKCLICKED)->As<GRZ_NOTIFY_ITEM>();
    EXPECT_EQ(item, link.item);
    EXPECT_EQ(0, link.hyperlink);
    EXPECT_EQ(Row(2), link.row);
}

TEST_F(AccessibleTest, AColumnsDefaultActionSortsAsAClickOnItsHeader)
{
    BuildFlat(*this);
    control.UpdateLayout();
    ComPtr<IAccessible> header = ChildObject(Client().Get(), 1);
    EXPECT_EQ("Sort", DefaultAction(header.Get(), 2));
    EXPECT_EQ("", DefaultAction(header.Get(), 3)); // hidden
    owner.ClearNotifications();

    EXPECT_EQ(S_OK, header->accDoDefaultAction(Child(2)));
    std::vector<std::string> rows = VisibleRows();
    std::vector<int> codes = owner.Codes();
    EXPECT_EQ(std::vector<std::string>({"Bob", "Ann", "Cid"}), rows);

    ReportWindow byHand;
    BuildFlat(byHand);
    byHand.control.UpdateLayout();
    byHand.owner.ClearNotifications();
    CPoint city = byHand.header->GetColumnRect(1).CenterPoint();
    SendClick(byHand.control.GetSafeHwnd(), city.x, city.y);
    EXPECT_EQ(byHand.VisibleRows(), rows);
    std::vector<int> handCodes = byHand.owner.Codes();
    handCodes.erase(std::remove(handCodes.begin(), handCodes.end(), static_cast<int>(NM_CLICK)), handCodes.end());
    codes.erase(std::remove(codes.begin(), codes.end(), static_cast<int>(NM_CLICK)), codes.end());
    EXPECT_EQ(handCodes, codes);
}

TEST_F(AccessibleTest, ARowThatLeftTheControlAnswersThatItIsGone)
{
    BuildFlat(*this);
    ComPtr<IAccessible> row = RowObject(1);
    EXPECT_EQ("Bob, Oslo", Name(row.Get()));
    control.RebuildRows(); // new rows
    BSTR name = nullptr;
    EXPECT_EQ(CO_E_OBJNOTCONNECTED, row->get_accName(Child(CHILDID_SELF), &name));
    EXPECT_EQ(nullptr, name);
    EXPECT_EQ("Bob, Oslo", Name(RowObject(1).Get()));
}

TEST(AccessibleLifetimeTest, ObjectsOutlivingTheirControlAnswerThatItIsGone)
{
    long rowsBefore = CGRZReportRowAllocator::GetLiveCount();
    ComPtr<IAccessible> client, header, row;
    {
        ReportWindow window;
        BuildFlat(window);
        window.control.UpdateLayout();
        client = ClientObject(window.control.GetSafeHwnd());
        header = ChildObject(client.Get(), 1);
        row = ChildObject(client.Get(), 3);
        ASSERT_TRUE(header && row);
    }
    // The rows went with the control although clients still hold objects.
    EXPECT_EQ(rowsBefore, CGRZReportRowAllocator::GetLiveCount());
    for (IAccessible* object : {client.Get(), header.Get(), row.Get()})
    {
        long count = 7;
        EXPECT_EQ(CO_E_OBJNOTCONNECTED, object->get_accChildCount(&count));
        EXPECT_EQ(0, count);
        BSTR name = nullptr;
        EXPECT_EQ(CO_E_OBJNOTCONNECTED, object->get_accName(Child(CHILDID_SELF), &name));
        VARIANT hit;
        EXPECT_EQ(CO_E_OBJNOTCONNECTED, object->accHitTest(10, 10, &hit));
        EXPECT_EQ(CO_E_OBJNOTCONNECTED, object->accDoDefaultAction(Child(CHILDID_SELF)));
        EXPECT_EQ(CO_E_OBJNOTCONNECTED, object->accSelect(SELFLAG_TAKEFOCUS, Child(CHILDID_SELF)));
        IDispatch* parent = nullptr;
        EXPECT_EQ(CO_E_OBJNOTCONNECTED, object->get_accParent(&parent));
    }
    // Releasing them afterwards touches nothing that is gone.
    row.Reset();
    client.Reset();
    header.Reset();
}

// WinEvents the control raises, as a hook in this process records them.
struct RecordedEvent
{
    DWORD event;
    LONG object;
    LONG child;
    bool operator==(const RecordedEvent& other) const
    {
        return event == other.event && object == other.object && child == other.child;
    }
};

void PrintTo(const RecordedEvent& event, std::ostream* out)
{
    *out << "{0x" << std::hex << event.event << std::dec << ", " << event.object << ", " << event.child << "}";
}

class EventRecorder
{
public:
    explicit EventRecorder(HWND window) : m_window(window)
    {
        s_recorder = this;
        m_hook = ::SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_NAMECHANGE, nullptr, OnEvent,
                                   ::GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    }
    ~EventRecorder()
    {
        ::UnhookWinEvent(m_hook);
        s_recorder = nullptr;
    }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    BOOL IsHooked() const { return m_hook != nullptr; }
    // The events so far, after the queue delivered them.
    std::vector<RecordedEvent> Take()
    {
        PumpMessages();
        std::vector<RecordedEvent> events;
        events.swap(m_events);
        return events;
    }

private:
    static void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD)
    {
        if (s_recorder && window == s_recorder->m_window && event != EVENT_OBJECT_LOCATIONCHANGE &&
            event != EVENT_OBJECT_VALUECHANGE && event != EVENT_OBJECT_CREATE && event != EVENT_OBJECT_DESTROY &&
            event != EVENT_OBJECT_SHOW && event != EVENT_OBJECT_HIDE)
            s_recorder->m_events.push_back({event, object, child});
    }

    static inline EventRecorder* s_recorder = nullptr;
    HWND m_window;
    HWINEVENTHOOK m_hook = nullptr;
    std::vector<RecordedEvent> m_events;
};

TEST_F(AccessibleTest, KeysRaiseFocusAndSelectionEventsForTheRowsTheyReach)
{
    BuildTree(*this);
    control.UpdateLayout();
    HWND window = control.GetSafeHwnd();
    EventRecorder recorder(window);
    ASSERT_TRUE(recorder.IsHooked());
    control.SetFocus();
    SendKey(window, VK_HOME);
    recorder.Take();

    SendKey(window, VK_DOWN);
    EXPECT_EQ(std::vector<RecordedEvent>({{EVENT_OBJECT_FOCUS, OBJID_CLIENT, 3}, {EVENT_OBJECT_SELECTION, OBJID_CLIENT, 3}}),
              recorder.Take());
    {
        HeldKeys ctrl({VK_CONTROL});
        SendKey(window, VK_DOWN);
        SendKey(window, VK_SPACE);
    }
    EXPECT_EQ(std::vector<RecordedEvent>({{EVENT_OBJECT_FOCUS, OBJID_CLIENT, 4},
                                          {EVENT_OBJECT_SELECTIONADD, OBJID_CLIENT, 4}}),
              recorder.Take());
    {
        HeldKeys ctrl({VK_CONTROL});
        SendKey(window, VK_SPACE);
    }
    EXPECT_EQ(std::vector<RecordedEvent>({{EVENT_OBJECT_SELECTIONREMOVE, OBJID_CLIENT, 4}}), recorder.Take());

    // Left closes Bob: its state changes and the rows after it move.
    SendKey(window, VK_UP);
    recorder.Take();
    SendKey(window, VK_LEFT);
    EXPECT_EQ(std::vector<RecordedEvent>({{EVENT_OBJECT_STATECHANGE, OBJID_CLIENT, 3},
                                          {EVENT_OBJECT_REORDER, OBJID_CLIENT, CHILDID_SELF}}),
              recorder.Take());
    control.RebuildRows();
    std::vector<RecordedEvent> rebuilt = recorder.Take();
    EXPECT_NE(rebuilt.end(), std::find(rebuilt.begin(), rebuilt.end(),
                                       RecordedEvent{EVENT_OBJECT_REORDER, OBJID_CLIENT, CHILDID_SELF}));
}

TEST_F(AccessibleTest, RecordsAddedRemovedOrMovedInPlaceReorderTheChildren)
{
    BuildFlat(*this);
    control.UpdateLayout();
    EventRecorder recorder(control.GetSafeHwnd());
    const RecordedEvent reorder{EVENT_OBJECT_REORDER, OBJID_CLIENT, CHILDID_SELF};
    struct Change
    {
        const char* name;
        std::function<void()> run;
        long children; // of the client object after it
    };
    CGRZReportRecord* bob = control.GetRecords()->GetAt(1);
    Change changes[] = {
        {"add", [&] { control.AddRecordInPlace(MakeRecord({"Eve", "Kiev", "E5"})); }, 5},
        {"move", [&] {
             bob->GetItem(0)->SetCaption("Zed");
             control.RepositionRecord(bob);
         }, 5},
        {"remove", [&] { control.RemoveRecordInPlace(bob); }, 4},
    };
    for (const Change& change : changes)
    {
        recorder.Take();
        change.run();
        std::vector<RecordedEvent> events = recorder.Take();
        EXPECT_NE(events.end(), std::find(events.begin(), events.end(), reorder)) << change.name;
        EXPECT_EQ(change.children, ChildCount(ClientObject(control.GetSafeHwnd()).Get())) << change.name;
    }
}

TEST_F(AccessibleTest, ACellTakingTheFocusOrChangingIsNamedThroughItsRow)
{
    BuildFlat(*this);
    control.SetFocusSubItems(TRUE);
    control.UpdateLayout();
    Row(1)->GetRecord()->GetItem(1)->SetHasCheckbox(TRUE);
    HWND window = control.GetSafeHwnd();
    control.SetFocus();
    control.SetFocusedRowIndex(CGRZReportRow::kindBody, 1);
    control.FocusColumn(Column("Name"));
    EventRecorder recorder(window);

    SendKey(window, VK_RIGHT);
    SendChar(window, ' ');
    // The row's child id is the object, the cell its child.
    EXPECT_EQ(std::vector<RecordedEvent>({{EVENT_OBJECT_FOCUS, 3, 2},
                                          {EVENT_OBJECT_SELECTION, OBJID_CLIENT, 3},
                                          {EVENT_OBJECT_STATECHANGE, 3, 2}}),
              recorder.Take());
    // WM_GETOBJECT with the row's id answers the row, whose child 2 is the focused cell.
    IAccessible* cellRow = nullptr;
    VARIANT cell;
    ASSERT_EQ(S_OK, AccessibleObjectFromEvent(window, 3, 2, &cellRow, &cell));
    ComPtr<IAccessible> held;
    held.Attach(cellRow);
    EXPECT_EQ("Bob, Oslo", Name(held.Get()));
    ASSERT_EQ(VT_I4, cell.vt);
    EXPECT_EQ(STATE_SYSTEM_FOCUSED | STATE_SYSTEM_CHECKED,
              State(held.Get(), cell.lVal) & (STATE_SYSTEM_FOCUSED | STATE_SYSTEM_CHECKED));
}

TEST_F(AccessibleTest, TheEditBoxIsNamedByItsColumnAndACommitRenamesTheCell)
{
    BuildFlat(*this);
    control.SetAllowEdit(TRUE);
    control.SetFocusSubItems(TRUE);
    control.UpdateLayout();
    HWND window = control.GetSafeHwnd();
    control.SetFocus();
    control.SetFocusedRowIndex(CGRZReportRow::kindBody, 1);
    control.FocusColumn(Column("City"));
    EventRecorder recorder(window);

    SendKey(window, VK_F2);
    HWND edit = control.GetInplaceEdit()->GetSafeHwnd();
    ASSERT_TRUE(edit && ::IsWindowVisible(edit));
    ComPtr<IAccessible> box = ClientObject(edit);
    ASSERT_TRUE(box);
    EXPECT_EQ("City", Name(box.Get()));
    EXPECT_EQ(ROLE_SYSTEM_TEXT, Role(box.Get()));
    EXPECT_EQ("Oslo", Value(box.Get()));

    ::SendMessageA(edit, EM_SETSEL, 0, -1);
    SendText(edit, "Lima");
    SendKey(edit, VK_RETURN);
    SendChar(edit, '\r');
    std::vector<RecordedEvent> events = recorder.Take();
    for (RecordedEvent renamed : {RecordedEvent{EVENT_OBJECT_NAMECHANGE, 3, 2},
                                  RecordedEvent{EVENT_OBJECT_NAMECHANGE, OBJID_CLIENT, 3}})
        EXPECT_NE(events.end(), std::find(events.begin(), events.end(), renamed)) << ::testing::PrintToString(renamed);
    EXPECT_EQ("Bob, Lima", Name(RowObject(1).Get()));
}

} // namespace
