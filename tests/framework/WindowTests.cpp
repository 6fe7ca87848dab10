/*
 * Drives CWnd against real windows: creation and destruction, the map from handles to objects,
 * message dispatch, notifications, painting, subclassing, focus and input. The fixture makes an
 * owner window with a painting child inside it, and further window classes serve as probes. A
 * message enters through the window procedure, is matched by the class's message map and reaches a
 * handler, which leaves a trace such as a counter or a log entry. Messages are sent rather than
 * posted, so the trace is complete when the call returns and the test can compare it at once.
 */
#include "framework/windows/Wnd.h"
#include "tests/support/Input.h"
#include "tests/support/Picture.h"
#include "tests/support/TestOwnerWindow.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);

// Also the id in CControlHost's ON_NOTIFY entry, so the routing test depends on it as well as the
// fixture.
const UINT kChildId = 12;
// Negative, like the notification codes of the common controls. NMHDR stores the code unsigned, so
// it is cast on the way in and compared as an int by the owner.
const int kSampleNotification = -901;

// The argument record of kSampleNotification: a header and a few fields of each kind.
struct SAMPLE_NOTIFY
{
    // Must stay the first member: the record is passed as an NMHDR* and cast back to
    // SAMPLE_NOTIFY*.
    NMHDR hdr;
    int row;
    POINT point;
    char text[16];
    BOOL cancel;
};

// A child that paints through its map (the same drawing for WM_PAINT and WM_PRINTCLIENT),
// notifies its owner and remembers what its mouse handler saw.
class CPaintingChild : public CWnd
{
public:
    // Attributes
    int ncCreates = 0;
    int creates = 0;
    int paints = 0;
    int postNcDestroys = 0;
    std::vector<std::string> destruction; // the last messages, in order
    std::vector<std::pair<UINT, CPoint>> buttonDowns;

    // Operations
    LRESULT Notify(int code, NMHDR* header)
    {
        // Fills in the sender fields, so callers prepare just their own part of the record. The
        // header's address travels in lParam, which lets the owner read the fields behind it and
        // write to them; the owner's answer is returned. The window must exist when this is
        // called.
        header->hwndFrom = GetSafeHwnd();
        header->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
        header->code = static_cast<UINT>(code);
        return GetOwner()->SendMessage(WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header));
    }

    // Fills white, with a red block at (10, 10)-(30, 20) and a red/blue frame at (40, 10)-(60, 30).
    static void Draw(CDC* dc, const CRect& client)
    {
        // The fill covers the whole client area first, which is what allows OnEraseBkgnd to do
        // nothing. Right and bottom edges are excluded, so the red block covers x 10 to 29 and y
        // 10 to 19.
        dc->FillSolidRect(client, kWhite);
        dc->FillSolidRect(CRect(10, 10, 30, 20), kRed);
        // The first colour goes to the top and left edges, the second to the right and bottom
        // edges; the inside stays white.
        dc->Draw3dRect(CRect(40, 10, 60, 30), kRed, kBlue);
    }

protected:
    // Overridables
    void PostNcDestroy() override
    {
        ++postNcDestroys;
        // Tells whether the object still held its handle at this point, so a wrong order of
        // detaching shows up in the list.
        destruction.push_back(GetSafeHwnd() ? "postncdestroy owning" : "postncdestroy");
    }

    // Message handlers
    LRESULT OnNcCreateMessage(WPARAM, LPARAM)
    {
        ++ncCreates;
        // Default processing must supply the result: a zero answer to WM_NCCREATE would stop the
        // creation.
        return Default();
    }
    int OnCreate(LPCREATESTRUCTA createStruct)
    {
        ++creates;
        // Returning -1 from WM_CREATE makes the system destroy the new window and the creation
        // fail. It gives the tests a way to cancel creation: ask for a window without a parent.
        return createStruct->hwndParent ? 0 : -1;
    }
    void OnPaint()
    {
        // Constructing the paint DC validates the update region; without that, WM_PAINT would keep
        // coming back.
        CPaintDC dc(this);
        ++paints;
        CRect client;
        GetClientRect(client);
        Draw(&dc, client);
    }
    // Draws into the DC it is given and leaves paints alone, so that counter stands for WM_PAINT
    // only.
    LRESULT OnPrintClient(CDC* dc, UINT)
    {
        CRect client;
        GetClientRect(client);
        Draw(dc, client);
        return 1;
    }
    // TRUE claims the background is done, which prevents a separate erase before Draw fills the
    // area.
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnLButtonDown(UINT flags, CPoint point) { buttonDowns.emplace_back(flags, point); }
    void OnDestroy() { destruction.push_back("destroy"); }
    void OnNcDestroy()
    {
        // Looks the handle up in the permanent map, to show that the object is still registered
        // while its last window message is being handled.
        destruction.push_back(FromHandlePermanent(GetSafeHwnd()) == this ? "ncdestroy owning" : "ncdestroy");
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintingChild, CWnd)
    ON_MESSAGE(WM_NCCREATE, OnNcCreateMessage)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_NCDESTROY()
    ON_WM_PAINT()
    ON_WM_PRINTCLIENT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

class WindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The rectangle is 100 by 60 pixels, the size the painting and client area tests count on.
        // A failed ASSERT in SetUp keeps the test body from running without a window.
        ASSERT_TRUE(child.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(5, 5, 105, 65), &owner, kChildId));
    }

    // Declared before child because members are destroyed in reverse order: the child object goes
    // while its parent window still exists.
    TestOwnerWindow owner;
    CPaintingChild child;
};

} // namespace

