// COleDataSource: the offering side of a data transfer. It keeps global memory blocks by
// clipboard format and offers them through an IDataObject of its own, for the platform's
// drag loop (DoDragDrop) and any drop target.
#pragma once

#include "framework/ole/OleDataObject.h"

#include <windows.h>
#include <ole2.h>

class COleDataSource
{
public:
    COleDataSource();
    COleDataSource(const COleDataSource&) = delete;
    COleDataSource& operator=(const COleDataSource&) = delete;
    ~COleDataSource();

    // Attributes
    // The data object; it lives as long as its holders, this source being one.
    IDataObject* GetIDataObject() const;

    // Operations
    // Offers `data` (global memory, which the source owns from now on) under `format`,
    // replacing what the format offered before.
    void CacheGlobalData(CLIPFORMAT format, HGLOBAL data);
    // Runs the platform's drag loop with the left mouse button as the drag button: Esc
    // cancels, the button's release drops. Returns the effect the drop target chose,
    // DROPEFFECT_NONE when the drag was cancelled or nothing took it.
    DROPEFFECT DoDragDrop(DROPEFFECT allowedEffects);

private:
    class CDataObject;
    CDataObject* m_dataObject; // one counted reference
};
