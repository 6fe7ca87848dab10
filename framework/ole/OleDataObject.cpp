/*
 * Holds one reference to a data object and fetches its data as global memory. The availability
 * test and the fetch use the same request, and GetGlobalData gives the caller a block of its own
 * whichever side owned the original.
 */
#include "framework/ole/OleDataObject.h"

#include <cstring>

namespace {

FORMATETC GlobalFormat(CLIPFORMAT format)
{
    // Index -1 asks for the whole data.
    return FORMATETC{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

} // namespace

void COleDataObject::Attach(IDataObject* dataObject)
{
    // Referenced before the old object goes, so attaching the same object again cannot destroy it.
    if (dataObject)
        dataObject->AddRef();
    Release();
    m_dataObject = dataObject;
}

void COleDataObject::Release()
{
    if (m_dataObject)
        m_dataObject->Release();
    m_dataObject = nullptr;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT format) const
{
    if (!m_dataObject || !format)
        return FALSE;
    FORMATETC wanted = GlobalFormat(format);
    return m_dataObject->QueryGetData(&wanted) == S_OK;
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT format) const
{
    if (!m_dataObject || !format)
        return nullptr;
    FORMATETC wanted = GlobalFormat(format);
    STGMEDIUM medium = {};
    if (FAILED(m_dataObject->GetData(&wanted, &medium)))
        return nullptr;
    HGLOBAL copy = nullptr;
    if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal)
    {
        // Without a release object the receiver owns the medium; releasing it here would free the
        // returned block.
        if (!medium.pUnkForRelease)
            return medium.hGlobal; // ours to keep
        // Otherwise the provider keeps the block, so its bytes are copied before the medium is
        // released.
        SIZE_T size = ::GlobalSize(medium.hGlobal);
        const void* source = ::GlobalLock(medium.hGlobal);
        copy = source ? ::GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, size) : nullptr;
        if (void* target = copy ? ::GlobalLock(copy) : nullptr)
        {
            std::memcpy(target, source, size);
            ::GlobalUnlock(copy);
        }
        if (source)
            ::GlobalUnlock(medium.hGlobal);
    }
    ::ReleaseStgMedium(&medium);
    return copy;
}
