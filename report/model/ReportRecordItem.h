// CGRZReportRecordItem: one cell of a record. It carries the display attributes of the
// cell (caption, format string, colours, bold, icon, check box, tooltip, hyperlinks,
// item controls), the two comparisons that sorting and grouping use and the keys that
// stand for them. The typed kinds (text, number, date-time, variant, preview) derive
// from it.
//
// Also here: the argument records that rows and the control hand to items while
// drawing, clicking and editing, and the per-cell metrics record.
#pragma once

#include "framework/core/CmdTarget.h"
#include "framework/core/RefPtr.h"
#include "report/model/HeapObject.h"
#include "report/model/ReportSharedText.h"
#include "framework/core/String.h"

#include <windows.h>

#include <typeinfo>

class CDC;
class CFont;
class CGRZPropExchange;
class CGRZReportColumn;
class CGRZReportControl;
class CGRZReportFilterWord;
class CGRZReportHyperlink;
class CGRZReportHyperlinks;
class CGRZReportInplaceButton;
class CGRZReportModelSite;
class CGRZReportRecord;
class CGRZReportRecordItem;
class CGRZReportRecordItemConstraint;
class CGRZReportRecordItemControl;
class CGRZReportRecordItemControlHookWnd;
class CGRZReportRecordItemControls;
class CGRZReportRecordItemEditOptions;
class CGRZReportRecordItemExtras;
class CGRZReportRecords;
class CGRZReportRow;

// The control an item operation is for. The control sets it to itself; the model, which
// knows the control only through its site, reads GetSite.
class CGRZReportControlRef
{
public:
    CGRZReportControlRef() = default;
    // TControl is the control class or one derived from it, complete where it is set.
    template <class TControl>
    CGRZReportControlRef(TControl* control) : m_control(control), m_site(control)
    {
    }

    operator CGRZReportControl*() const { return m_control; }
    CGRZReportControl* operator->() const { return m_control; }
    CGRZReportModelSite* GetSite() const { return m_site; }

private:
    CGRZReportControl* m_control = nullptr;
    CGRZReportModelSite* m_site = nullptr;
};

// The cell an operation is about. Pointers are valid only during the call.
struct GRZ_REPORTRECORDITEM_ARGS
{
    virtual ~GRZ_REPORTRECORDITEM_ARGS() = default;

    CGRZReportControlRef control;
    CGRZReportRow* row = nullptr;
    CGRZReportColumn* column = nullptr; // null for the preview cell and group rows
    CGRZReportRecordItem* item = nullptr;
    RECT itemRect = {};                 // client coordinates
};

// The cell being drawn, with the device context and the column's alignment.
struct GRZ_REPORTRECORDITEM_DRAWARGS : GRZ_REPORTRECORDITEM_ARGS
{
    CDC* dc = nullptr;
    UINT textFormat = 0; // the column's alignment word
};

// The cell being clicked, with the point of the click.
struct GRZ_REPORTRECORDITEM_CLICKARGS : GRZ_REPORTRECORDITEM_ARGS
{
    POINT point = {}; // client coordinates
};

// The key that stands for an item's comparison or group caption, filled by GetKey. Rows
// sort by keys once per row instead of asking the items at every comparison; a column
// whose items give keys of different kinds, or none, compares its items instead.
struct GRZ_REPORTRECORDITEM_KEY
{
    enum Use
    {
        sortOrder,   // stands for Compare
        groupOrder,  // stands for CompareForGrouping
        groupCaption // the text stands for GetGroupCaption: column caption, ": ", the text
    };
    enum Kind
    {
        byItem,   // no key: the item compares itself or gives its group caption itself
        byNumber, // compared by value
        byDays,   // the day count of a valid date, compared by value
        byText    // compared as CGRZReportRecords::CompareStrings compares, case rule below
    };

    GRZ_REPORTRECORDITEM_KEY() = default;
    GRZ_REPORTRECORDITEM_KEY(const GRZ_REPORTRECORDITEM_KEY&) = delete; // text may point at ownText
    GRZ_REPORTRECORDITEM_KEY& operator=(const GRZ_REPORTRECORDITEM_KEY&) = delete;

