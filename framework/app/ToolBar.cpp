/*
 * Wraps the common toolbar control, which itself holds the buttons; the class keeps the images and
 * the prompt on show. LoadToolBar reads the command ids and the image strip, ApplyImages scales
 * the strip to the bar's DPI and hands it to the control, and OnBarDpiChanged repeats that scaling
 * later. m_designBitmap stays at its original size as the source for each scaling, while m_bitmap
 * is the scaled copy the control draws from and must outlive its use there. Idle updates set the
 * button states by command id, and mouse messages drive the prompt in the frame's status text.
 */
#include "framework/app/ToolBar.h"

#include "framework/app/CmdUI.h"
#include "framework/app/FrameWnd.h"

#include <commctrl.h>

#include <vector>

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

namespace {

// At 96 DPI.
const int kButtonMargin = 7;    // button size beyond its image
const int kSeparatorWidth = 6;
const int kBottomMargin = 2;    // below the buttons of a docked row

// Command UI of one button.
class CToolCmdUI : public CCmdUI
{
public:
    void Enable(BOOL on) override
    {
        CCmdUI::Enable(on);
        // This message finds the button by its command id, not by its index.
        m_pOther->SendMessage(TB_ENABLEBUTTON, m_nID, MAKELPARAM(on ? TRUE : FALSE, 0));
    }

    void SetCheck(int check) override
    {
        // Both states are sent each time, so that one clears the other: 2 gives unchecked and
        // indeterminate, 1 gives checked and not indeterminate, 0 clears both.
        m_pOther->SendMessage(TB_CHECKBUTTON, m_nID, MAKELPARAM(check == 1, 0));
        m_pOther->SendMessage(TB_INDETERMINATE, m_nID, MAKELPARAM(check == 2, 0));
    }

    void SetRadio(BOOL on) override { SetCheck(on ? 1 : 0); }
    void SetText(const char*) override {}
};

} // namespace

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
    ON_MESSAGE(WM_NOTIFY, OnNotifyMessage)
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

BOOL CToolBar::Create(CWnd* parent, DWORD style, UINT id)
{
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&controls);
    // The frame places the bar, so the control neither aligns nor sizes itself.
    DWORD windowStyle = (style & ~CBRS_ALL) | WS_CLIPSIBLINGS | TBSTYLE_FLAT | CCS_NOPARENTALIGN | CCS_NORESIZE |
                        CCS_NODIVIDER;
    // The mask above removed this flag with the other CBRS bits, so it is translated to the
    // control's own style.
    if (style & CBRS_TOOLTIPS)
        windowStyle |= TBSTYLE_TOOLTIPS;
    if (!CreateEx(0, TOOLBARCLASSNAMEA, nullptr, windowStyle, CRect(0, 0, 0, 0), parent, id))
        return FALSE;
    // Tells the control which TBBUTTON layout this program uses; it has to come before buttons are
    // added.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    return JoinFrame(parent, style);
}

BOOL CToolBar::LoadToolBar(UINT resourceId)
{
    // Loading works once: a bar that already has buttons is refused and keeps them.
    if (GetCount() > 0)
        return FALSE;
    HINSTANCE instance = GetResourceInstance();
    HRSRC found = ::FindResourceA(instance, MAKEINTRESOURCEA(resourceId), MAKEINTRESOURCEA(RT_TOOLBAR_RESOURCE));
    HGLOBAL loaded = found ? ::LoadResource(instance, found) : nullptr;
    const WORD* words = loaded ? static_cast<const WORD*>(::LockResource(loaded)) : nullptr;
    DWORD size = found ? ::SizeofResource(instance, found) : 0;
    // The four header words must be present before they are read, and a width of 0 would be a
    // division by zero below.
    if (!words || size < 4 * sizeof(WORD) || words[0] != 1 || words[1] == 0 || words[2] == 0)
        return FALSE;
    WORD width = words[1];
    WORD height = words[2];
    WORD count = words[3];
    // The count comes from the resource itself, so it is checked against the real size: 5 ids need
    // 4 + 5 words, 18 bytes.
    if (size < (4u + count) * sizeof(WORD))
        return FALSE;

    // Light grey, grey, white and black become the system's button colours.
    if (!m_designBitmap.Attach(::CreateMappedBitmap(instance, resourceId, 0, nullptr, 0)))
        return FALSE;
    m_designImageSize = CSize(width, height);
    // A strip 160 pixels wide with images of 16 holds 10 of them.
    m_imageCount = m_designBitmap.GetSize().cx / width;
    std::vector<TBBUTTON> buttons(count);
    int image = 0;
    for (WORD index = 0; index < count; ++index)
    {
        TBBUTTON& button = buttons[index];
        button.idCommand = words[4 + index];
        if (button.idCommand == 0)
        {
            // For a separator the control reads this field as a width in pixels, not as an image.
            button.iBitmap = GetDpi().Scale(kSeparatorWidth);
            button.fsStyle = TBSTYLE_SEP;
            continue;
        }
        // Separators use up no image: the ids 10, 0, 11 give image 0, a gap, and image 1.
        button.iBitmap = image++;
        button.fsState = TBSTATE_ENABLED;
        button.fsStyle = TBSTYLE_BUTTON;
    }
    // More buttons than images in the strip is refused before any button is added.
    if (image > m_imageCount || !ApplyImages())
        return FALSE;
    return SendMessage(TB_ADDBUTTONSA, count, reinterpret_cast<LPARAM>(buttons.data())) != 0;
}

