// CGRZReportHyperlink: a character range of an item's caption that acts as a link.
// CGRZReportHyperlinks: the hyperlinks of one item.
#pragma once

#include "framework/core/CmdTarget.h"
#include "report/model/HeapObject.h"
#include "report/model/ArrayT.h"

class CGRZPropExchange;

class CGRZReportHyperlink : public CGRZHeapObjectT<CCmdTarget, CGRZReportDataAllocator>
{
public:
    CGRZReportHyperlink(int begin, int length) : m_hyperTextBegin(begin), m_hyperTextLen(length) {}

    // Attributes
    // Where the link text was last drawn, client coordinates.
    const RECT& GetHitRect() const { return m_hitRect; }
    void SetHitRect(const RECT& rect) { m_hitRect = rect; }
    // First character and length of the range in the item's caption.
    int GetBegin() const { return m_hyperTextBegin; }
    int GetLength() const { return m_hyperTextLen; }

    // Overridables
    // "HyperTextBegin" and "HyperTextLen"; a negative one loaded is an archive error.
    virtual void ExchangeState(CGRZPropExchange* px);

private:
    // Implementation
    RECT m_hitRect = {};
    int m_hyperTextBegin;
    int m_hyperTextLen;
};

// The hyperlinks of one item, in caption order.
class CGRZReportHyperlinks : public CGRZHeapObjectT<CGRZArrayT<CGRZReportHyperlink>, CGRZReportDataAllocator>
{
public:
    // Overridables
    // One "Hyperlink" section per hyperlink; loading replaces the hyperlinks.
    virtual void ExchangeState(CGRZPropExchange* px);
};