TEST_F(WindowTest, MessagesSentDuringCreationReachTheObject)
{
    EXPECT_EQ(child.ncCreates, 1);
    EXPECT_EQ(child.creates, 1);
    ASSERT_NE(child.GetSafeHwnd(), nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(child.GetSafeHwnd()), &child);
    // FromHandle must find the registered object itself and not make a temporary wrapper for the
    // handle.
    EXPECT_EQ(CWnd::FromHandle(child.GetSafeHwnd()), &child);
    EXPECT_EQ(child.GetParent(), &owner);
    EXPECT_EQ(child.GetOwner(), &owner);
    EXPECT_EQ(child.GetDlgCtrlID(), static_cast<int>(kChildId));
    EXPECT_EQ(owner.GetDlgItem(kChildId), &child);
    EXPECT_TRUE(owner.IsChild(&child));
    CRect client;
    child.GetClientRect(client);
    EXPECT_EQ(client, CRect(0, 0, 100, 60));
}

TEST_F(WindowTest, CreationCancelledByOnCreateLeavesNoWindow)
{
    CPaintingChild orphan; // OnCreate refuses a window without a parent
    // The missing parent makes OnCreate return -1. The object has by then received messages, so it
    // must be detached again and get its PostNcDestroy once, even though no window was ever handed
    // to the caller.
    EXPECT_FALSE(orphan.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    EXPECT_EQ(orphan.creates, 1);
    EXPECT_EQ(orphan.GetSafeHwnd(), nullptr);
    EXPECT_EQ(orphan.postNcDestroys, 1);

    // An unregistered class fails before a window exists, so no message arrives that could end the
    // attachment; the creation code has to undo its own preparation.
    CWnd unknown;
    EXPECT_FALSE(unknown.Create("NoSuchWindowClass", "", WS_CHILD, CRect(0, 0, 10, 10), &owner, 1));
    EXPECT_EQ(unknown.GetSafeHwnd(), nullptr);
    // The creation hook is not left armed: the next window is not taken by `unknown`.
    CPaintingChild next;
    ASSERT_TRUE(next.Create(nullptr, "", WS_CHILD, CRect(0, 0, 10, 10), &owner, 2));
    EXPECT_EQ(unknown.GetSafeHwnd(), nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(next.GetSafeHwnd()), &next);
}

TEST_F(WindowTest, PaintsThroughTheMessageMap)
{
    Picture picture = CapturePicture(child.GetSafeHwnd());
    ASSERT_EQ(picture.Width(), 100);
    ASSERT_EQ(picture.Height(), 60);
    struct Case
    {
        int x;
        int y;
        COLORREF color;
    };
    // The points sit on both sides of the edges: (29, 19) is the last red pixel of the block,
    // while (30, 19) and (29, 20) are already outside. On the frame's top edge red ends at x = 58,
    // because the corner at 59 belongs to the blue right edge.
    const Case cases[] = {
        {0, 0, kWhite},  {99, 59, kWhite}, {10, 10, kRed},  {29, 19, kRed},   {30, 19, kWhite}, {29, 20, kWhite},
        {40, 10, kRed},  {58, 10, kRed},   {59, 10, kBlue}, {40, 29, kBlue},  {59, 29, kBlue},  {50, 20, kWhite},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        EXPECT_EQ(picture.At(c.x, c.y), c.color);
    }
    // The block is 20 pixels wide and 10 high, giving 200.
    EXPECT_EQ(picture.CountPixels(kRed, CRect(10, 10, 30, 20)), 200);

    // Counted from here, since earlier steps may have painted too. UpdateWindow sends WM_PAINT at
    // once, but only if there is an update region, hence the Invalidate before it.
    int before = child.paints;
    child.Invalidate();
    child.UpdateWindow();
    EXPECT_EQ(child.paints, before + 1);
}

TEST_F(WindowTest, TheOwnerRecordsAFaithfulCopyOfEachNotification)
{
    // A notification header does not say how long the record behind it is, so the owner must be
    // told the size before it can keep a full copy.
    owner.ExpectRecord(kSampleNotification, sizeof(SAMPLE_NOTIFY));
    SAMPLE_NOTIFY sent = {};
    sent.row = 42;
    sent.point = {-3, 7};
    strcpy(sent.text, "record");
    child.Notify(kSampleNotification, &sent.hdr);
    NMHDR plain = {};
    child.Notify(NM_CLICK, &plain);

    ASSERT_EQ(owner.Codes(), (std::vector<int>{kSampleNotification, static_cast<int>(NM_CLICK)}));
    const RecordedNotification* received = owner.LastOf(kSampleNotification);
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(received->idFrom, kChildId);
    EXPECT_EQ(received->hwndFrom, child.GetSafeHwnd());
    ASSERT_EQ(received->record.size(), sizeof(SAMPLE_NOTIFY));
    // The bytes can be compared directly because sent is not changed after the notification, and
    // the header was filled in before it went out.
    EXPECT_EQ(memcmp(received->record.data(), &sent, sizeof(sent)), 0);
    EXPECT_EQ(received->As<SAMPLE_NOTIFY>().row, 42);
    EXPECT_STREQ(received->As<SAMPLE_NOTIFY>().text, "record");

    // Codes without a registered size keep the header only.
    EXPECT_EQ(owner.LastOf(NM_CLICK)->record.size(), sizeof(NMHDR));
    // Reading a header-only record as the larger type must throw rather than give fields that were
    // never recorded.
    EXPECT_THROW(owner.LastOf(NM_CLICK)->As<SAMPLE_NOTIFY>(), std::logic_error);
    EXPECT_EQ(owner.CountOf(NM_DBLCLK), 0);
    EXPECT_EQ(owner.LastOf(NM_DBLCLK), nullptr);
}

TEST_F(WindowTest, TheOwnerAnswersAndEditsRecordsAsTold)
{
    owner.ExpectRecord(kSampleNotification, sizeof(SAMPLE_NOTIFY));
    owner.AnswerWith(kSampleNotification, 7);
    // The callback gets the sender's own record, not the copy, so its change to cancel is visible
    // in sent once Notify returns.
    owner.OnNotification(kSampleNotification, [](NMHDR* header) {
        reinterpret_cast<SAMPLE_NOTIFY*>(header)->cancel = TRUE;
    });
    SAMPLE_NOTIFY sent = {};
    EXPECT_EQ(child.Notify(kSampleNotification, &sent.hdr), 7);
    EXPECT_TRUE(sent.cancel);
    // The copy shows the record as sent, before the owner's change.
    EXPECT_FALSE(owner.LastOf(kSampleNotification)->As<SAMPLE_NOTIFY>().cancel);

    NMHDR plain = {};
    // No answer was set for this code, so the result is 0 and not the 7 of the other one.
    EXPECT_EQ(child.Notify(NM_CLICK, &plain), 0);
    owner.ClearNotifications();
    EXPECT_TRUE(owner.Notifications().empty());
}

TEST_F(WindowTest, MouseMessagesReachTheHandlerWithTheirPoint)
{
    struct Case
    {
        int x;
        int y;
        UINT keys;
    };
    // Negative coordinates come with the capture, when the mouse is left or above the window.
    const Case cases[] = {{25, 14, 0}, {0, 0, MK_SHIFT}, {99, 59, MK_CONTROL}, {-5, -7, 0}, {300, 2, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        // Cleared for each case, so that the count of one below refers to this click alone.
        child.buttonDowns.clear();
        SendClick(child.GetSafeHwnd(), c.x, c.y, c.keys);
        ASSERT_EQ(child.buttonDowns.size(), 1u);
        // The key flags of a button-down message include the button being pressed, so MK_SHIFT
        // arrives as MK_SHIFT | MK_LBUTTON.
        EXPECT_EQ(child.buttonDowns[0].first, c.keys | MK_LBUTTON);
        // Coordinates travel as 16-bit words: -5 is sent as 0xFFFB and must be sign-extended, or
        // it would arrive as 65531.
        EXPECT_EQ(child.buttonDowns[0].second, CPoint(c.x, c.y));
    }
}

TEST_F(WindowTest, DestroyingTheWindowDetachesTheObject)
{
    // Saved beforehand, because the object gives up its handle during destruction.
    HWND hwnd = child.GetSafeHwnd();
    EXPECT_TRUE(child.DestroyWindow());
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(child.GetSafeHwnd(), nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
    // A dead handle must not get a temporary wrapper either.
    EXPECT_EQ(CWnd::FromHandle(hwnd), nullptr);
    EXPECT_EQ(child.postNcDestroys, 1);
    // The handlers see the window still owned; PostNcDestroy comes after the object let go.
    EXPECT_EQ(child.destruction, (std::vector<std::string>{"destroy", "ncdestroy owning", "postncdestroy"}));
}

TEST_F(WindowTest, DestroyingTheParentDetachesTheChild)
{
    TestOwnerWindow other;
    CPaintingChild inner;
    ASSERT_TRUE(inner.Create(nullptr, "", WS_CHILD, CRect(0, 0, 10, 10), &other, 3));
    HWND hwnd = inner.GetSafeHwnd();
    // The system destroys child windows along with their parent, so no method of inner is called
    // here; the object has to detach itself in response to its window's messages.
    other.DestroyWindow();
    EXPECT_EQ(inner.GetSafeHwnd(), nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
}

namespace {

// Deletes itself after its window's last message.
class CSelfDeletingWnd : public CWnd
{
public:
    // The flag belongs to the caller and must outlive the object, since the destructor writes to
    // it.
    explicit CSelfDeletingWnd(bool* deleted) : m_deleted(deleted) {}
    ~CSelfDeletingWnd() override { *m_deleted = true; }

protected:
    // Once this returns the object is gone, so the code that calls PostNcDestroy must not touch
    // any member afterwards.
    void PostNcDestroy() override { delete this; }

private:
    bool* m_deleted;
};

} // namespace

TEST_F(WindowTest, PostNcDestroyMayDeleteTheObject)
{
    bool deleted = false;
    auto* wnd = new CSelfDeletingWnd(&deleted);
    ASSERT_TRUE(wnd->Create(nullptr, "", WS_CHILD, CRect(0, 0, 10, 10), &owner, 4));
    // Destruction goes by the handle and frees wnd, so the checks that follow use just this copy
    // and the flag.
    HWND hwnd = wnd->GetSafeHwnd();
    ::DestroyWindow(hwnd);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
}

TEST_F(WindowTest, DeletingTheObjectDestroysItsWindow)
{
    HWND hwnd = nullptr;
    {
        // The inner scope ends the object's life while its window still exists; the destructor has
        // to destroy the window and remove the map entry.
        CWnd wnd;
        ASSERT_TRUE(wnd.Create(nullptr, "", WS_CHILD, CRect(0, 0, 10, 10), &owner, 5));
        hwnd = wnd.GetSafeHwnd();
    }
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
}

TEST_F(WindowTest, WindowsNoObjectOwnsGetTemporaryWrappers)
{
    // Created straight through the Win32 API, so no CWnd object is attached to this window.
    HWND foreign = ::CreateWindowExA(0, "STATIC", "foreign", WS_CHILD, 0, 0, 10, 10, owner.GetSafeHwnd(), nullptr,
                                     nullptr, nullptr);
    ASSERT_NE(foreign, nullptr);
    CWnd* wrapper = CWnd::FromHandle(foreign);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->GetSafeHwnd(), foreign);
    EXPECT_EQ(CWnd::FromHandle(foreign), wrapper); // the same wrapper until the map is emptied
    EXPECT_EQ(CWnd::FromHandlePermanent(foreign), nullptr);
    CString text;
    wrapper->GetWindowText(text);
    EXPECT_EQ(text, "foreign");
    // The pointer in wrapper must not be used from here on.
    CWnd::DeleteTempMap();
    EXPECT_TRUE(::IsWindow(foreign)); // dropping a wrapper leaves its window alone
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
    ::DestroyWindow(foreign);
}

TEST_F(WindowTest, StylesAreModifiedInPlace)
{
    EXPECT_FALSE(child.GetStyle() & WS_BORDER);
    // SWP_FRAMECHANGED makes the window recompute its frame; without it the new border would not
    // yet have shrunk the client area from 100 by 60 to 98 by 58.
    EXPECT_TRUE(child.ModifyStyle(0, WS_BORDER, SWP_FRAMECHANGED));
    EXPECT_TRUE(child.GetStyle() & WS_BORDER);
    EXPECT_FALSE(child.ModifyStyle(0, WS_BORDER)); // no change
    CRect client;
    child.GetClientRect(client);
    EXPECT_EQ(client, CRect(0, 0, 98, 58)); // the frame took a pixel each side
    // The first argument lists the bits to remove, the second the bits to add; the call below
    // takes the same bit off again.
    EXPECT_TRUE(child.ModifyStyleEx(0, WS_EX_LAYOUTRTL));
    EXPECT_TRUE(child.GetExStyle() & WS_EX_LAYOUTRTL);
    EXPECT_TRUE(child.ModifyStyleEx(WS_EX_LAYOUTRTL, 0));
    EXPECT_FALSE(child.GetExStyle() & WS_EX_LAYOUTRTL);
}

TEST_F(WindowTest, CoordinatesConvertBetweenClientAndScreen)
{
    CRect window;
    child.GetWindowRect(window);
    CPoint point(0, 0);
    child.ClientToScreen(&point);
    // The child has no border at this point, so its client origin coincides with the window's top
    // left corner.
    EXPECT_EQ(point, window.TopLeft());
    CRect rect(1, 2, 3, 4);
    child.ClientToScreen(rect);
    // Undoes the conversion above; both corners must be shifted by the same offset for the
    // rectangle to come back unchanged.
    child.ScreenToClient(rect);
    EXPECT_EQ(rect, CRect(1, 2, 3, 4));
    child.ScreenToClient(&point);
    EXPECT_EQ(point, CPoint(0, 0));

    // The position is relative to the parent and the rectangle holds edges, not sizes: 60 - 20 =
    // 40 wide and 50 - 30 = 20 high.
    child.MoveWindow(CRect(20, 30, 60, 50));
    CRect client;
    child.GetClientRect(client);
    EXPECT_EQ(client, CRect(0, 0, 40, 20));
    child.ShowWindow(SW_HIDE);
    EXPECT_FALSE(child.IsWindowVisible());
    child.EnableWindow(FALSE);
    EXPECT_FALSE(child.IsWindowEnabled());
}

TEST_F(WindowTest, ScrollBarsKeepTheirRangeAndLimit)
{
    child.ModifyStyle(0, WS_VSCROLL, SWP_FRAMECHANGED);
    // The structure's cbSize, which the Win32 call needs, is left at 0 here and in read below;
    // filling it in is the wrapper's job.
    SCROLLINFO info = {};
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = 99;
    info.nPage = 10;
    info.nPos = 5;
    child.SetScrollInfo(SB_VERT, &info);
    EXPECT_EQ(child.GetScrollPos(SB_VERT), 5);
    // The last position still shows a full page: 99 - 10 + 1 = 90. The same limit holds the
    // position when 200 is asked for below.
    EXPECT_EQ(child.GetScrollLimit(SB_VERT), 90);
    child.SetScrollPos(SB_VERT, 200);
    EXPECT_EQ(child.GetScrollPos(SB_VERT), 90);
    SCROLLINFO read = {};
    ASSERT_TRUE(child.GetScrollInfo(SB_VERT, &read, SIF_PAGE));
    EXPECT_EQ(read.nPage, 10u);
}

namespace {

// Records which handlers ran with which arguments, as text.
class CMessageLog : public CWnd
{
public:
    // Handlers append here in the order they run. Creating the window already adds entries, so
    // tests clear the list before a message whose log they compare as a whole.
    std::vector<std::string> entries;
    std::string Last() const { return entries.empty() ? "" : entries.back(); }

protected:
    void Add(const std::string& text) { entries.push_back(text); }
    // Only tells null from not null, since a pointer's value changes from run to run and could not
    // stand in an expected text.
    static std::string Of(CWnd* wnd) { return wnd ? "wnd" : "null"; }
    static std::string Of(CPoint point) { return std::to_string(point.x) + "," + std::to_string(point.y); }
    static std::string Of(UINT a, UINT b, UINT c)
    {
        return std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c);
    }

    void OnSize(UINT type, int cx, int cy) { Add("size " + Of(type, cx, cy)); }
    void OnKeyDown(UINT key, UINT repeat, UINT flags) { Add("keydown " + Of(key, repeat, flags)); }
    void OnKeyUp(UINT key, UINT repeat, UINT flags) { Add("keyup " + Of(key, repeat, flags)); }
    void OnSysKeyDown(UINT key, UINT repeat, UINT flags) { Add("syskeydown " + Of(key, repeat, flags)); }
    void OnSysKeyUp(UINT key, UINT repeat, UINT flags) { Add("syskeyup " + Of(key, repeat, flags)); }
    void OnChar(UINT ch, UINT repeat, UINT flags) { Add("char " + Of(ch, repeat, flags)); }
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point)
    {
        Add("wheel " + std::to_string(flags) + " " + std::to_string(delta) + " " + Of(point));
        // A distinctive value, as in some other handlers here: it lets the test see that the
        // handler's own result reaches the sender instead of a default 0.
        return 5;
    }
    void OnMouseMove(UINT flags, CPoint point) { Add("move " + std::to_string(flags) + " " + Of(point)); }
    void OnLButtonDown(UINT flags, CPoint point) { Add("lbuttondown " + std::to_string(flags) + " " + Of(point)); }
    void OnLButtonUp(UINT flags, CPoint point) { Add("lbuttonup " + std::to_string(flags) + " " + Of(point)); }
    void OnLButtonDblClk(UINT flags, CPoint point) { Add("dblclk " + std::to_string(flags) + " " + Of(point)); }
    void OnRButtonDown(UINT flags, CPoint point) { Add("rbuttondown " + std::to_string(flags) + " " + Of(point)); }
    void OnRButtonUp(UINT flags, CPoint point) { Add("rbuttonup " + std::to_string(flags) + " " + Of(point)); }
    void OnMouseLeave() { Add("leave"); }
    void OnContextMenu(CWnd* wnd, CPoint point) { Add("contextmenu " + Of(wnd) + " " + Of(point)); }
    void OnTimer(UINT_PTR id) { Add("timer " + std::to_string(id)); }
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
    {
        Add("setcursor " + Of(wnd) + " " + std::to_string(hitTest) + " " + std::to_string(message));
        return TRUE;
    }
    UINT OnGetDlgCode()
    {
        Add("getdlgcode");
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    }
    void OnSetFocus(CWnd* wnd) { Add("setfocus " + Of(wnd)); }
    void OnKillFocus(CWnd* wnd) { Add("killfocus " + Of(wnd)); }
    void OnCaptureChanged(CWnd* wnd) { Add("capturechanged " + Of(wnd)); }
    void OnEnable(BOOL enable) { Add("enable " + std::to_string(enable)); }
    void OnShowWindow(BOOL show, UINT status) { Add("show " + std::to_string(show) + " " + std::to_string(status)); }
    void OnSysColorChange() { Add("syscolorchange"); }
    void OnSettingChange(UINT flags, const char* section)
    {
        Add("settingchange " + std::to_string(flags) + " " + (section ? section : "null"));
    }
    void OnStyleChanged(int type, LPSTYLESTRUCT styles)
    {
        Add("stylechanged " + std::to_string(type) + " " + std::to_string(styles->styleNew));
    }
    LRESULT OnNcHitTest(CPoint point)
    {
        // Logs the point as received; for this message, as for the wheel and the context menu,
        // Windows sends screen coordinates.
        Add("nchittest " + Of(point));
        return HTVSCROLL;
    }
    void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params)
    {
        // One field read through the pointer is enough to show that lParam was unpacked as the
        // right structure.
        Add("nccalcsize " + std::to_string(calcValidRects) + " " + std::to_string(params->rgrc[0].right));
    }
    void OnNcPaint() { Add("ncpaint"); }
    BOOL OnEraseBkgnd(CDC* dc)
    {
        // The text colour identifies the DC: the test sets an unusual one on its own DC and
        // expects to find it here.
        Add("erasebkgnd " + std::to_string(dc->GetTextColor()));
        return TRUE;
    }
    LRESULT OnPrintClient(CDC* dc, UINT flags)
    {
        Add("printclient " + std::to_string(dc->GetTextColor()) + " " + std::to_string(flags));
        return 1;
    }
    // The trailing 0 just fills the third place of Of, which explains the extra number in the
    // expected scroll texts.
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar) { Add("vscroll " + Of(code, pos, 0) + " " + Of(bar)); }
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar) { Add("hscroll " + Of(code, pos, 0) + " " + Of(bar)); }
    LRESULT OnUserMessage(WPARAM wParam, LPARAM lParam)
    {
        Add("user " + std::to_string(wParam) + " " + std::to_string(lParam));
        return 9;
    }
    LRESULT OnRegisteredMessage(WPARAM wParam, LPARAM)
    {
        Add("registered " + std::to_string(wParam));
        return 10;
    }

    DECLARE_MESSAGE_MAP()
};