BOOL CToolBar::ApplyImages()
{
    // Scaled from the design size rather than from the last result, so repeated DPI changes do not
    // add up their losses.
    CSize imageSize = GetDpi().Scale(SIZE(m_designImageSize));
    CBitmap scaled;
    {
        CDC source;
        CDC target;
        if (!source.CreateCompatibleDC(nullptr) || !target.CreateCompatibleDC(nullptr))
            return FALSE;
        CDCSelection sourceSelection(source, &m_designBitmap);
        // Made compatible with the source DC while the strip is selected there; a fresh memory DC
        // holds a monochrome bitmap, and the copy would lose its colours.
        if (!scaled.CreateCompatibleBitmap(&source, imageSize.cx * m_imageCount, imageSize.cy))
            return FALSE;
        CDCSelection targetSelection(target, &scaled);
        // Whole source pixels, no blending; one image at a time, so that none takes a
        // column of its neighbour.
        target.SetStretchBltMode(COLORONCOLOR);
        // At 144 DPI an image 16 wide becomes 24, so image 2 is read from x = 32 and drawn at x =
        // 48.
        for (int image = 0; image < m_imageCount; ++image)
            target.StretchBlt(image * imageSize.cx, 0, imageSize.cx, imageSize.cy, &source,
                              image * m_designImageSize.cx, 0, m_designImageSize.cx, m_designImageSize.cy, SRCCOPY);
    }
    int margin = GetDpi().Scale(kButtonMargin);
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(imageSize.cx, imageSize.cy));
    SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(imageSize.cx + margin, imageSize.cy + margin));
    // The first call adds the images; later ones swap the bitmap, so the image numbers stored in
    // the buttons stay valid.
    if (!m_bitmap.GetSafeHandle())
    {
        TBADDBITMAP bitmap = {nullptr, reinterpret_cast<UINT_PTR>(static_cast<HBITMAP>(scaled))};
        if (SendMessage(TB_ADDBITMAP, static_cast<WPARAM>(m_imageCount), reinterpret_cast<LPARAM>(&bitmap)) < 0)
            return FALSE;
    }
    else
    {
        TBREPLACEBITMAP replace = {nullptr, reinterpret_cast<UINT_PTR>(static_cast<HBITMAP>(m_bitmap)), nullptr,
                                   reinterpret_cast<UINT_PTR>(static_cast<HBITMAP>(scaled)), m_imageCount};
        if (!SendMessage(TB_REPLACEBITMAP, 0, reinterpret_cast<LPARAM>(&replace)))
            return FALSE;
    }
    // The old bitmap is deleted after the control has let go of it. On the failures above m_bitmap
    // keeps its old value.
    m_bitmap.DeleteObject();
    m_bitmap.Attach(scaled.Detach());
    return TRUE;
}

void CToolBar::OnBarDpiChanged()
{
    // Before LoadToolBar there are no images to scale; loading then uses the DPI of that moment.
    if (!m_designBitmap.GetSafeHandle() || !ApplyImages())
        return;
    int separatorWidth = GetDpi().Scale(kSeparatorWidth);
    for (int index = 0; index < GetCount(); ++index)
    {
        // Addressed by index because separators share the id 0 and could not be told apart by it.
        TBBUTTONINFOA info = {sizeof(info), TBIF_BYINDEX | TBIF_STYLE};
        SendMessage(TB_GETBUTTONINFOA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&info));
        if (!(info.fsStyle & TBSTYLE_SEP))
            continue;
        // A separator's image number is its width.
        info.dwMask = TBIF_BYINDEX | TBIF_IMAGE;
        info.iImage = separatorWidth;
        SendMessage(TB_SETBUTTONINFOA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&info));
    }
}

int CToolBar::GetCount() const
{
    return static_cast<int>(SendMessage(TB_BUTTONCOUNT));
}

UINT CToolBar::GetItemID(int index) const
{
    TBBUTTON button = {};
    if (!SendMessage(TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button)))
        return 0;
    // 0 stands both for a separator and for an index without a button.
    return (button.fsStyle & TBSTYLE_SEP) ? 0 : static_cast<UINT>(button.idCommand);
}

