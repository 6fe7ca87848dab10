/*
 * Runs the system page setup dialog on a custom template and moves the results into the print
 * options. The constructor fills the PAGESETUPDLG record and DoModal shows the dialog, which calls
 * the static HookProc for its messages; HookProc finds the object through a window property and
 * hands the work to the member functions. The header and footer formats travel from the options to
 * the edit boxes, on OK into the member buffers, and back to the options only after the system
 * dialog has closed successfully.
 */
#include "report/view/ReportPageSetupDialog.h"

#include "framework/core/String.h"
#include "framework/windows/Wnd.h"
#include "report/view/PrintOptions.h"
#include "report/view/PrintPageHeaderFooter.h"
#include "report/view/ReportViewResource.h"

#include <dlgs.h>

namespace
{
// The code each command of the code menu inserts.
struct FormatCode
{
    UINT id;
    const char* code;
};
// OnFormatButton looks the chosen command up here by id. The newline entry is two characters, a
// backslash and an n, not a line break.
const FormatCode formatCodes[] = {
    {GRZ_ID_CODE_SHORTDATE, "&d"}, {GRZ_ID_CODE_LONGDATE, "&D"},   {GRZ_ID_CODE_TIME, "&t"},
    {GRZ_ID_CODE_TIME24, "&T"},    {GRZ_ID_CODE_PAGE, "&p"},       {GRZ_ID_CODE_PAGECOUNT, "&P"},
    {GRZ_ID_CODE_BREAK, "&b"},     {GRZ_ID_CODE_TITLE, "&w"},      {GRZ_ID_CODE_AMPERSAND, "&&"},
    {GRZ_ID_CODE_NEWLINE, "\\n"},
};

// The module that holds the view's resources (this program).
HINSTANCE ResourceModule()
{
    return ::GetModuleHandleA(nullptr);
}

// Posted by the dialog's initialisation to itself, to caption the margins group.
UINT CaptionMarginsMessage()
{
    // A registered message number is unique in the system, so it cannot collide with a private
    // message of the system dialog. The static registers it once.
    static const UINT message = ::RegisterWindowMessageA("GRZPageSetupCaptionMargins");
    return message;
}
} // namespace

CGRZReportPageSetupDialog::CGRZReportPageSetupDialog(CGRZPrintOptions* options, CWnd* parent) : m_options(options)
{
    m_psd = {};
    m_psd.lStructSize = sizeof(m_psd);
    m_psd.hwndOwner = parent ? parent->GetSafeHwnd() : nullptr;
    // PSD_MARGINS makes the dialog start from rtMargin instead of its defaults. The unit flag must
    // match the options' unit, because margins pass both ways unconverted: 1000 is one inch with
    // the first flag and 10 mm with the second.
    m_psd.Flags = PSD_MARGINS | PSD_ENABLEPAGESETUPTEMPLATE | PSD_ENABLEPAGESETUPHOOK |
                  (options->UsesInches() ? PSD_INTHOUSANDTHSOFINCHES : PSD_INHUNDREDTHSOFMILLIMETERS);
    m_psd.hInstance = ResourceModule();
    m_psd.lpPageSetupTemplateName = MAKEINTRESOURCEA(GRZ_IDD_REPORT_PAGESETUP);
    m_psd.lpfnPageSetupHook = HookProc;
    // HookProc is static and gets its object from here.
    m_psd.lCustData = reinterpret_cast<LPARAM>(this);
    m_psd.rtMargin = options->GetMargins();
}

INT_PTR CGRZReportPageSetupDialog::DoModal()
{
    // Zero means cancelled or failed; either way the options stay as they were.
    if (!::PageSetupDlgA(&m_psd))
        return IDCANCEL;
    // The edit boxes no longer exist here, so the texts come from the copies OnOK made.
    m_options->GetPageHeader()->SetFormatString(m_headerFormat);
    m_options->GetPageFooter()->SetFormatString(m_footerFormat);
    m_options->SetMargins(m_psd.rtMargin);
    return IDOK;
}