    Kind kind = byItem;
    double number = 0;
    const CString* text = nullptr; // the item's own text, valid while it is unchanged, or ownText
    CString ownText;               // a text made for the key
    BOOL ignoreCase = FALSE;       // text: compared ignoring case
};

// What one cell is drawn with; the record, the item and the owner may change it.
class GRZ_REPORTRECORDITEM_METRICS : public CCmdTarget
{
public:
    CFont* font = nullptr;            // null: the paint manager's text font
    COLORREF textColor = (COLORREF)-1;
    COLORREF backgroundColor = (COLORREF)-1; // -1: no background of its own
    CString caption;
    int groupRowIcon = -1;
    int groupRowIconAlignment = 0x208;
    UINT textFormat = 0;
    int itemIcon = -1;                // -1: the item's own icon index
};

class CGRZReportRecordItem : public CGRZHeapObjectT<CCmdTarget, CGRZReportDataAllocator>
{
    DECLARE_SERIAL(CGRZReportRecordItem)

public:
    CGRZReportRecordItem();
    ~CGRZReportRecordItem() override;

    // Conversions a format string of each kind may hold.
    enum FormatKind
    {
        textFormat,     // one %s
        numberFormat,   // one floating conversion (f, e, E, g, G)
        dateTimeFormat  // strftime specifiers of the date formatting's known set
    };

    // Attributes
    CGRZReportRecord* GetRecord() const { return m_record; }
    // Position in the record by identity; -1 without a record.
    int GetIndex() const;

    // The control that last drew or measured the item, as the model sees it.
    CGRZReportModelSite* GetControl() const;
    // Set each time a control draws or measures the item.
    void SetControl(CGRZReportModelSite* control);

    const RECT& GetCheckboxRect() const;
    void SetCheckboxRect(const RECT& rect);

    COLORREF GetTextColor() const;
    COLORREF GetBackgroundColor() const;

    // Created on first call and kept.
    CGRZReportHyperlinks* GetHyperlinks();
    CGRZReportRecordItemControls* GetItemControls();
    // TRUE when the cell has parts a click can hit: a check box, hyperlinks or item controls.
    BOOL HasPlacedParts();
    // The first item control whose last drawn rectangle holds the point (client
    // coordinates), or null.
    CGRZReportRecordItemControl* ControlAtPoint(POINT point) const;
    // The window holding the mouse capture while one of the item's controls is pressed.
    CGRZReportRecordItemControlHookWnd* GetItemControlCapture() const;
    // Ends a press that lost the capture without a release: the pressed control goes back
    // to normal, nothing is sent, and the item forgets the capture window (its caller's
    // to destroy).
    void CancelItemControlPress();
    // The item's own options; else the column's when a column is given; else new own options.
    CGRZReportRecordItemEditOptions* GetEditOptions(CGRZReportColumn* column);

    // TRUE when `format` holds exactly the conversions its kind allows: for text and
    // number one conversion with literal flags, width and precision; for dates only
    // known specifiers; "%%" anywhere. Formats come from stored documents, so every
    // kind checks its format here before it reaches printf or strftime.
    static BOOL IsSafeFormat(const char* format, FormatKind kind);

