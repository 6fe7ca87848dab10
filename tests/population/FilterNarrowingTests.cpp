// A filter text that only narrows the last one searches only the records the last filter
// kept: the rows, their order, the focus and the notifications are those of a search of
// every record, also when the records, their values or the searched columns changed
// between the two texts.
#include "tests/support/ReportFixture.h"

#include <algorithm>
#include <functional>

namespace
{
// The control of the library's own class, as a program uses it, in its own owner window.
class FilterNarrowingTest : public ::testing::Test
{
protected:
    FilterNarrowingTest()
    {
        control.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &owner, 1);
        name = AddColumn(0, "Name");
        city = AddColumn(1, "City");
        control.GetColumns()->GetSortOrder()->Add(name);
        for (const auto& texts : std::vector<std::pair<const char*, const char*>>{
                 {"Alpha", "Beta town"}, {"alpha beta", "x"}, {"Alpine", "Gamma"}, {"Gamma", "BETA"},
                 {"Alphabet", "z"},      {"Delta", "alps"},  {"Phi", "Bet"},      {"Zeta", "Alp Bet"},
                 {"Kappa", "phalanx"},   {"Omega", "-"}})
            control.AppendRecord(MakeRecord({texts.first, texts.second}));
    }

    CGRZReportColumn* AddColumn(int item, const char* caption)
    {
        return control.GetColumns()->Add(new CGRZReportColumn(item, caption, 100));
    }

    // Sets the text and rebuilds, as the filter edit does at every key.
    void Filter(const char* text)
    {
        control.SetFilterText(text);
        control.RebuildRows();
    }

    // What the rebuild showed: the rows, the focused one and the notifications it sent.
    struct Outcome
    {
        std::vector<std::string> rows;
        std::string focused;
        std::vector<int> notifications;

        bool operator==(const Outcome& other) const
        {
            return rows == other.rows && focused == other.focused && notifications == other.notifications;
        }
    };

    Outcome FilterAndRead(const char* text)
    {
        owner.ClearNotifications();
        Filter(text);
        Outcome outcome;
        for (int index = 0; index < control.GetRows()->GetCount(); ++index)
            outcome.rows.push_back(RowText(control.GetRows()->GetAt(index)));
        outcome.focused = RowText(control.GetFocusedRow());
        outcome.notifications = owner.Codes();
        return outcome;
    }

    // The text after `old`, against the same text after `old` with a search of every
    // record, which a change of the records between the two texts forces.
    void ExpectSameAsFullSearch(const char* old, const char* text)
    {
        Filter("");
        Filter(old);
        Outcome narrowed = FilterAndRead(text);
        Filter("");
        Filter(old);
        control.GetRecords()->Remove(control.AppendRecord(MakeRecord({"Passing", "-"})));
        Outcome full = FilterAndRead(text);
        EXPECT_TRUE(narrowed == full) << "narrowed: " << ::testing::PrintToString(narrowed.rows)
                                      << "\nfull: " << ::testing::PrintToString(full.rows);
    }

    static bool Shows(const Outcome& outcome, const std::string& row)
    {
        return std::find(outcome.rows.begin(), outcome.rows.end(), row) != outcome.rows.end();
    }

    // Destroyed after the control: the owner outlives its child.
    TestOwnerWindow owner{400, 300};
    CGRZReportControl control;
    CGRZReportColumn* name = nullptr;
    CGRZReportColumn* city = nullptr;
};

struct NarrowingCase
{
    const char* name;
    const char* old;
    const char* text;
};

class FilterTextPairTest : public FilterNarrowingTest, public ::testing::WithParamInterface<NarrowingCase>
{
};
} // namespace

