// CBufferedWnd: a window that draws its whole client area off screen and copies the
// picture in one blit, so nothing flickers. It answers WM_PAINT, WM_PRINTCLIENT and
// WM_ERASEBKGND itself; a derived window only overrides DrawBuffered. With a kept image
// the last picture is copied again until MarkImageStale; without one every paint draws.
//
// The buffer is laid out as the window is: in a right-to-left window placement mirrors
// while text and bitmaps drawn into the buffer stay readable, and the copy to the screen
// does not mirror the picture a second time.
#pragma once

#include "framework/windows/DC.h"
#include "framework/windows/Gdi.h"
#include "framework/windows/Wnd.h"

#include <windows.h>

namespace BufferedPainting
{
// The layout (0 or LAYOUT_RTL) a buffer of `window` draws with.
DWORD WindowLayout(HWND window);
// Makes `image` a bitmap of `size` unless it already is one; FALSE when none could be made.
BOOL PrepareImage(CBitmap& image, const CSize& size);
// Copies `image` to (0, 0) of `target` as it is, never mirrored.
void CopyImage(CDC* target, const CBitmap& image);
} // namespace BufferedPainting

template <class TBase = CWnd>
class CBufferedWnd : public TBase
{
public:
    // Attributes
    // Keep the last picture and copy it again at each paint until MarkImageStale.
    void SetImageKept(BOOL keep)
    {
        m_keepImage = keep;
        if (!keep)
            m_image.DeleteObject();
        m_imageStale = TRUE;
    }
    BOOL IsImageStale() const { return m_imageStale || !m_image.GetSafeHandle(); }
    // The next paint draws again; it does not invalidate the window.
    void MarkImageStale() { m_imageStale = TRUE; }

protected:
    // Draws the whole client area, in client coordinates, into the buffer `dc`.
    virtual void DrawBuffered(CDC* dc) = 0;

    // Message handlers
    // void OnPaint()
    void OnPaint()
    {
        CPaintDC paintDC(this);
        PaintBuffered(&paintDC, TRUE);
    }
    // LRESULT OnPrintClient(CDC* dc, UINT flags)
    LRESULT OnPrintClient(CDC* dc, UINT)
    {
        // The picture the screen shows: the kept one while there is one.
        if (m_keepImage && m_image.GetSafeHandle())
            BufferedPainting::CopyImage(dc, m_image);
        else
            DrawInto(dc);
        return 1;
    }
    // BOOL OnEraseBkgnd(CDC* dc)
    BOOL OnEraseBkgnd(CDC*) { return TRUE; } // the picture covers everything

    // Answers a WM_PAINT into its paint DC: draws first when the picture is stale and
    // `mayDraw` (a window may hold a stale picture on screen for a while), then copies it.
    void PaintBuffered(CDC* paintDC, BOOL mayDraw)
    {
        if (!m_keepImage)
        {
            DrawInto(paintDC);
            return;
        }
        if (IsImageStale() && mayDraw && Redraw())
            m_imageStale = FALSE;
        if (m_image.GetSafeHandle())
            BufferedPainting::CopyImage(paintDC, m_image);
    }

    static const MessageMap* GetThisMessageMap()
    {
        using ThisClass = CBufferedWnd<TBase>;
        static const MessageMapEntry entries[] = {
            ON_WM_PAINT()
            ON_WM_PRINTCLIENT()
            ON_WM_ERASEBKGND()
            {0, 0, 0, 0, nullptr}};
        static const MessageMap map = {&TBase::GetThisMessageMap, entries};
        return &map;
    }
    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }

private:
    CRect ClientRect() const
    {
        CRect client;
        this->GetClientRect(&client);
        return client;
    }

    // Draws the kept image anew; FALSE when the window has no area or no bitmap could be made.
    BOOL Redraw()
    {
        CRect client = ClientRect();
        if (client.IsRectEmpty() || !BufferedPainting::PrepareImage(m_image, client.Size()))
            return FALSE;
        CMemoryDC memory(nullptr, m_image);
        ::SetLayout(memory, BufferedPainting::WindowLayout(this->GetSafeHwnd()));
        DrawBuffered(&memory);
        return TRUE;
    }

    // Draws through a buffer of this paint only.
    void DrawInto(CDC* target)
    {
        CRect client = ClientRect();
        CBitmap image;
        if (client.IsRectEmpty() || !BufferedPainting::PrepareImage(image, client.Size()))
            return;
        {
            CMemoryDC memory(nullptr, image);
            ::SetLayout(memory, BufferedPainting::WindowLayout(this->GetSafeHwnd()));
            DrawBuffered(&memory);
        }
        BufferedPainting::CopyImage(target, image);
    }

    CBitmap m_image;          // the kept picture
    BOOL m_keepImage = FALSE;
    BOOL m_imageStale = TRUE; // the kept picture no longer shows the window's state
};