// The system assigns this number at run time, so unlike WM_APP + 1 it is not a compile-time
// constant and has its own kind of map entry.
const UINT kRegisteredMessage = ::RegisterWindowMessageA("TabulonWindowTestMessage");

// A handler is reached only through its entry here; without one the message would go to default
// processing and leave no log.
BEGIN_MESSAGE_MAP(CMessageLog, CWnd)
    ON_WM_SIZE()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_SYSKEYDOWN()
    ON_WM_SYSKEYUP()
    ON_WM_CHAR()
    ON_WM_MOUSEWHEEL()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSELEAVE()
    ON_WM_CONTEXTMENU()
    ON_WM_TIMER()
    ON_WM_SETCURSOR()
    ON_WM_GETDLGCODE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_CAPTURECHANGED()
    ON_WM_ENABLE()
    ON_WM_SHOWWINDOW()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_SETTINGCHANGE()
    ON_WM_STYLECHANGED()
    ON_WM_NCHITTEST()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_ERASEBKGND()
    ON_WM_PRINTCLIENT()
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
    ON_MESSAGE(WM_APP + 1, OnUserMessage)
    ON_REGISTERED_MESSAGE(kRegisteredMessage, OnRegisteredMessage)
END_MESSAGE_MAP()

} // namespace

TEST_F(WindowTest, MessageEntriesUnpackTheirArguments)
{
    CMessageLog wnd;
    ASSERT_TRUE(wnd.Create(nullptr, "", WS_CHILD, CRect(0, 0, 50, 50), &owner, 6));
    HWND self = wnd.GetSafeHwnd();
    static const char section[] = "intl";
    // The old style comes first and the new one second; the handler logs the new one.
    STYLESTRUCT styles = {WS_CHILD, WS_CHILD | WS_BORDER};
    NCCALCSIZE_PARAMS sizes = {};
    sizes.rgrc[0] = CRect(0, 0, 77, 10);
    // A DC the handlers can tell by its text colour, 0x030201.
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
    memory.SetTextColor(RGB(1, 2, 3));
    // WM_ERASEBKGND and WM_PRINTCLIENT carry their DC in wParam. The colour 0x030201 appears in
    // the log as decimal 197121.
    WPARAM hdc = reinterpret_cast<WPARAM>(memory.GetSafeHdc());
    struct Case
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        std::string log;
        LRESULT result;
    };
    // The raw words are packed as Windows packs them, and the log shows them taken apart. For
    // WM_KEYDOWN the low word 3 is the repeat count and the high word 0x150 gives 336. For the
    // wheel, the high word of wParam is the signed delta -240 and the low word the keys, 8 for
    // MK_CONTROL. A scroll message with lParam 0 comes from the window's own bar, so the bar is
    // null.
    const Case cases[] = {
        {WM_SIZE, SIZE_RESTORED, MAKELPARAM(120, 80), "size 0 120 80", 0},
        {WM_KEYDOWN, VK_DOWN, MAKELPARAM(3, 0x150), "keydown 40 3 336", 0},
        {WM_KEYUP, VK_DOWN, MAKELPARAM(1, 0xC150), "keyup 40 1 49488", 0},
        {WM_SYSKEYDOWN, VK_F10, MAKELPARAM(1, 0x44), "syskeydown 121 1 68", 0},
        {WM_SYSKEYUP, VK_F10, MAKELPARAM(1, 0xC044), "syskeyup 121 1 49220", 0},
        {WM_CHAR, 'a', 1, "char 97 1 0", 0},
        {WM_CHAR, 0xE9, 1, "char 233 1 0", 0}, // a character above 127 stays positive
        {WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, static_cast<WORD>(-240)), MAKELPARAM(300, 400), "wheel 8 -240 300,400", 5},
        {WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(-2), 3), "move 1 -2,3", 0},
        {WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(4, 5), "rbuttondown 2 4,5", 0},
        {WM_RBUTTONUP, 0, MAKELPARAM(4, 5), "rbuttonup 0 4,5", 0},
        {WM_LBUTTONUP, MK_SHIFT, MAKELPARAM(6, 7), "lbuttonup 4 6,7", 0},
        {WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(6, 7), "dblclk 1 6,7", 0},
        {WM_MOUSELEAVE, 0, 0, "leave", 0},
        {WM_CONTEXTMENU, reinterpret_cast<WPARAM>(self), -1, "contextmenu wnd -1,-1", 0},
        {WM_TIMER, 7, 0, "timer 7", 0},
        {WM_SETCURSOR, reinterpret_cast<WPARAM>(self), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE), "setcursor wnd 1 512", TRUE},
        {WM_GETDLGCODE, 0, 0, "getdlgcode", DLGC_WANTARROWS | DLGC_WANTCHARS},
        {WM_SETFOCUS, 0, 0, "setfocus null", 0},
        {WM_KILLFOCUS, reinterpret_cast<WPARAM>(owner.GetSafeHwnd()), 0, "killfocus wnd", 0},
        {WM_CAPTURECHANGED, 0, 0, "capturechanged null", 0},
        {WM_ENABLE, TRUE, 0, "enable 1", 0},
        {WM_SHOWWINDOW, TRUE, SW_PARENTOPENING, "show 1 3", 0},
        {WM_SYSCOLORCHANGE, 0, 0, "syscolorchange", 0},
        {WM_SETTINGCHANGE, SPI_SETWHEELSCROLLLINES, reinterpret_cast<LPARAM>(section), "settingchange 105 intl", 0},
        {WM_STYLECHANGED, static_cast<WPARAM>(GWL_STYLE), reinterpret_cast<LPARAM>(&styles),
         "stylechanged -16 " + std::to_string(WS_CHILD | WS_BORDER), 0},
        {WM_NCHITTEST, 0, MAKELPARAM(10, 20), "nchittest 10,20", HTVSCROLL},
        {WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&sizes), "nccalcsize 0 77", 0},
        {WM_NCPAINT, 1, 0, "ncpaint", 0},
        {WM_ERASEBKGND, hdc, 0, "erasebkgnd 197121", TRUE},
        {WM_PRINTCLIENT, hdc, PRF_CLIENT, "printclient 197121 4", 1},
        {WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 44), 0, "vscroll 5 44 0 null", 0},
        {WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), 0, "hscroll 1 0 0 null", 0},
        {WM_APP + 1, 3, -4, "user 3 -4", 9},
        {kRegisteredMessage, 11, 0, "registered 11", 10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.log);
        wnd.entries.clear();
        // Sent to the handle rather than called on the object, so the message passes through the
        // window procedure and the map.
        LRESULT result = ::SendMessageA(self, c.message, c.wParam, c.lParam);
        // Comparing the whole list also catches a second handler that ran for the same message.
        EXPECT_EQ(wnd.entries, std::vector<std::string>{c.log});
        EXPECT_EQ(result, c.result);
    }
}