TEST_P(FilterTextPairTest, ShowsWhatAFullSearchShows)
{
    ExpectSameAsFullSearch(GetParam().old, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FilterTextPairTest,
    ::testing::Values(NarrowingCase{"LetterAdded", "al", "alp"}, NarrowingCase{"WordBecomesLonger", "be", "beta"},
                      NarrowingCase{"WordAdded", "alpha", "alpha ga"},
                      NarrowingCase{"OldWordInsideANewWord", "ph", "alpha"},
                      NarrowingCase{"EveryWordNarrowed", "al be", "alp bet"},
                      NarrowingCase{"WordsReordered", "al be", "beta alpha"},
                      NarrowingCase{"OneNewWordHoldsTwoOld", "al ph", "alpha"},
                      NarrowingCase{"UpperToLowerCase", "AL", "al"}, NarrowingCase{"LowerToUpperCase", "al", "ALP"},
                      NarrowingCase{"BlanksChanged", " al ", "al\t ph"}, NarrowingCase{"SameText", "al", "al"},
                      NarrowingCase{"Widened", "alp", "al"}, NarrowingCase{"WordRemoved", "al be", "al"},
                      NarrowingCase{"WordReplaced", "al", "be"}, NarrowingCase{"Cleared", "al", ""},
                      NarrowingCase{"NothingLeftThenLonger", "q", "qq"}),
    [](const auto& info) { return std::string(info.param.name); });

// Between the two texts something changes that only a search of every record sees: a
// record whose first word is "Omega" matches the second text.
struct ChangeCase
{
    const char* name;
    std::function<void(CGRZReportControl&)> change;
};

class FilterChangeTest : public FilterNarrowingTest, public ::testing::WithParamInterface<ChangeCase>
{
};

TEST_P(FilterChangeTest, ANarrowerTextAfterTheChangeSearchesAll)
{
    city->SetVisible(FALSE);
    Filter("al");
    auto showsOmega = [](const Outcome& outcome) {
        return std::any_of(outcome.rows.begin(), outcome.rows.end(),
                           [](const std::string& row) { return row.rfind("Omega", 0) == 0; });
    };
    ASSERT_FALSE(showsOmega(FilterAndRead("al")));
    GetParam().change(control);
    Outcome narrowed = FilterAndRead("alp");
    Filter("");
    EXPECT_TRUE(narrowed == FilterAndRead("alp")) << ::testing::PrintToString(narrowed.rows);
    EXPECT_TRUE(showsOmega(narrowed));
}

namespace
{
CGRZReportRecordItemText* OmegaItem(CGRZReportControl& control, int item)
{
    return static_cast<CGRZReportRecordItemText*>(control.GetRecords()->GetAt(9)->GetItem(item));
}

// A record that hides itself until told otherwise.
class SwitchedRecord : public CGRZReportRecord
{
public:
    BOOL IsFiltered() override { return hidden; }
    BOOL hidden = TRUE;
};
} // namespace

INSTANTIATE_TEST_SUITE_P(
    Cases, FilterChangeTest,
    ::testing::Values(ChangeCase{"HiddenColumnShown",
                                 [](CGRZReportControl& control) {
                                     OmegaItem(control, 1)->SetValue("alps");
                                     control.GetColumns()->GetAt(1)->SetVisible(TRUE);
                                 }},
                      ChangeCase{"HiddenColumnsSearched",
                                 [](CGRZReportControl& control) {
                                     OmegaItem(control, 1)->SetValue("alps");
                                     control.SetFilterHiddenColumns(TRUE);
                                 }},
                      ChangeCase{"ValueSet",
                                 [](CGRZReportControl& control) { OmegaItem(control, 0)->SetValue("Omega alpine"); }},
                      ChangeCase{"CaptionSet",
                                 [](CGRZReportControl& control) { OmegaItem(control, 0)->SetCaption("Omega alpine"); }},
                      ChangeCase{"FormatSet",
                                 [](CGRZReportControl& control) { OmegaItem(control, 0)->SetFormatString("%s alpine"); }},
                      ChangeCase{"PreviewShown",
                                 [](CGRZReportControl& control) {
                                     control.GetRecords()->GetAt(9)->SetPreviewItem(
                                         new CGRZReportRecordItemPreview("alpine"));
                                     control.GetPaintManager()->SetPreviewMode(TRUE);
                                 }},
                      ChangeCase{"RecordAdded",
                                 [](CGRZReportControl& control) { control.AppendRecord(MakeRecord({"Omega alpine", "-"})); }},
                      ChangeCase{"RecordRemovedAndAnotherAdded",
                                 [](CGRZReportControl& control) {
                                     control.GetRecords()->SetSize(9);
                                     control.AppendRecord(MakeRecord({"Omega alpine", "-"}));
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FilterNarrowingTest, ARecordOfADerivedClassIsTestedAgainWhateverItShowed)
{
    auto* switched = static_cast<SwitchedRecord*>(control.AppendRecord(new SwitchedRecord));
    switched->AddItem(new CGRZReportRecordItemText("Switched alpine"));
    Filter("al");
    ASSERT_FALSE(Shows(FilterAndRead("al"), "Switched alpine"));
    switched->hidden = FALSE;
    EXPECT_TRUE(Shows(FilterAndRead("alp"), "Switched alpine"));
}

namespace
{
// A derived control whose filter wants whole captions: a longer text is no narrower.
class WholeCaptionControl : public CGRZReportControl
{
public:
    BOOL FilterRecordByText(CGRZReportRecord* record, const char* filterText, BOOL includePreview) override
    {
        if (!*filterText)
            return CGRZReportControl::FilterRecordByText(record, filterText, includePreview);
        return record->GetItem(0)->GetCaption(nullptr).Compare(filterText) != 0;
    }
};
} // namespace

TEST_F(FilterNarrowingTest, ADerivedControlsOwnFilterSearchesAll)
{
    WholeCaptionControl derived;
    derived.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &owner, 2);
    derived.GetColumns()->Add(new CGRZReportColumn(0, "Name", 100));
    derived.AppendRecord(MakeRecord({"7"}));
    derived.AppendRecord(MakeRecord({"77"}));
    derived.SetFilterText("7");
    derived.RebuildRows();
    ASSERT_EQ(derived.GetRows()->GetCount(), 1);
    derived.SetFilterText("77");
    derived.RebuildRows();
    ASSERT_EQ(derived.GetRows()->GetCount(), 1);
    EXPECT_EQ(RowText(derived.GetRows()->GetAt(0)), "77");
}
