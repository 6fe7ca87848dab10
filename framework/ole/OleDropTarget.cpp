/*
 * Turns OLE's drag callbacks into calls on virtual hooks that receive the window, the data and a
 * client point. Register ties the object to one HWND; after that DragEnter stores the data object,
 * DragOver reuses it, and DragLeave or Drop releases it. m_lastEffect carries the effect of the
 * last enter or over step into Drop. The base hooks refuse the drag, so a derived class must
 * override them to accept anything.
 */
#include "framework/ole/OleDropTarget.h"

#include "framework/windows/Wnd.h"

COleDropTarget::~COleDropTarget()
{
    Revoke();
}

BOOL COleDropTarget::Register(CWnd* wnd)
{
    // RegisterDragDrop fails on a window that already has a target, so an earlier registration
    // goes first, even one for the same window.
    Revoke();
    if (!wnd || !wnd->GetSafeHwnd())
        return FALSE;
    if (FAILED(::RegisterDragDrop(wnd->GetSafeHwnd(), this)))
        return FALSE;
    m_hwnd = wnd->GetSafeHwnd();
    return TRUE;
}

void COleDropTarget::Revoke()
{
    if (!m_hwnd)
        return;
    ::RevokeDragDrop(m_hwnd);
    m_hwnd = nullptr;
    m_data.Release();
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

void COleDropTarget::OnDragLeave(CWnd*)
{
}

BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint)
{
    return FALSE;
}

HRESULT COleDropTarget::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDropTarget)
    {
        *object = static_cast<IDropTarget*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG COleDropTarget::AddRef()
{
    return ++m_references;
}

ULONG COleDropTarget::Release()
{
    // Stops at zero, where the unsigned count would otherwise wrap.
    return m_references > 0 ? --m_references : 0;
}

HRESULT COleDropTarget::DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect)
{
    if (!effect)
        return E_INVALIDARG;
    m_data.Attach(data);
    // The mask can leave nothing: DROPEFFECT_MOVE (2) from the hook against an allowed
    // DROPEFFECT_COPY (1) gives 0, which is DROPEFFECT_NONE.
    m_lastEffect = OnDragEnter(Window(), &m_data, keyState, ToClient(point)) & *effect;
    *effect = m_lastEffect;
    return S_OK;
}

HRESULT COleDropTarget::DragOver(DWORD keyState, POINTL point, DWORD* effect)
{
    if (!effect)
        return E_INVALIDARG;
    m_lastEffect = OnDragOver(Window(), &m_data, keyState, ToClient(point)) & *effect;
    *effect = m_lastEffect;
    return S_OK;
}

HRESULT COleDropTarget::DragLeave()
{
    OnDragLeave(Window());
    // Released after the hook has run, so that OnDragLeave can still read the data.
    m_data.Release();
    m_lastEffect = DROPEFFECT_NONE;
    return S_OK;
}

HRESULT COleDropTarget::Drop(IDataObject* data, DWORD, POINTL point, DWORD* effect)
{
    if (!effect)
        return E_INVALIDARG;
    m_data.Attach(data);
    DROPEFFECT dropEffect = m_lastEffect & *effect;
    BOOL taken = OnDrop(Window(), &m_data, dropEffect, ToClient(point));
    *effect = taken ? dropEffect : DROPEFFECT_NONE;
    m_data.Release();
    m_lastEffect = DROPEFFECT_NONE;
    return S_OK;
}

CPoint COleDropTarget::ToClient(POINTL point) const
{
    POINT client = {point.x, point.y};
    if (m_hwnd)
        ::ScreenToClient(m_hwnd, &client);
    return CPoint(client.x, client.y);
}

CWnd* COleDropTarget::Window() const
{
    return m_hwnd ? CWnd::FromHandle(m_hwnd) : nullptr;
}