TEST_F(WindowTest, InputHelpersSendWhatTheSystemWould)
{
    CMessageLog wnd;
    ASSERT_TRUE(wnd.Create(nullptr, "", WS_CHILD, CRect(0, 0, 50, 50), &owner, 6));
    wnd.entries.clear();
    SendDoubleClick(wnd.GetSafeHwnd(), 3, 4, MK_CONTROL);
    // MK_CONTROL is 8 and MK_LBUTTON is 1, so a press carries 9 and a release, with the button
    // already up, carries 8. The second press comes as a double click in place of another
    // button-down message.
    EXPECT_EQ(wnd.entries, (std::vector<std::string>{"lbuttondown 9 3,4", "lbuttonup 8 3,4", "dblclk 9 3,4",
                                                     "lbuttonup 8 3,4"}));
    wnd.entries.clear();
    SendKey(wnd.GetSafeHwnd(), VK_DOWN);
    SendChar(wnd.GetSafeHwnd(), 'q');
    // Asked of the system because scan codes depend on the keyboard layout. On release, 0xC000
    // adds the bits for "was down before" and "is being released".
    UINT scan = ::MapVirtualKeyA(VK_DOWN, MAPVK_VK_TO_VSC);
    EXPECT_EQ(wnd.entries, (std::vector<std::string>{"keydown 40 1 " + std::to_string(scan),
                                                     "keyup 40 1 " + std::to_string(scan | 0xC000), "char 113 1 0"}));
}