UINT_PTR CALLBACK CGRZReportPageSetupDialog::HookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const char* const property = "GRZPageSetup";
    if (message == WM_INITDIALOG)
    {
        // Only WM_INITDIALOG carries the record in lParam; the property set here serves the later
        // messages.
        auto* self = reinterpret_cast<CGRZReportPageSetupDialog*>(reinterpret_cast<PAGESETUPDLGA*>(lParam)->lCustData);
        ::SetPropA(dialog, property, self);
        return self->OnInitDialog(dialog);
    }
    auto* self = static_cast<CGRZReportPageSetupDialog*>(::GetPropA(dialog, property));
    // Messages that arrive before WM_INITDIALOG find no property and are left to the dialog.
    if (!self)
        return FALSE;
    // The registered number is known only at run time, so it cannot be a case label.
    if (message == CaptionMarginsMessage())
        self->CaptionMarginsGroup(dialog);
    else if (message == WM_DESTROY)
        ::RemovePropA(dialog, property);
    else if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED)
    {
        switch (LOWORD(wParam))
        {
        case GRZ_IDC_HEADER_FORMAT_BUTTON:
            self->OnFormatButton(dialog, GRZ_IDC_HEADER_FORMAT, GRZ_IDC_HEADER_FORMAT_BUTTON);
            return TRUE;
        case GRZ_IDC_FOOTER_FORMAT_BUTTON:
            self->OnFormatButton(dialog, GRZ_IDC_FOOTER_FORMAT, GRZ_IDC_FOOTER_FORMAT_BUTTON);
            return TRUE;
        case IDOK:
            self->OnOK(dialog);
            break; // the dialog goes on to check and take the margins
        }
    }
    return FALSE;
}

BOOL CGRZReportPageSetupDialog::OnInitDialog(HWND dialog)
{
    ::SetDlgItemTextA(dialog, GRZ_IDC_HEADER_FORMAT, m_options->GetPageHeader()->GetFormatString());
    ::SetDlgItemTextA(dialog, GRZ_IDC_FOOTER_FORMAT, m_options->GetPageFooter()->GetFormatString());
    ::EnableWindow(::GetDlgItem(dialog, rad1), TRUE);
    ::EnableWindow(::GetDlgItem(dialog, rad2), TRUE);
    // The system dialog captions the margins group with its own text after this hook has
    // seen WM_INITDIALOG: ours goes on once that initialisation is over.
    ::PostMessageA(dialog, CaptionMarginsMessage(), 0, 0);
    // A shared icon: the system frees it, so the buttons need not.
    HANDLE icon = ::LoadImageA(ResourceModule(), MAKEINTRESOURCEA(GRZ_IDI_PAGEFORMAT_CODES), IMAGE_ICON, 16, 16,
                               LR_SHARED);
    for (int button : {GRZ_IDC_HEADER_FORMAT_BUTTON, GRZ_IDC_FOOTER_FORMAT_BUTTON})
        ::SendDlgItemMessageA(dialog, button, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
    return FALSE;
}

void CGRZReportPageSetupDialog::CaptionMarginsGroup(HWND dialog)
{
    char caption[128];
    UINT captionId = m_options->UsesInches() ? GRZ_IDS_MARGINS_INCH : GRZ_IDS_MARGINS_MM;
    // If the string cannot be loaded, the system's own caption stays.
    if (::LoadStringA(ResourceModule(), captionId, caption, sizeof(caption)) > 0)
        ::SetDlgItemTextA(dialog, grp4, caption);
}

void CGRZReportPageSetupDialog::OnFormatButton(HWND dialog, int editId, int buttonId)
{
    HMENU menu = ::LoadMenuA(ResourceModule(), MAKEINTRESOURCEA(GRZ_IDR_PAGEFORMAT_MENU));
    if (!menu)
        return;
    RECT button;
    ::GetWindowRect(::GetDlgItem(dialog, buttonId), &button);
    // TPM_RETURNCMD hands back the chosen id instead of sending WM_COMMAND. A dismissed menu gives
    // 0.
    UINT command = ::TrackPopupMenu(::GetSubMenu(menu, 0), TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD,
                                    button.left, button.bottom + 1, 0, dialog, nullptr);
    ::DestroyMenu(menu);
    HWND edit = ::GetDlgItem(dialog, editId);
    ::SetFocus(edit);
    // With nothing selected the code goes in at the caret: choosing the page command after "Page "
    // gives "Page &p". TRUE lets the user undo it.
    for (const FormatCode& code : formatCodes)
        if (code.id == command)
            ::SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(code.code));
}

void CGRZReportPageSetupDialog::OnOK(HWND dialog)
{
    ::GetDlgItemTextA(dialog, GRZ_IDC_HEADER_FORMAT, m_headerFormat, sizeof(m_headerFormat));
    ::GetDlgItemTextA(dialog, GRZ_IDC_FOOTER_FORMAT, m_footerFormat, sizeof(m_footerFormat));
}
