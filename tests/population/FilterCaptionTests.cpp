// The filter searches what each item's caption shows, though the items search their values'
// texts without building the captions: a number's or a date's text follows its value, its
// format and the locale from one rebuild to the next, and every kind matches exactly what
// GetCaption gives (explicit captions, formats, derived items, the preview, case).
#include "tests/support/ReportFixture.h"

#include "framework/ole/OleDateTime.h"
#include "report/control/ReportPaintManager.h"
#include "report/model/ReportRecordItemDateTime.h"
#include "report/model/ReportRecordItemNumber.h"
#include "report/model/ReportRecordItemPreview.h"
#include "report/model/ReportRecordItemText.h"

#include <clocale>
#include <string>

namespace {

class FilterCaptionTest : public PopulationTest
{
protected:
    FilterCaptionTest()
    {
        name = AddColumn("Name");
        value = AddColumn("Value");
    }

    // A record named `text` whose second item is `item`.
    CGRZReportRecord* AddValueRecord(const char* text, CGRZReportRecordItem* item)
    {
        CGRZReportRecord* record = control.AppendRecord(new CGRZReportRecord);
        record->AddItem(new CGRZReportRecordItemText(text));
        record->AddItem(item);
        return record;
    }

    // The names of the records a rebuild with the filter text shows.
    std::vector<std::string> Shown(const char* filter)
    {
        control.SetFilterText(filter);
        control.RebuildRows();
        return VisibleRows();
    }