TEST_F(WindowTest, ScrollMessagesFromAScrollBarControlCarryIt)
{
    CMessageLog wnd;
    ASSERT_TRUE(wnd.Create(nullptr, "", WS_CHILD, CRect(0, 0, 50, 50), &owner, 6));
    HWND bar = ::CreateWindowExA(0, "SCROLLBAR", "", WS_CHILD | SBS_VERT, 0, 0, 10, 40, wnd.GetSafeHwnd(), nullptr,
                                 nullptr, nullptr);
    ASSERT_NE(bar, nullptr);
    ::SendMessageA(wnd.GetSafeHwnd(), WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), reinterpret_cast<LPARAM>(bar));
    // With the control's handle in lParam the handler gets a wrapper for it, logged as "wnd",
    // where a window's own scroll bar gives null.
    EXPECT_EQ(wnd.Last(), "vscroll 1 0 0 wnd");
    CScrollBar* wrapper = CScrollBar::FromHandle(bar);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->GetSafeHwnd(), bar);
    EXPECT_TRUE(wrapper->IsKindOf(RUNTIME_CLASS(CScrollBar)));
    // A plain wrapper of the same window is a different object of its own class.
    EXPECT_FALSE(CWnd::FromHandle(bar)->IsKindOf(RUNTIME_CLASS(CScrollBar)));
    // Drops the temporary wrappers made above, so none is left in the map when the bar is
    // destroyed with its parent.
    CWnd::DeleteTempMap();
}

