// The filter: words of the filter text against the captions of the filterable columns and
// the preview, multibyte case folding, Locked records and the child filter modes.
#include "tests/support/ReportFixture.h"
#include "tests/support/Scripts.h"

#include "report/control/ReportPaintManager.h"
#include "report/model/ReportRecordItemPreview.h"

#include <mbctype.h>

namespace {

// The tests put small records into the Name and City columns and read the filter's verdict in two
// ways. FilterRecordByText and IsRecordFiltered take the record and the text as arguments and
// return TRUE when the record is to be hidden. SetFilterText stores the text in the control, and
// the tests call RebuildRows before they read the result from VisibleRows. The first string of a
// record belongs to Name and is what VisibleRows reports; the second belongs to City.
class FilterTest : public PopulationTest
{
protected:
    FilterTest()
    {
        name = AddColumn("Name");
        city = AddColumn("City");
    }

    CGRZReportColumn* name;
    CGRZReportColumn* city;
};

TEST_F(FilterTest, EveryWordIsFoundInSomeColumnIgnoringCaseAndBlanks)
{
    AddRecord({"Alpha", "Beta town"});
    AddRecord({"alpha beta", "x"});
    AddRecord({"Alpha", "Gamma"});
    AddRecord({"Gamma", "BETA"});
    AddRecord({"Alphabet", "z"});
    // Blanks and tabs stand before, between and after the words, so an empty piece taken for a
    // word would show up here. "Gamma"/"BETA" has one word and lacks "alpha"; "Alphabet"/"z" has
    // "alpha" but no "beta".
    control.SetFilterText("  alpha \t \t BETA\t ");

    control.RebuildRows();

    EXPECT_EQ(std::vector<std::string>({"Alpha", "alpha beta"}), VisibleRows());
}

TEST_F(FilterTest, TextTestCases)
{
    struct Case
    {
        const char* filter;
        const char* name;
        const char* city;
        BOOL hidden;
    } cases[] = {
        {"", "Alpha", "Beta", FALSE},
        {" \t ", "Alpha", "Beta", FALSE},      // blanks only: no word to miss
        {"lph", "Alpha", "Beta", FALSE},       // part of a caption
        {"ALPHA", "alpha", "Beta", FALSE},
        {"alpha beta", "Alpha", "Beta", FALSE}, // each word in another column
        {"alpha delta", "Alpha", "Beta", TRUE},
        {"\talpha  ", "Alpha", "Beta", FALSE},
        {"alphabeta", "Alpha", "Beta", TRUE},  // captions are searched one by one
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.filter);
        CGRZReportRecord* record = AddRecord({test.name, test.city});
        // The text is passed in, so the control's own filter text stays unset and records left by
        // earlier cases cannot affect the verdict.
        EXPECT_EQ(test.hidden, control.FilterRecordByText(record, test.filter, FALSE));
        // For a visible record without children the text alone decides, so both calls must agree.
        EXPECT_EQ(test.hidden, control.IsRecordFiltered(record, test.filter, FALSE));
    }
}

TEST_F(FilterTest, HiddenColumnsTakePartOnlyWhenAskedAndFilterableColumnsOnly)
{
    CGRZReportRecord* record = AddRecord({"Alpha", "Beta town"});
    // "town" occurs only in City, and each step below changes one setting of that column or of the
    // control, so a changed verdict has one cause.
    city->SetVisible(FALSE);
    EXPECT_TRUE(control.FilterRecordByText(record, "town", FALSE));

    control.SetFilterHiddenColumns(TRUE);
    EXPECT_FALSE(control.FilterRecordByText(record, "town", FALSE));

    // A column that is not filterable stays out even while hidden columns are included, and
    // showing it again does not bring it back.
    city->SetFilterable(FALSE);
    EXPECT_TRUE(control.FilterRecordByText(record, "town", FALSE));
    city->SetVisible(TRUE);
    EXPECT_TRUE(control.FilterRecordByText(record, "town", FALSE));
}