void CToolBar::GetItemRect(int index, LPRECT rect) const
{
    // The control gives no rectangle for a hidden button or a bad index; the caller then gets an
    // empty one.
    if (!SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)))
        ::SetRectEmpty(rect);
}

int CToolBar::CommandToIndex(UINT id) const
{
    // The control answers -1 when no button has the id.
    return static_cast<int>(SendMessage(TB_COMMANDTOINDEX, id));
}

UINT CToolBar::GetButtonState(int index) const
{
    TBBUTTON button = {};
    if (!SendMessage(TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button)))
        return 0;
    return button.fsState;
}

CSize CToolBar::CalcFixedLayout(int length, BOOL horizontal)
{
    // The buttons stay in one row wherever the bar is.
    CRect last;
    int count = GetCount();
    if (count > 0)
        GetItemRect(count - 1, &last);
    // The right edge of the last button is the width of the row. At 96 DPI buttons 23 high make
    // the bar 25 high.
    CSize size(last.right, HIWORD(SendMessage(TB_GETBUTTONSIZE)) + GetDpi().Scale(kBottomMargin));
    // A length given for a horizontal bar replaces the width of the row, even when it is smaller.
    if (length > 0 && horizontal)
        size.cx = length;
    return size;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    CToolCmdUI commandUI;
    commandUI.m_pOther = this;
    commandUI.m_nIndexMax = static_cast<UINT>(GetCount());
    for (UINT index = 0; index < commandUI.m_nIndexMax; ++index)
    {
        // One command object serves the whole loop, so index and id are set anew for each button;
        // separators pass through with id 0.
        commandUI.m_nIndex = index;
        commandUI.m_nID = GetItemID(static_cast<int>(index));
        commandUI.DoUpdate(target, disableIfNoHandler);
    }
}

LRESULT CToolBar::OnNotifyMessage(WPARAM, LPARAM lParam)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    // A tooltip asks in ANSI or in wide characters, so both forms are answered; other
    // notifications go to the default handling.
    if (header->code != TTN_GETDISPINFOA && header->code != TTN_GETDISPINFOW)
        return Default();
    CString tooltip = GetCommandTooltip(static_cast<UINT>(header->idFrom));
    if (header->code == TTN_GETDISPINFOA)
    {
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(header);
        // Copied into the structure's own buffer, because the local string is gone once this
        // returns. Longer text is cut to fit.
        lstrcpynA(info->szText, tooltip, sizeof(info->szText));
        info->lpszText = info->szText;
    }
    else
    {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
        // The limit here counts characters, not bytes, hence ARRAYSIZE instead of sizeof.
        lstrcpynW(info->szText, ToWide(tooltip).c_str(), ARRAYSIZE(info->szText));
        info->lpszText = info->szText;
    }
    return 0;
}

void CToolBar::OnMouseMove(UINT, CPoint point)
{
    Default();
    if (GetBarStyle() & CBRS_FLYBY)
    {
        int index = static_cast<int>(SendMessage(TB_HITTEST, 0, reinterpret_cast<LPARAM>(&point)));
        // The hit test is negative over a separator or beside the buttons, and the prompt then
        // goes back to the idle message.
        ShowPromptOf(index >= 0 ? GetItemID(index) : 0);
    }
    // A move handled after the pointer has gone on (the queue lags behind a quick pointer)
    // makes its button hot, and the leave tracking the control then asks for sees the
    // pointer elsewhere: TrackMouseEvent is to report the leave at once, but Wine tracks
    // nothing, and the button would stay hot until the pointer came back.
    POINT cursor = {};
    // Posted rather than sent, so this move is finished before OnMouseLeave runs.
    if (::GetCursorPos(&cursor) && ::WindowFromPoint(cursor) != m_hWnd)
        PostMessage(WM_MOUSELEAVE);
}

void CToolBar::OnMouseLeave()
{
    Default();
    ShowPromptOf(0);
}

void CToolBar::ShowPromptOf(UINT id)
{
    // Moves within the same button stop here, so the status text is written when the button
    // changes and not on each move.
    if (id == m_promptShown || !GetDockingFrame())
        return;
    m_promptShown = id;
    if (id == 0)
    {
        GetDockingFrame()->SetMessageText(IDS_IDLE_MESSAGE);
        return;
    }
    GetDockingFrame()->SetMessageText(id);
    // Windows reports a leave to those who ask, and one request covers one leave; OnMouseLeave
    // then clears the prompt.
    TRACKMOUSEEVENT tracking = {sizeof(tracking), TME_LEAVE, m_hWnd, 0};
    ::TrackMouseEvent(&tracking);
}
