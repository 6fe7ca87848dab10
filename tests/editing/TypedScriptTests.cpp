// Letters of any script typed on the keyboard: the system posts each as a WM_CHAR in
// UTF-16 (an emoji as two, a surrogate pair), the message loop runs them, and the edit
// box, the cell and the filter get the same text in UTF-8.
#include "tests/editing/EditingFixture.h"
#include "tests/support/Scripts.h"
#include "tests/support/TestOwnerWindow.h"

#include "report/parts/ReportFilterEditControl.h"
#include "report/parts/ReportHeader.h"

#include <string>
#include <vector>

namespace {

// What TranslateMessage posts for each key of a text, run by the message loop.
void TypeWide(HWND hwnd, const std::wstring& text)
{
    for (wchar_t unit : text)
        ::PostMessageW(hwnd, WM_CHAR, unit, 1);
    PumpMessages();
}

std::wstring WideText(HWND hwnd)
{
    std::vector<wchar_t> text(256);
    int length = ::GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()));
    return std::wstring(text.data(), static_cast<size_t>(length));
}

TEST_F(EditingTest, TextTypedInAnyScriptReachesTheCellWhole)
{
    for (const ScriptSample& sample : kScriptSamples)
    {
        SCOPED_TRACE(sample.script);
        EditWithF2(0, subject);
        ASSERT_TRUE(Edit());
        ::SendMessageA(Edit(), EM_SETSEL, 0, -1);
        TypeWide(Edit(), sample.wide);
        EXPECT_EQ(sample.wide, WideText(Edit()));
        EXPECT_EQ(sample.text, EditText());
        PressEnter(Edit());
        EXPECT_EQ(sample.text, Caption(0, subject));
    }
}

TEST_F(EditingTest, AFirstCharacterOfAnyScriptStartsEditingWithIt)
{
    struct Case
    {
        const wchar_t* first; // typed on the report
        const wchar_t* rest;  // typed on into the edit box
        const char* cell;
    } cases[] = {
        {L"Ł", L"ukasz", u8"Łukasz"},
        {L"Δ", L"", u8"Δ"},
        {L"山", L"田", u8"山田"},
        {L"🎉", L" Party", u8"🎉 Party"},
        {L"é", L"t\u00E9", u8"été"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.cell);
        control.FocusRow(Row(2));
        control.FocusColumn(subject);
        TypeWide(control, test.first);
        ASSERT_TRUE(control.IsEditorShown());
        TypeWide(Edit(), test.rest);
        PressEnter(Edit());
        EXPECT_EQ(test.cell, Caption(2, subject));
        EXPECT_EQ(1, owner.CountOf(GRZN_EDITSTARTED));
        owner.ClearNotifications();
    }
}

// A filter edit beside the report, as the sample's filter window holds one.
class TypedFilterTest : public ReportTest
{
protected:
    TypedFilterTest()
    {
        AddColumn("Sender", 150, FALSE);
        for (const ScriptSample& sample : kScriptSamples)
            AddRecord({sample.text});
        control.RebuildRows();
        edit.CreateEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(0, 0, 150, 24), &host, 1);
        header->AttachFilterEdit(&edit);
    }

    std::vector<std::string> VisibleCaptions() const
    {
        std::vector<std::string> captions;
        for (int n = 0; n < control.GetRows()->GetCount(); ++n)
            captions.push_back(control.GetRows()->GetAt(n)->GetRecord()->GetItem(0)->GetCaption(nullptr).Str());
        return captions;
    }

    TestOwnerWindow host{200, 30};
    CGRZReportFilterEditControl edit;
};

TEST_F(TypedFilterTest, TypedLettersOfAnyScriptFilterTheRowsIgnoringCase)
{
    struct Case
    {
        const wchar_t* typed;
        const char* filter;
        std::vector<std::string> shown;
    } cases[] = {
        {L"ŁUKASZ", u8"ŁUKASZ", {u8"Łukasz Żółć"}},
        {L"Δ", u8"Δ", {u8"Δημήτρης"}},
        {L"иван", u8"иван", {u8"Иван Петров"}},
        {L"山田", u8"山田", {u8"山田太郎"}},
        {L"🎉", u8"🎉", {u8"Party 🎉 time"}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.filter);
        edit.SetWindowText("");
        TypeWide(edit, test.typed);
        EXPECT_EQ(test.filter, control.GetFilterText().Str());
        EXPECT_EQ(test.shown, VisibleCaptions());
    }
}

} // namespace