TEST_F(FilterTest, PreviewTextCountsWhenThePreviewIsShown)
{
    CGRZReportRecord* record = AddRecord({"Alpha", "Beta"});
    record->SetPreviewItem(new CGRZReportRecordItemPreview("A note about KIWIS"));
    AddRecord({"Gamma", "Delta"});
    control.SetFilterText("kiwi alpha");

    EXPECT_FALSE(control.FilterRecordByText(record, "kiwi alpha", TRUE));
    EXPECT_TRUE(control.FilterRecordByText(record, "kiwi alpha", FALSE));

    control.RebuildRows();
    // Preview mode is still off here: "kiwi" is found in no column, so the first record is hidden
    // although its Name holds "alpha".
    EXPECT_TRUE(VisibleRows().empty());
    control.GetPaintManager()->SetPreviewMode(TRUE);
    control.RebuildRows();
    EXPECT_EQ(std::vector<std::string>({"Alpha"}), VisibleRows());
}

// Sets a multibyte code page for the test's duration.
class MultibyteCodePage
{
public:
    // The old code page has to be read before the new one is set. _setmbcp returns 0 on success;
    // for a code page it cannot set, IsSet stays false.
    explicit MultibyteCodePage(int codePage) : m_previous(_getmbcp()) { m_set = _setmbcp(codePage) == 0; }
    // Runs even when an ASSERT leaves the test early. WordsInAnyScriptAreFoundIgnoringCase expects
    // UTF-8 and would fail if 932 stayed set.
    ~MultibyteCodePage() { _setmbcp(m_previous); }
    bool IsSet() const { return m_set; }

private:
    int m_previous;
    bool m_set = false;
};

TEST_F(FilterTest, WordsAndCaptionsFoldCaseByCharacterNotByByte)
{
    // In code page 932, 0x83 0x41 and 0x83 0x61 are two katakana letters whose trail
    // bytes are 'A' and 'a'; a byte-wise folding would turn the first into the second.
    MultibyteCodePage japanese(932);
    ASSERT_TRUE(japanese.IsSet());
    // The trail byte is written as \x41 because a plain A after \x83 would be read as another hex
    // digit of the same escape.
    CGRZReportRecord* record = AddRecord({"X\x83\x41", "-"});

    EXPECT_TRUE(control.FilterRecordByText(record, "\x83\x61", FALSE));
    EXPECT_FALSE(control.FilterRecordByText(record, "\x83\x41", FALSE));
    // The single-byte X still folds to x while the two-byte letter beside it has to match exactly.
    EXPECT_FALSE(control.FilterRecordByText(record, "x\x83\x41", FALSE));
}

TEST_F(FilterTest, WordsInAnyScriptAreFoundIgnoringCase)
{
    // The programs' code page is UTF-8: letters fold by the platform's case mapping.
    ASSERT_EQ(_getmbcp(), CP_UTF8);
    struct Case
    {
        const char* filter;
        const char* name;
        BOOL hidden;
    } cases[] = {
        {u8"ŁUKASZ", u8"łukasz", FALSE},
        {u8"łukasz", u8"ŁUKASZ Żółć", FALSE},
        {u8"ŻÓŁĆ", u8"Łukasz żółć", FALSE},
        {u8"ΔΗΜ", u8"Δημήτρης", FALSE},
        {u8"ИВАН петров", u8"Иван Петров", FALSE},
        {u8"太郎", u8"山田太郎", FALSE},
        {u8"PARTY 🎉", u8"Party 🎉 time", FALSE},
        {u8"MARI\u0301A", u8"Jose\u0301 Mari\u0301a", FALSE},
        {u8"ŁUKASZ", u8"Lukasz", TRUE},   // another letter, not a case of it
        {u8"LUKASZ", u8"Łukasz", TRUE},
        {u8"ŁUKASZA", u8"łukasz", TRUE},  // longer than the caption
        {u8"ИВАНА", u8"Иван Петров", TRUE},
        {u8"山田", u8"田山", TRUE},
        {"alpha", u8"ALPHA Ωmega", FALSE}, // ASCII words in captions that are not ASCII
        {u8"Ω", "alpha", TRUE},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.filter);
        // The second caption is "-", which holds none of the words, so the verdict rests on Name
        // alone. "ИВАНА" misses "Иван Петров" because a blank follows the fourth letter.
        CGRZReportRecord* record = AddRecord({test.name, "-"});
        EXPECT_EQ(test.hidden, control.FilterRecordByText(record, test.filter, FALSE));
    }
}

