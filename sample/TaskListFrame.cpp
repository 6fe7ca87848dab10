/*
 * Resets the owner view's pointer to the task list window.
 */
#include "sample/TaskListFrame.h"

#include "sample/TabulonView.h"

void CTaskListFrame::DetachFromOwner()
{
    m_pOwnerView->m_pTaskListFrame = nullptr;
}