    CGRZReportColumn* name;
    CGRZReportColumn* value;
};

const std::vector<std::string> none;
const std::vector<std::string> onlyItem = {"item"};

TEST_F(FilterCaptionTest, NumberFollowsItsValueAndFormat)
{
    auto* number = new CGRZReportRecordItemNumber(1234.5, "%.1f");
    AddValueRecord("item", number);
    EXPECT_EQ(onlyItem, Shown("1234.5"));

    number->SetValue(42);
    EXPECT_EQ(none, Shown("1234"));
    EXPECT_EQ(onlyItem, Shown("42.0"));

    EXPECT_EQ(none, Shown("kg"));
    number->SetFormatString("No. %.2f kg");
    EXPECT_EQ(onlyItem, Shown("NO. 42.00 KG"));
    number->SetCaption("forty-two");
    EXPECT_EQ(none, Shown("42"));
    EXPECT_EQ(onlyItem, Shown("forty"));
}

// Sets the C runtime's numeric conventions for the test's duration.
class NumericLocale
{
public:
    explicit NumericLocale(const char* name) : m_previous(std::setlocale(LC_NUMERIC, nullptr))
    {
        m_set = std::setlocale(LC_NUMERIC, name) != nullptr;
    }
    ~NumericLocale() { std::setlocale(LC_NUMERIC, m_previous.c_str()); }
    bool IsSet() const { return m_set; }

private:
    std::string m_previous;
    bool m_set = false;
};

TEST_F(FilterCaptionTest, NumberFollowsTheLocalesDecimalPoint)
{
    auto* number = new CGRZReportRecordItemNumber(1234.5, "%.1f");
    AddValueRecord("item", number);
    EXPECT_EQ(onlyItem, Shown("1234.5"));
    {
        NumericLocale german("German");
        ASSERT_TRUE(german.IsSet());
        ASSERT_EQ("1234,5", number->GetCaption(value).Str());
        EXPECT_EQ(none, Shown("1234.5"));
        EXPECT_EQ(onlyItem, Shown("1234,5"));
    }
    EXPECT_EQ(onlyItem, Shown("1234.5"));
}

const COleDateTime morning(2024, 2, 9, 7, 4, 3);

TEST_F(FilterCaptionTest, DateFollowsItsValueAndFormat)
{
    auto* date = new CGRZReportRecordItemDateTime(morning);
    AddValueRecord("item", date);
    date->SetFormatString("%Y|%#m|%#d %H.%M");
    EXPECT_EQ(onlyItem, Shown("2024|2|9 07.04"));

    date->SetValue(COleDateTime(2031, 11, 28, 23, 59, 0));
    EXPECT_EQ(none, Shown("2024"));
    EXPECT_EQ(onlyItem, Shown("2031|11|28 23.59"));

    date->SetFormatString("day %j of %Y");
    EXPECT_EQ(onlyItem, Shown("DAY 332 OF 2031"));
    EXPECT_EQ(none, Shown("|"));

    // The default format: the caption as GetCaption writes it, out of a rebuild.
    date->SetFormatString(CGRZReportRecordItemDateTime::defaultFormat);
    EXPECT_EQ(onlyItem, Shown(date->GetCaption(value)));
}

// Sets one of the user locale's texts for the test's duration.
class UserLocaleText
{
public:
    UserLocaleText(LCTYPE type, const char* text) : m_type(type)
    {
        char previous[80] = {};
        m_read = GetLocaleInfoA(LOCALE_USER_DEFAULT, type, previous, sizeof(previous)) > 0;
        m_previous = previous;
        m_set = m_read && SetLocaleInfoA(LOCALE_USER_DEFAULT, type, text);
    }
    ~UserLocaleText()
    {
        if (m_set)
            SetLocaleInfoA(LOCALE_USER_DEFAULT, m_type, m_previous.c_str());
    }
    bool IsSet() const { return m_set; }

private:
    LCTYPE m_type;
    std::string m_previous;
    bool m_read = false;
    bool m_set = false;
};

TEST_F(FilterCaptionTest, DateFollowsTheLocalesTexts)
{
    // The morning designator is written with the default format's %p.
    AddValueRecord("item", new CGRZReportRecordItemDateTime(morning));
    EXPECT_EQ(none, Shown("zqxm"));
    {
        UserLocaleText designator(LOCALE_S1159, "ZqxM");
        ASSERT_TRUE(designator.IsSet());
        EXPECT_EQ(onlyItem, Shown("zqxm"));
    }
    EXPECT_EQ(none, Shown("zqxm"));
}

// A text item that shows its text backwards.
class ReversedText : public CGRZReportRecordItemText
{
public:
    using CGRZReportRecordItemText::CGRZReportRecordItemText;
    CString GetCaption(CGRZReportColumn*) override
    {
        CString caption = GetValue();
        return caption.MakeReverse();
    }
};

TEST_F(FilterCaptionTest, EveryKindMatchesWhatItsCaptionShows)
{
    auto* formatted = new CGRZReportRecordItemText("Alpha");
    formatted->SetFormatString("<%s>");
    AddValueRecord("formatted", formatted);
    auto* captioned = new CGRZReportRecordItemText("Beta");
    captioned->SetCaption("Gamma");
    AddValueRecord("captioned", captioned);
    AddValueRecord("reversed", new ReversedText("Delta"));
    AddValueRecord("number", new CGRZReportRecordItemNumber(2.25, "$ %.2f"));
    auto* date = new CGRZReportRecordItemDateTime(morning);
    date->SetFormatString("%Y-%m-%d");
    AddValueRecord("date", date);
    CGRZReportRecord* previewed = AddValueRecord("previewed", new CGRZReportRecordItemText("Epsilon"));
    previewed->SetPreviewItem(new CGRZReportRecordItemPreview("A note on KIWIS"));
    control.GetPaintManager()->SetPreviewMode(TRUE);

    struct Case
    {
        const char* filter;
        std::vector<std::string> shown;
    } cases[] = {
        {"<alpha>", {"formatted"}},
        {"LPHA>", {"formatted"}},
        {"gamma", {"captioned"}},
        {"beta", {}},                         // an explicit caption hides the text
        {"atled", {"reversed"}},
        {"delta", {}},                        // a derived item's caption, not its text
        {"$ 2.25", {"number"}},
        {"2024-02-09", {"date"}},
        {"kiwi", {"previewed"}},
        {"Note  epsilon", {"previewed"}},      // words in the preview and in a column
        {"note alpha", {}},                   // every word must be found
        {"UM 2.2", {"number"}},               // a word in the name, one in the value
        {"2024-02-10", {}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.filter);
        EXPECT_EQ(test.shown, Shown(test.filter));
    }
}

} // namespace
