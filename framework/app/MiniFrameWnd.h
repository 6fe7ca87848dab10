// CMiniFrameWnd: a small floating frame with a tool-window caption. Made with a parent
// window, it is owned by that window's top-level window: it stays above it and is
// destroyed with it. Like every frame it is made with new and deletes itself when its
// window goes.
#pragma once

#include "framework/app/FrameWnd.h"

// Mini-frame style: the frame belongs to its owner (the parent's top-level window) and its
// caption shows active together with the owner's. The bit is taken out of the window's
// style, where the system would read it as a class bit.
#define MFS_SYNCACTIVE 0x00000100L

class CMiniFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMiniFrameWnd)
public:
    CMiniFrameWnd() = default;

    // Operations
    // A frame with the caption `title` at `rect` (screen), owned through `parent`, with the
    // view of the context; no menu. FALSE when the window cannot be made; the object is
    // then the caller's to delete.
    BOOL Create(const char* title, DWORD style, const RECT& rect, CWnd* parent, CCreateContext* context = nullptr);

    // Overridables
    BOOL PreCreateWindow(CREATESTRUCTA& createStruct) override;
    BOOL SyncsActivationWithOwner() const override { return m_syncActive; }

private:
    BOOL m_syncActive = FALSE; // made with MFS_SYNCACTIVE
};
