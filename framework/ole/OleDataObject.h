// COleDataObject: the receiving side of a data transfer, around an IDataObject that a
// drop or the clipboard hands over. Data is asked for as global memory only.
#pragma once

#include <windows.h>
#include <ole2.h>

// A set of DROPEFFECT_xxx bits.
using DROPEFFECT = DWORD;

class COleDataObject
{
public:
    COleDataObject() = default;
    COleDataObject(const COleDataObject&) = delete;
    COleDataObject& operator=(const COleDataObject&) = delete;
    ~COleDataObject() { Release(); }

    // Attributes
    IDataObject* GetIDataObject() const { return m_dataObject; }

    // Operations
    // Holds `dataObject` with a reference of its own.
    void Attach(IDataObject* dataObject);
    void Release();
    // TRUE when the data is offered in `format` as global memory.
    BOOL IsDataAvailable(CLIPFORMAT format) const;
    // A copy of the data in `format` that the caller frees with GlobalFree; null when the
    // format is not offered.
    HGLOBAL GetGlobalData(CLIPFORMAT format) const;

private:
    IDataObject* m_dataObject = nullptr; // one counted reference, or null
};