    // Overridables (the order of the slots is part of the interface for derived items)
    virtual int Draw(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs);
    virtual void DrawCaption(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs, GRZ_REPORTRECORDITEM_METRICS* metrics);
    virtual void DrawControls(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs, RECT& rect);
    virtual BOOL OnControlMouseDown(GRZ_REPORTRECORDITEM_CLICKARGS* clickArgs);
    virtual BOOL OnControlMouseUp(GRZ_REPORTRECORDITEM_CLICKARGS* clickArgs);
    virtual void OnClick(GRZ_REPORTRECORDITEM_CLICKARGS* clickArgs);
    virtual BOOL OnDblClick(GRZ_REPORTRECORDITEM_CLICKARGS* clickArgs);
    virtual void OnMouseMove(UINT flags, POINT point, CGRZReportControl* control);
    virtual CString GetCaption(CGRZReportColumn* column);
    virtual void GetCaptionRect(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs, RECT& rect);
    virtual CString GetGroupCaption(CGRZReportColumn* column);
    virtual int GetGroupCaptionResource(CGRZReportColumn* column);
    virtual int CompareForGrouping(CGRZReportColumn* column, CGRZReportRecordItem* item);
    virtual int Compare(CGRZReportColumn* column, CGRZReportRecordItem* item);
    virtual void SetFont(CFont* font);
    virtual CFont* GetFont();
    virtual CString GetTooltip();
    virtual void SetTooltip(const char* tooltip);
    virtual void SetTextColor(COLORREF color);
    virtual void SetBold(BOOL bold = TRUE);
    virtual BOOL IsBold();
    virtual void SetBackgroundColor(COLORREF color);
    virtual CString GetFormatString();
    virtual void SetFormatString(const char* format);
    virtual BOOL IsEditable();
    virtual BOOL SetEditable(BOOL editable = TRUE);
    virtual int AddHyperlink(CGRZReportHyperlink* hyperlink);
    virtual int GetHyperlinksCount();
    virtual CGRZReportHyperlink* GetHyperlinkAt(int index);
    virtual void RemoveHyperlinkAt(int index);
    virtual void AdjustCellMetrics(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs, GRZ_REPORTRECORDITEM_METRICS* metrics);
    virtual BOOL IsPreviewItem();
    virtual int GetIconIndex();
    virtual int SetIconIndex(int index);
    virtual int GetSortPriority();
    virtual void SetSortPriority(int priority);
    virtual int GetGroupPriority();
    virtual void SetGroupPriority(int priority);
    virtual void SetGroupCaption(const char* caption);
    virtual void SetCaption(const char* caption);
    virtual void SetChecked(BOOL checked);
    virtual BOOL IsChecked();
    virtual void SetHasCheckbox(BOOL hasCheckbox);
    virtual BOOL GetHasCheckbox();
    virtual DWORD_PTR GetItemData();
    virtual void SetItemData(DWORD_PTR data);
    virtual BOOL IsFocusable();
    virtual void SetFocusable(BOOL focusable);
    // Loading replaces the hyperlinks and, when the schema holds them, the item controls.
    virtual void ExchangeState(CGRZPropExchange* px);
    virtual void DrawCheckBox(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs, RECT& rect);
    virtual int HitTestHyperlink(POINT point);
    virtual void OnBeginEdit(GRZ_REPORTRECORDITEM_ARGS* args);
    virtual BOOL OnChar(GRZ_REPORTRECORDITEM_ARGS* args, UINT ch);
    virtual void OnEndEdit(CGRZReportControlRef control, BOOL apply);
    virtual void OnEditCommit(GRZ_REPORTRECORDITEM_ARGS* args);
    virtual void OnValueChanged(GRZ_REPORTRECORDITEM_ARGS* args, const char* text);
    virtual BOOL OnEditChanging(GRZ_REPORTRECORDITEM_ARGS* args, CString& text);
    virtual void OnEditCanceled(GRZ_REPORTRECORDITEM_ARGS* args);
    virtual void OnConstraintChanged(GRZ_REPORTRECORDITEM_ARGS* args, CGRZReportRecordItemConstraint* constraint);
    virtual DWORD_PTR GetChosenConstraintData(GRZ_REPORTRECORDITEM_ARGS* args);
    virtual void OnEditorButtonDown(CGRZReportInplaceButton* button);
    virtual BOOL RequestEdit(GRZ_REPORTRECORDITEM_ARGS* args);
    virtual CGRZReportColumn* GetColumn();
    virtual BOOL IsEditAllowed(GRZ_REPORTRECORDITEM_ARGS* args);
    virtual void ClickEditor();
    // The key that stands for `use`; left as it is (byItem) when the item compares
    // itself. A class derived from a kind gives no key unless it says so, as it may
    // override what the key stands for.
    virtual void GetKey(CGRZReportColumn* column, GRZ_REPORTRECORDITEM_KEY::Use use, GRZ_REPORTRECORDITEM_KEY& key);
    // Whether GetCaption(column), lower-cased, holds the filter word. The kinds search the
    // text their caption would show without building it where they can.
    virtual BOOL CaptionHolds(CGRZReportColumn* column, const CGRZReportFilterWord& word);

