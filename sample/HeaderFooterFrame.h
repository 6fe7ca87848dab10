// CHeaderFooterFrame: the header and footer records window (resource 529), opened once at
// a time by the main view.
#pragma once

#include "sample/SampleTestFrame.h"

class CHeaderFooterFrame : public CSampleTestFrame
{
public:
    explicit CHeaderFooterFrame(CTabulonView* owner) : CSampleTestFrame(owner) {}

protected:
    void DetachFromOwner() override;
};
