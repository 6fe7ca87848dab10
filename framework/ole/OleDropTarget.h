// COleDropTarget: a window's OLE drop target. Register makes it the target of one
// window; the drag's steps arrive as overridables with the point in that window's client
// coordinates. The owner keeps the object alive while it is registered: COM references
// do not delete it.
#pragma once

#include "framework/ole/OleDataObject.h"
#include "framework/windows/Geometry.h"

#include <windows.h>
#include <ole2.h>

class CWnd;

class COleDropTarget : public IDropTarget
{
public:
    COleDropTarget() = default;
    COleDropTarget(const COleDropTarget&) = delete;
    COleDropTarget& operator=(const COleDropTarget&) = delete;
    virtual ~COleDropTarget();

    // Attributes
    HWND GetRegisteredWindow() const { return m_hwnd; }

    // Operations
    // RegisterDragDrop for the window; FALSE when the platform refuses (no OLE on this
    // thread, another target registered).
    BOOL Register(CWnd* wnd);
    // RevokeDragDrop, when registered.
    void Revoke();

    // Overridables: the effect to show, limited afterwards to what the source allows
    virtual DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point);
    virtual void OnDragLeave(CWnd* wnd);
    // `dropEffect` is the effect of the last enter or over step. TRUE when the data was taken.
    virtual BOOL OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT dropEffect, CPoint point);

    // IDropTarget
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keyState, POINTL point, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;

private:
    CPoint ToClient(POINTL point) const;
    CWnd* Window() const;

    HWND m_hwnd = nullptr;        // the registered window, null when not registered
    ULONG m_references = 0;       // held by the platform while registered
    COleDataObject m_data;        // the data of the drag over the window; empty between drags
    DROPEFFECT m_lastEffect = DROPEFFECT_NONE; // of the last enter or over step
};
