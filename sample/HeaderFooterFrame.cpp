/*
 * Clears the owner view's pointer to this frame on detaching.
 */
#include "sample/HeaderFooterFrame.h"

#include "sample/TabulonView.h"

void CHeaderFooterFrame::DetachFromOwner()
{
    m_pOwnerView->m_pHeaderFooterFrame = nullptr;
}
