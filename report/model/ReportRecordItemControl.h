// CGRZReportRecordItemControl: a small button inside a cell, before its caption.
// CGRZReportRecordItemButton: the push button among the item controls.
// CGRZReportRecordItemControls: the item controls of one item, in layout order.
#pragma once

#include "framework/core/CmdTarget.h"
#include "report/model/HeapObject.h"
#include "framework/core/String.h"
#include "framework/windows/Gdi.h"
#include "report/model/ArrayT.h"

#include <map>

class CGRZPropExchange;
class CGRZReportRecordItem;
struct GRZ_REPORTRECORDITEM_CLICKARGS;

class CGRZReportRecordItemControl : public CGRZHeapObjectT<CCmdTarget, CGRZReportDataAllocator>
{
    DECLARE_SERIAL(CGRZReportRecordItemControl)

public:
    explicit CGRZReportRecordItemControl(const char* caption = "");

    // States, numbered as the visual style's push-button states.
    enum
    {
        stateNormal = 1,
        statePushed = 3,
        stateDisabled = 4
    };

    // Attributes
    int GetType() const { return m_type; }         // 1 is a push button
    void SetType(int type) { m_type = type; }
    int GetIndex() const { return m_index; }       // position in the owning collection
    const CString& GetCaption() const { return m_caption; }
    void SetCaption(const char* caption) { m_caption = caption; }
    COLORREF GetCaptionColor() const { return m_captionColor; }
    void SetCaptionColor(COLORREF color) { m_captionColor = color; }
    SIZE GetSize() const { return m_size; }
    void SetSize(SIZE size) { m_size = size; }
    const RECT& GetRect() const { return m_rect; } // where it was last drawn
    void SetRect(const RECT& rect) { m_rect = rect; }
    int GetFlags() const { return m_flags; }
    void SetFlags(int flags) { m_flags = flags; }
    int GetAlignment() const { return m_alignment; } // DT_RIGHT: right end of the cell
    void SetAlignment(int alignment) { m_alignment = alignment; }
    BOOL GetEnable() const { return m_enable; }
    void SetEnable(BOOL enable) { m_enable = enable; }
    int GetState() const { return m_state; }
    void SetState(int state) { m_state = state; }
    BOOL GetThemed() const { return m_themed; }
    void SetThemed(BOOL themed) { m_themed = themed; }

    // The caption font; while it holds no font the device context keeps its own.
    CFont* GetFont() { return &m_font; }

    // The icon for a state; else the icon for state 0; else -1.
    int GetStateIcon(int state) const;
    void SetStateIcon(int state, int icon) { m_stateIcons[state] = icon; }

    // Overridables
    // Everything but the index, the rectangle, the font and the state; loading
    // replaces the state icons.
    virtual void ExchangeState(CGRZPropExchange* px);
    // Mouse input while the mouse is over the control or presses it; points are client
    // coordinates of the report control. The base control does nothing.
    virtual void HandleButtonDown(GRZ_REPORTRECORDITEM_CLICKARGS* clickArgs);
    virtual LRESULT HandleButtonUp(GRZ_REPORTRECORDITEM_CLICKARGS* clickArgs);
    virtual void HandleMouseEnter(UINT flags, POINT point);
    virtual void HandleMouseLeave(UINT flags, POINT point);
    virtual void HandleMouseMove(UINT flags, POINT point);

protected:
    // Implementation
    int m_type = 0;
    int m_index = 0;
    CString m_caption;
    CFont m_font;
    COLORREF m_captionColor;
    SIZE m_size = {};
    RECT m_rect = {};
    int m_flags = 0;
    int m_alignment = 0;
    BOOL m_enable = TRUE;
    int m_state = 0;
    BOOL m_themed = FALSE;
    std::map<int, int> m_stateIcons;

    friend class CGRZReportRecordItemControls; // keeps m_index
};

// A push button inside a cell: pushed while held down, clicked when released over it.
class CGRZReportRecordItemButton : public CGRZReportRecordItemControl
{
    DECLARE_SERIAL(CGRZReportRecordItemButton)

public:
    // Starts in the normal state. Its type stays 0 until the owner makes it 1, which is
    // what gets it drawn.
    explicit CGRZReportRecordItemButton(const char* caption = "");

    // Attributes
    // The state the button had when the mouse last left it.
    int GetSavedState() const { return m_savedState; }

    // Overridables
    // Pushed while the left button holds it down over the button; a release over it
    // sends GRZN_CELLBUTTONCLICK (also when disabled) and gives the owner's answer.
    void HandleButtonDown(GRZ_REPORTRECORDITEM_CLICKARGS* clickArgs) override;
    LRESULT HandleButtonUp(GRZ_REPORTRECORDITEM_CLICKARGS* clickArgs) override;
    void HandleMouseEnter(UINT flags, POINT point) override;
    void HandleMouseLeave(UINT flags, POINT point) override;
    void HandleMouseMove(UINT flags, POINT point) override;

protected:
    // Implementation
    int m_savedState = stateNormal;
};

// The item controls of one item, in layout order.
class CGRZReportRecordItemControls
    : public CGRZHeapObjectT<CGRZArrayT<CGRZReportRecordItemControl>, CGRZReportDataAllocator>
{
public:
    explicit CGRZReportRecordItemControls(CGRZReportRecordItem* item) : m_item(item) {}

    // Attributes
    CGRZReportRecordItem* GetItem() const { return m_item; }

    // Operations
    // Inserts at `position`, or appends for a position outside 0..count-1; takes over
    // the caller's reference. Null gives null.
    CGRZReportRecordItemControl* InsertControl(CGRZReportRecordItemControl* control, int position = -1);
    // Releases and removes the control at `position`; nothing outside 0..count-1.
    void DeleteControl(int position);
    void DeleteAll() { RemoveAll(); }
    void CopyControls(const CGRZReportRecordItemControls& other) { CopyFrom(other); }

    // Overridables
    // One "RecordItemControl" section per control, each with its class; loading replaces
    // the controls.
    virtual void ExchangeState(CGRZPropExchange* px);

private:
    // Implementation
    void RenumberControls(int start);

    CGRZReportRecordItem* m_item; // not counted

    friend class CGRZReportRecordItem; // clears m_item when the item goes
};