TEST_F(FilterTest, TheFilterTextKeepsTheRowsOfAnyScriptThatHoldIt)
{
    for (const ScriptSample& sample : kScriptSamples)
        AddRecord({sample.text, sample.script});
    AddRecord({u8"łukasz kowalski", "Polish"});
    control.SetFilterText(u8"ŁUKASZ");

    control.RebuildRows();

    // Without a sort order the rows keep the order of the records, so the first sample precedes
    // the record added last.
    EXPECT_EQ(std::vector<std::string>({kScriptSamples[0].text, u8"łukasz kowalski"}), VisibleRows());
}

// A record that hides itself whatever the filter text.
class SelfFilteredRecord : public CGRZReportRecord
{
public:
    BOOL IsFiltered() override { return TRUE; }
};

TEST_F(FilterTest, LockedRecordsStayAndOthersFollowVisibleAndIsFiltered)
{
    CGRZReportRecord* locked = AddRecord({"Locked", "-"});
    // Not visible and without the word "match": only the lock can keep this record in the list, in
    // both rebuilds below.
    locked->SetVisible(FALSE);
    locked->SetLocked(TRUE);
    // City holds "match", so it is the visibility and not the text that hides this record.
    AddRecord({"Invisible", "match"})->SetVisible(FALSE);
    CGRZReportRecord* selfFiltered = control.AppendRecord(new SelfFilteredRecord);
    selfFiltered->AddItem(new CGRZReportRecordItemText("Self"));
    AddRecord({"Shown", "match"});
    AddRecord({"Other", "-"});

    control.RebuildRows();
    EXPECT_EQ(std::vector<std::string>({"Locked", "Shown", "Other"}), VisibleRows());

    control.SetFilterText("match");
    control.RebuildRows();
    EXPECT_EQ(std::vector<std::string>({"Locked", "Shown"}), VisibleRows());
    // An empty text hides nothing by itself, so TRUE comes from the record's own IsFiltered.
    EXPECT_TRUE(control.IsRecordFiltered(selfFiltered, "", FALSE));
    EXPECT_FALSE(control.IsRecordFiltered(nullptr, "match", FALSE));
}

TEST_F(FilterTest, ChildFilterModes)
{
    // The two parents are opposites: here the parent holds the word and its child does not, below
    // the child holds it and its parent does not. Both are expanded so that a child row that
    // passes the filter is listed.
    CGRZReportRecord* matching = AddRecord({"parent match", "-"});
    AddChild(matching, {"child other", "-"});
    matching->SetExpanded(TRUE);
    CGRZReportRecord* plain = AddRecord({"plain", "-"});
    AddChild(plain, {"child match", "-"});
    plain->SetExpanded(TRUE);
    control.SetFilterText("match");

    // With mode 0 a parent is judged by its own text, with 1 a match in the parent or in its child
    // keeps it, and with 2 the child's match decides, so "parent match" goes. "child other" is
    // left out in every mode.
    struct Case
    {
        int mode;
        std::vector<std::string> rows;
        BOOL matchingHidden;
        BOOL plainHidden;
    } cases[] = {
        {0, {"parent match"}, FALSE, TRUE},
        {1, {"parent match", "plain", "child match"}, FALSE, FALSE},
        {2, {"plain", "child match"}, TRUE, FALSE},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mode);
        control.SetChildFilterMode(test.mode);
        EXPECT_EQ(test.matchingHidden, control.IsRecordFiltered(matching, "match", FALSE));
        EXPECT_EQ(test.plainHidden, control.IsRecordFiltered(plain, "match", FALSE));
        control.RebuildRows();
        EXPECT_EQ(test.rows, VisibleRows());
    }
}

} // namespace
