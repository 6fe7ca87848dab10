// CTaskListFrame: the task list window (resource 139), opened once at a time by the main view.
#pragma once

#include "sample/SampleTestFrame.h"

class CTaskListFrame : public CSampleTestFrame
{
public:
    explicit CTaskListFrame(CTabulonView* owner) : CSampleTestFrame(owner) {}

protected:
    void DetachFromOwner() override;
};