namespace {

// An EDIT taken over after creation: characters pass through OnChar, which drops 'x'.
class CFilteringEdit : public CWnd
{
public:
    int chars = 0;

protected:
    void OnChar(UINT ch, UINT, UINT)
    {
        // Counts the dropped characters too. Default passes the character on to the EDIT's own
        // procedure; when it is not called, the control never sees it.
        ++chars;
        if (ch != 'x')
            Default();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFilteringEdit, CWnd)
    ON_WM_CHAR()
END_MESSAGE_MAP()

const UINT kEditId = 21;
// This id and the next share the ON_COMMAND entries of one map, so they must differ from each
// other.
const UINT kButtonId = 22;
const UINT kMenuCommand = 23;

// Hosts an EDIT and a button, and takes their notifications and a menu command.
class CControlHost : public CWnd
{
public:
    int editChanges = 0;
    int buttonClicks = 0;
    int menuCommands = 0;
    std::vector<int> notifiedRows;

protected:
    void OnEditChange() { ++editChanges; }
    void OnButton() { ++buttonClicks; }
    void OnMenuCommand() { ++menuCommands; }
    void OnSampleNotify(NMHDR* header, LRESULT* result)
    {
        // The cast is valid because the map entry lets through one code from one control id. The
        // answer goes back through result and becomes what the sender of WM_NOTIFY receives.
        notifiedRows.push_back(reinterpret_cast<SAMPLE_NOTIFY*>(header)->row);
        *result = 5;
    }
    DECLARE_MESSAGE_MAP()
};

// ON_NOTIFY and ON_CONTROL match on both the notification code and the control id; ON_COMMAND
// serves button clicks as well as menu commands.
BEGIN_MESSAGE_MAP(CControlHost, CWnd)
    ON_NOTIFY(kSampleNotification, kChildId, OnSampleNotify)
    ON_CONTROL(EN_CHANGE, kEditId, OnEditChange)
    ON_COMMAND(kButtonId, OnButton)
    ON_COMMAND(kMenuCommand, OnMenuCommand)
END_MESSAGE_MAP()

} // namespace

TEST_F(WindowTest, SubclassedEditRoutesThroughTheMapAndStillEdits)
{
    CControlHost host;
    ASSERT_TRUE(host.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &owner, 7));
    HWND editHwnd = ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 150, 20,
                                      host.GetSafeHwnd(), reinterpret_cast<HMENU>(kEditId), nullptr, nullptr);
    ASSERT_NE(editHwnd, nullptr);

    CFilteringEdit edit;
    // Finds the control by its id among host's children and puts the object in front of its window
    // procedure; the window itself is not created anew.
    ASSERT_TRUE(edit.SubclassDlgItem(kEditId, &host));
    EXPECT_EQ(edit.GetSafeHwnd(), editHwnd);
    EXPECT_EQ(CWnd::FromHandlePermanent(editHwnd), &edit);
    EXPECT_FALSE(CFilteringEdit().SubclassWindow(editHwnd)); // one owner per window

    // Four characters reach OnChar and the two 'x' are dropped, so the text becomes "ab" and
    // changes twice.
    SendText(editHwnd, "axbx");
    EXPECT_EQ(edit.chars, 4);
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, "ab");
    EXPECT_EQ(host.editChanges, 2); // EN_CHANGE reached the parent's map

    // Gives the window its former procedure back without destroying it, so the next 'x' is neither
    // counted nor filtered.
    EXPECT_EQ(edit.UnsubclassWindow(), editHwnd);
    EXPECT_EQ(CWnd::FromHandlePermanent(editHwnd), nullptr);
    SendText(editHwnd, "x");
    EXPECT_EQ(edit.chars, 4);
    ::GetWindowTextA(editHwnd, text.GetBuffer(16), 16);
    // The API wrote straight into the string's buffer; the length has to be set again before the
    // comparison.
    text.ReleaseBuffer();
    EXPECT_EQ(text, "abx");

    HWND button = ::CreateWindowExA(0, "BUTTON", "Go", WS_CHILD | BS_PUSHBUTTON, 0, 30, 50, 20, host.GetSafeHwnd(),
                                    reinterpret_cast<HMENU>(kButtonId), nullptr, nullptr);
    ASSERT_NE(button, nullptr);
    ::SendMessageA(button, BM_CLICK, 0, 0);
    EXPECT_EQ(host.buttonClicks, 1);
    // The high word of wParam is 0 for a menu and 1 for an accelerator; both must end up in the
    // same handler.
    host.SendMessage(WM_COMMAND, MAKEWPARAM(kMenuCommand, 0), 0);
    host.SendMessage(WM_COMMAND, MAKEWPARAM(kMenuCommand, 1), 0); // from an accelerator
    EXPECT_EQ(host.menuCommands, 2);
}

