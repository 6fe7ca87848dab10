// The page setup dialog as a person sees it: the margins group captioned in the options'
// unit, every margin box wide enough for its whole value, and no box over a label.
#include "report/view/PrintOptions.h"
#include "report/view/ReportPageSetupDialog.h"

#include <gtest/gtest.h>

#include <dlgs.h>

#include <string>
#include <vector>

namespace
{
// Options in a unit of the test's choice, whatever the locale.
class UnitOptions : public CGRZPrintOptions
{
public:
    explicit UnitOptions(BOOL inches) : m_inches(inches) {}
    BOOL UsesInches() override { return m_inches; }

private:
    BOOL m_inches;
};

std::string WindowText(HWND window)
{
    char text[256] = {};
    ::GetWindowTextA(window, text, sizeof(text));
    return text;
}

// What the open dialog shows, read by a timer of the thread while it runs; then it is cancelled.
struct DialogLook
{
    bool seen = false;
    std::string marginsCaption;
    std::vector<std::string> cutTexts; // margin boxes and labels whose text is wider than they are
    std::vector<std::string> overlaps; // pairs of controls that cover each other

    static DialogLook* current;

    static void CALLBACK Inspect(HWND, UINT, UINT_PTR timer, DWORD)
    {
        HWND dialog = ::FindWindowA(nullptr, "Page Setup");
        if (!dialog || !::IsWindowVisible(dialog))
            return;
        ::KillTimer(nullptr, timer);
        current->Read(dialog);
        ::SendMessageA(::GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
    }

    void Read(HWND dialog)
    {
        seen = true;
        marginsCaption = WindowText(::GetDlgItem(dialog, grp4));
        for (int id : {edt4, edt5, edt6, edt7, stc15, stc16, stc17, stc18})
        {
            HWND control = ::GetDlgItem(dialog, id);
            std::string text = WindowText(control);
            RECT room = {};
            BOOL edit = id == edt4 || id == edt5 || id == edt6 || id == edt7;
            if (edit)
                ::SendMessageA(control, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
            else
                ::GetClientRect(control, &room);
            HDC dc = ::GetDC(control);
            HGDIOBJ font = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageA(control, WM_GETFONT, 0, 0)));
            RECT needed = {0, 0, 0, 0};
            ::DrawTextA(dc, text.c_str(), -1, &needed, DT_CALCRECT | DT_SINGLELINE | (edit ? DT_NOPREFIX : 0));
            ::SelectObject(dc, font);
            ::ReleaseDC(control, dc);
            if (needed.right - needed.left > room.right - room.left)
                cutTexts.push_back(text);
        }

        // Every shown control but the group boxes, which frame others, and the sample page
        // with its shadow, which the system lays out touching each other.
        std::vector<HWND> controls;
        for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        {
            char className[32] = {};
            ::GetClassNameA(child, className, sizeof(className));
            BOOL groupBox = std::string(className) == "Button" &&
                            (::GetWindowLongA(child, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
            int id = ::GetDlgCtrlID(child);
            BOOL samplePage = id == rct1 || id == rct2 || id == rct3;
            if (::IsWindowVisible(child) && !groupBox && !samplePage)
                controls.push_back(child);
        }
        for (size_t a = 0; a < controls.size(); ++a)
        {
            for (size_t b = a + 1; b < controls.size(); ++b)
            {
                RECT first, second, common;
                ::GetWindowRect(controls[a], &first);
                ::GetWindowRect(controls[b], &second);
                if (::IntersectRect(&common, &first, &second))
                    overlaps.push_back(std::to_string(::GetDlgCtrlID(controls[a])) + " \"" + WindowText(controls[a]) +
                                       "\" and " + std::to_string(::GetDlgCtrlID(controls[b])) + " \"" +
                                       WindowText(controls[b]) + "\"");
            }
        }
    }
};
DialogLook* DialogLook::current = nullptr;
} // namespace

TEST(PageSetupDialog, MarginsShowWholeInTheOptionsUnitBesideTheirLabels)
{
    struct Case
    {
        BOOL inches;
        int margin; // thousandths of an inch or hundredths of a millimetre
        const char* caption;
    };
    const Case cases[] = {{TRUE, 1250, "Margins (inches)"}, {FALSE, 2540, "Margins (millimeters)"}};
    for (const Case& test : cases)
    {
        auto* options = new UnitOptions(test.inches);
        options->SetMargins(CRect(test.margin, test.margin, test.margin, test.margin));
        DialogLook look;
        DialogLook::current = &look;
        {
            CGRZReportPageSetupDialog dialog(options, nullptr);
            UINT_PTR timer = ::SetTimer(nullptr, 0, 50, DialogLook::Inspect);
            EXPECT_EQ(IDCANCEL, dialog.DoModal());
            ::KillTimer(nullptr, timer);
        }
        options->InternalRelease();
        ASSERT_TRUE(look.seen) << test.caption;
        EXPECT_EQ(test.caption, look.marginsCaption);
        EXPECT_TRUE(look.cutTexts.empty()) << test.caption << ": " << ::testing::PrintToString(look.cutTexts);
        EXPECT_TRUE(look.overlaps.empty()) << test.caption << ": " << ::testing::PrintToString(look.overlaps);
    }
}
