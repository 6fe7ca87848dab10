/*
 * Offers cached global memory to drop targets and runs the drag itself. COleDataSource puts blocks
 * into a reference-counted data object, which owns them and answers each request with a duplicate,
 * so one block can serve many requests. The platform's drag loop gets that object along with a
 * stateless drop source that turns key and button states into continue, drop or cancel.
 */
#include "framework/ole/OleDataSource.h"

#include <shlobj.h>

#include <vector>

// The IDataObject behind a data source: global blocks by format, each handed out as a copy.
class COleDataSource::CDataObject final : public IDataObject
{
public:
    // Takes ownership of `data`. A format has one entry at most: a second block for it frees the
    // first and keeps its place in the list.
    void Cache(CLIPFORMAT format, HGLOBAL data)
    {
        for (Entry& entry : m_entries)
        {
            if (entry.format == format)
            {
                ::GlobalFree(entry.data);
                entry.data = data;
                return;
            }
        }
        m_entries.push_back({format, data});
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IDataObject)
        {
            *object = static_cast<IDataObject*>(this);
            // The returned pointer counts as a reference of the caller, who must release it.
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // Kept in a local, because the member is gone once the object has deleted itself.
        ULONG left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

    // IDataObject
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override
    {
        if (!format || !medium)
            return E_INVALIDARG;
        const Entry* entry = Find(format);
        if (!entry)
            return DV_E_FORMATETC;
        // The cached block stays here for further requests; the receiver gets a duplicate.
        HGLOBAL copy = static_cast<HGLOBAL>(::OleDuplicateData(entry->data, entry->format, 0));
        if (!copy)
            return E_OUTOFMEMORY;
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = copy;
        // Null makes the receiver the owner of the duplicate, which ReleaseStgMedium then frees.
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override
    {
        return format && Find(format) ? S_OK : DV_E_FORMATETC;
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override
    {
        // The data does not depend on a target device, so the canonical form of a request has
        // none.
        if (out)
            out->ptd = nullptr;
        return DATA_S_SAMEFORMATETC;
    }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** enumerator) override
    {
        // Only the reading direction has formats to list, since SetData accepts nothing.
        if (direction != DATADIR_GET)
            return E_NOTIMPL;
        std::vector<FORMATETC> formats;
        // Listed in the order in which the formats were first cached.
        for (const Entry& entry : m_entries)
            formats.push_back({entry.format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL});
        return ::SHCreateStdEnumFmtEtc(static_cast<UINT>(formats.size()), formats.data(), enumerator);
    }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override
    {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    struct Entry
    {
        CLIPFORMAT format;
        HGLOBAL data; // owned
    };

    // Private, so that outside code cannot delete the object and must go through Release.
    ~CDataObject()
    {
        for (Entry& entry : m_entries)
            ::GlobalFree(entry.data);
    }

    const Entry* Find(const FORMATETC* format) const
    {
        // The medium field is a set of bits: a request for global memory or a stream passes too,
        // as long as global memory is among the choices.
        if (!(format->tymed & TYMED_HGLOBAL) || format->dwAspect != DVASPECT_CONTENT)
            return nullptr;
        for (const Entry& entry : m_entries)
            if (entry.format == format->cfFormat)
                return &entry;
        return nullptr;
    }

    // Starts at one for the creator; COleDataSource gives this reference back in its destructor.
    ULONG m_references = 1;
    std::vector<Entry> m_entries;
};

namespace {

// The drag source of DoDragDrop: the left button drags, Esc cancels. It holds no state,
// so one object serves every drag.
class CLeftButtonDropSource : public IDropSource
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IDropSource)
        {
            *object = static_cast<IDropSource*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The object is static and outlives each drag, so references are not counted and nothing is
    // ever deleted.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escapePressed, DWORD keyState) override
    {
        // Tested before the left button: when Esc or the right button is down as the left one is
        // released, the drag is cancelled, not dropped.
        if (escapePressed || (keyState & MK_RBUTTON))
            return DRAGDROP_S_CANCEL;
        if (!(keyState & MK_LBUTTON))
            return DRAGDROP_S_DROP;
        return S_OK;
    }
    // Leaves the cursors for the possible effects to the platform.
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

} // namespace

COleDataSource::COleDataSource() : m_dataObject(new CDataObject)
{
}

COleDataSource::~COleDataSource()
{
    // Gives up only the source's own reference; a receiver that still holds the data object keeps
    // it and its blocks alive.
    m_dataObject->Release();
}

IDataObject* COleDataSource::GetIDataObject() const
{
    return m_dataObject;
}

void COleDataSource::CacheGlobalData(CLIPFORMAT format, HGLOBAL data)
{
    // A null block is ignored and what the format offered before remains.
    if (data)
        m_dataObject->Cache(format, data);
}

DROPEFFECT COleDataSource::DoDragDrop(DROPEFFECT allowedEffects)
{
    // Static, as its reference counting requires: the platform may use the pointer throughout the
    // drag.
    static CLeftButtonDropSource dropSource;
    DWORD effect = DROPEFFECT_NONE;
    // The platform's function, not this method. The calling thread must have initialised OLE. A
    // cancelled or failed drag reports no effect, whatever was written to `effect`.
    if (::DoDragDrop(m_dataObject, &dropSource, allowedEffects, &effect) != DRAGDROP_S_DROP)
        return DROPEFFECT_NONE;
    return effect;
}