TEST_F(WindowTest, NotificationsAreRoutedToTheMapOfTheParent)
{
    CControlHost host;
    ASSERT_TRUE(host.Create(nullptr, "", WS_CHILD, CRect(0, 0, 200, 100), &owner, 7));
    CPaintingChild handled;
    ASSERT_TRUE(handled.Create(nullptr, "", WS_CHILD, CRect(0, 0, 10, 10), &host, kChildId));
    CPaintingChild other;
    // Same parent and same record as handled, but another id, so the map entry must not match.
    ASSERT_TRUE(other.Create(nullptr, "", WS_CHILD, CRect(0, 0, 10, 10), &host, kChildId + 1));

    SAMPLE_NOTIFY record = {};
    record.row = 3;
    EXPECT_EQ(handled.Notify(kSampleNotification, &record.hdr), 5);
    NMHDR click = {};
    EXPECT_EQ(handled.Notify(NM_CLICK, &click), 0);  // another code
    EXPECT_EQ(other.Notify(kSampleNotification, &record.hdr), 0); // another control
    // Three notifications were sent, and the one with both the right code and the right id is the
    // only one recorded.
    EXPECT_EQ(host.notifiedRows, std::vector<int>{3});
}

namespace {

// Swallows Escape before it is dispatched.
class CEscapeFilter : public CWnd
{
public:
    // TRUE means the message has been dealt with and must not be dispatched any further.
    BOOL PreTranslateMessage(MSG* msg) override { return msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE; }
};

} // namespace