    // Whether the item is of the base class or one of the kinds text, number and date
    // itself, whose keys and searches call no code of a derived class: other threads may
    // ask them while nothing changes the item.
    BOOL IsOfBuiltInKind() const;

protected:
    // Implementation
    // TRUE when the item is of the class itself, not of one derived from it.
    BOOL IsOfClassItself(const std::type_info& itemClass) const;
    // Whether the base rules of `use` leave the comparison or the group caption to the
    // item's value: no group priority or group caption of its own decides it.
    BOOL IsKeyedByValue(CGRZReportColumn* column, GRZ_REPORTRECORDITEM_KEY::Use use) const;
    // The same for the base comparison of captions, where sort priorities decide first.
    BOOL IsKeyedByCaption(CGRZReportColumn* column, GRZ_REPORTRECORDITEM_KEY::Use use) const;
    // Makes `text` the key when the collection holding the record compares texts by its
    // plain case rule; `text` must outlive the key.
    void SetTextKey(GRZ_REPORTRECORDITEM_KEY& key, const CString* text) const;
    // Starts editing after a click or double click on the cell; a click that lands in the
    // edit box selects its text or places the caret there.
    void BeginEditAtClick(GRZ_REPORTRECORDITEM_CLICKARGS* clickArgs);
    // a - b, held in the int range: priorities come from stored documents.
    static int PriorityDifference(int a, int b);
    // The edit options in force for the column, without creating any: the item's own,
    // else the column's; null when neither exists.
    CGRZReportRecordItemEditOptions* FindEditOptions(CGRZReportColumn* column) const;
    // Text comparison with the case rule of the collection that holds the record.
    int CompareStrings(const char* a, const char* b) const;
    // Whether that collection compares text case-sensitively (TRUE without one).
    BOOL IsCaseSensitive() const;
    const CGRZReportRecords* GetHoldingRecords() const;

    // The members of the item that most items never change, read without making them.
    const CString& GetOwnCaption() const;
    const CString& GetOwnGroupCaption() const;
    int GetOwnSortPriority() const;
    int GetOwnGroupPriority() const;
    CGRZReportRecordItemEditOptions* GetOwnEditOptions() const;
    // The format string, "%s" unless a kind or the owner sets another.
    const CString& GetOwnFormat() const { return CGRZReportSharedText::Get(m_formatId); }
    void SetOwnFormat(const char* format);

    // Flags and the format's number first: they fill the space the reference count leaves
    // before the pointers.
    unsigned m_bold : 1;
    unsigned m_editable : 1;
    unsigned m_focusable : 1;
    unsigned m_checked : 1;
    unsigned m_hasCheckbox : 1;
    unsigned m_hasControl : 1; // a control drew or measured the item: the record keeps which, or the extras without one
    unsigned m_formatId : CGRZReportSharedText::idBits; // one hold on the shared format string
    CGRZReportRecord* m_record = nullptr;       // owner; not counted

private:
    // The rare attributes, made on first need and kept.
    CGRZReportRecordItemExtras& MakeExtras();
    // Sets an attribute of the extras; a default value makes none.
    template <class TValue>
    void SetExtra(TValue CGRZReportRecordItemExtras::*member, const TValue& value);
    // Reads an attribute of the extras, or its default when there are none.
    template <class TValue>
    const TValue& GetExtra(TValue CGRZReportRecordItemExtras::*member) const;

    CGRZReportRecordItemExtras* m_extras = nullptr; // owned; null while every rare attribute has its default

    // The record lets the item go: a control the record kept for it stays with the item.
    void DetachFromRecord();

protected:
    // What a filter reads of the item changed (value, caption, format): the record's
    // collection counts it.
    void NoteChange() const;

private:

    friend class CGRZReportRecord; // sets m_record when it takes the item
};