TEST_F(WindowTest, QueuedMessagesAreOfferedToTheWindowAndItsParents)
{
    CEscapeFilter filter;
    ASSERT_TRUE(filter.Create(nullptr, "", WS_CHILD, CRect(0, 0, 50, 50), &owner, 8));
    CWnd inner;
    ASSERT_TRUE(inner.Create(nullptr, "", WS_CHILD, CRect(0, 0, 10, 10), &filter, 9));
    // These messages are filled in by hand and passed directly to the walk, so no message loop is
    // needed.
    MSG escape = {inner.GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
    MSG other = {inner.GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    // The walk starts at the message's window and climbs through its parents: inner lets Escape
    // pass, then filter takes it. Return is taken by neither, so the next call gives FALSE.
    EXPECT_TRUE(CWnd::WalkPreTranslateTree(owner.GetSafeHwnd(), &escape));
    EXPECT_FALSE(CWnd::WalkPreTranslateTree(owner.GetSafeHwnd(), &other));
    // The walk stops at `stop`: the filter above it is not asked.
    EXPECT_FALSE(CWnd::WalkPreTranslateTree(inner.GetSafeHwnd(), &escape));
}

TEST_F(WindowTest, HeldKeysShowInTheKeyState)
{
    EXPECT_FALSE(::GetKeyState(VK_SHIFT) & 0x8000);
    {
        // The key counts as held for the lifetime of this object; the inner scope ends it so that
        // the state can be checked again afterwards. The bit 0x8000 of GetKeyState means "down".
        HeldKeys shift({VK_SHIFT});
        EXPECT_TRUE(::GetKeyState(VK_SHIFT) & 0x8000);
        EXPECT_FALSE(::GetKeyState(VK_CONTROL) & 0x8000);
    }
    EXPECT_FALSE(::GetKeyState(VK_SHIFT) & 0x8000);
}

TEST_F(WindowTest, TextAndFontAreTheWindows)
{
    child.SetWindowText("Caption");
    CString text;
    child.GetWindowText(text);
    EXPECT_EQ(text, "Caption");

    HWND edit = ::CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 50, 20, owner.GetSafeHwnd(), nullptr, nullptr,
                                  nullptr);
    CWnd wrapper;
    // Takes on a window that already exists, so the object becomes its owner without having
    // created it.
    ASSERT_TRUE(wrapper.Attach(edit));
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(100, "Arial"));
    // The control borrows the font's handle and does not own it; the control is destroyed at the
    // end of the test, while font is still alive.
    wrapper.SetFont(font);
    EXPECT_EQ(wrapper.GetFont(), static_cast<HFONT>(font));
    // Detaching first leaves the window to the explicit destruction below; otherwise the wrapper's
    // destructor would be responsible for it.
    EXPECT_EQ(wrapper.Detach(), edit);
    ::DestroyWindow(edit);
}

TEST_F(WindowTest, FocusAndCaptureMoveBetweenWindows)
{
    CMessageLog wnd;
    ASSERT_TRUE(wnd.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &owner, 6));
    wnd.SetFocus();
    EXPECT_EQ(CWnd::GetFocus(), &wnd);
    // Tests just the beginning of the entry, because whether some window had the focus before
    // depends on the state the test starts in.
    EXPECT_EQ(wnd.Last().rfind("setfocus", 0), 0u);
    // SetFocus returns the window that had the focus until now. That window is told who gains it,
    // hence "killfocus wnd" and not null.
    EXPECT_EQ(child.SetFocus(), &wnd);
    EXPECT_EQ(wnd.Last(), "killfocus wnd");
    EXPECT_EQ(CWnd::GetFocus(), &child);

    wnd.SetCapture();
    EXPECT_EQ(CWnd::GetCapture(), &wnd);
    EXPECT_TRUE(CWnd::ReleaseCapture());
    // Nobody takes over the capture on release, so the message names no window.
    EXPECT_EQ(wnd.Last(), "capturechanged null");
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}
