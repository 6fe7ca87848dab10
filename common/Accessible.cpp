/*
 * Answers the COM accessibility calls of a client by turning them into plain questions about
 * numbered children. Children count from 1 to GetChildCount, and CHILDID_SELF (0) stands for the
 * object itself. A typical call checks its out pointer, clears the result, checks IsConnected,
 * validates the child number and then asks a method such as GetName, Select or HitTest. The plain
 * answer goes back as a BSTR, a number or a VARIANT, with S_FALSE where there is nothing to tell.
 * A selection of several children leaves as a separate reference-counted enumerator that owns its
 * entries.
 */
#include "common/Accessible.h"

#include <algorithm>
#include <new>
#include <utility>

namespace
{
// A selection of several children as get_accSelection hands it out.
class CVariantEnumerator final : public IEnumVARIANT
{
public:
    // Takes over the VARIANTs and what they hold: the caller must not clear them afterwards.
    // `next` lets a clone start at the position of its source.
    explicit CVariantEnumerator(std::vector<VARIANT> items, size_t next = 0) : m_items(std::move(items)), m_next(next)
    {
    }
    // A member-wise copy would clear the same interface pointers twice; Clone makes copies that
    // count their own references.
    CVariantEnumerator(const CVariantEnumerator&) = delete;
    CVariantEnumerator& operator=(const CVariantEnumerator&) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == __uuidof(IEnumVARIANT))
        {
            *object = static_cast<IEnumVARIANT*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_references)); }
    STDMETHODIMP_(ULONG) Release() override
    {
        // The count is taken from the decrement and kept in a local, because m_references must not
        // be read once the object is deleted.
        LONG left = InterlockedDecrement(&m_references);
        if (left == 0)
            delete this;
        return static_cast<ULONG>(left);
    }
    STDMETHODIMP Next(ULONG count, VARIANT* items, ULONG* fetched) override
    {
        if (!items)
            return E_POINTER;
        ULONG taken = 0;
        // Stops at `count` or at the end, whichever comes first, and moves m_next along so that
        // the next call goes on from there. With 3 items, Next(2) gives 2 and S_OK; a second
        // Next(2) gives 1 and S_FALSE.
        for (; taken < count && m_next < m_items.size(); ++taken, ++m_next)
        {
            // VariantCopy clears its destination first, so the caller's slot, which may hold
            // garbage, has to be made empty before it. The copy holds its own reference to a child
            // object.
            VariantInit(&items[taken]);
            VariantCopy(&items[taken], &m_items[m_next]);
        }
        if (fetched)
            *fetched = taken;
        return taken == count ? S_OK : S_FALSE;
    }
    STDMETHODIMP Skip(ULONG count) override
    {
        // m_next stays at or below the size, so this cannot wrap. With 5 items and m_next at 3,
        // Skip(4) finds 2 left, moves to 5 and returns S_FALSE.
        size_t left = m_items.size() - m_next;
        m_next += std::min<size_t>(count, left);
        return count <= left ? S_OK : S_FALSE;
    }
    STDMETHODIMP Reset() override
    {
        m_next = 0;
        return S_OK;
    }
    STDMETHODIMP Clone(IEnumVARIANT** copy) override
    {
        if (!copy)
            return E_POINTER;
        // Each entry is copied on its own, because both enumerators clear their entries when they
        // go.
        std::vector<VARIANT> items(m_items.size());
        for (size_t n = 0; n < items.size(); ++n)
        {
            VariantInit(&items[n]);
            VariantCopy(&items[n], &m_items[n]);
        }
        *copy = new (std::nothrow) CVariantEnumerator(std::move(items), m_next);
        return *copy ? S_OK : E_OUTOFMEMORY;
    }

private:
    // Private, so that the object can only live on the heap and end through Release.
    ~CVariantEnumerator()
    {
        for (VARIANT& item : m_items)
            VariantClear(&item);
    }

    // The first reference belongs to whoever receives the new enumerator: Clone and
    // get_accSelection hand it out without another AddRef.
    LONG m_references = 1;
    std::vector<VARIANT> m_items;
    size_t m_next;
};
} // namespace

// [SECTION] IUnknown and IDispatch

STDMETHODIMP CGRZAccessible::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    // IAccessible derives from IDispatch and that from IUnknown, so one pointer serves all three.
    if (iid == IID_IUnknown || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible))
    {
        *object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CGRZAccessible::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&m_references));
}

STDMETHODIMP_(ULONG) CGRZAccessible::Release()
{
    LONG left = InterlockedDecrement(&m_references);
    if (left == 0)
        delete this;
    return static_cast<ULONG>(left);
}

STDMETHODIMP CGRZAccessible::GetTypeInfoCount(UINT* count)
{
    // Zero type descriptions, in line with the E_NOTIMPL of the other IDispatch methods: clients
    // have to call through the IAccessible interface itself, not by name or DISPID.
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

STDMETHODIMP CGRZAccessible::GetTypeInfo(UINT, LCID, ITypeInfo** info)
{
    if (info)
        *info = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CGRZAccessible::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

STDMETHODIMP CGRZAccessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
{
    return E_NOTIMPL;
}

// [SECTION] Helpers

HRESULT CGRZAccessible::CheckChild(const VARIANT& child, long& number)
{
    // The upper bound is inclusive because children count from 1: with 3 children, 0 to 3 pass,
    // while -1 and 4 fail. `number` is written only on success.
    if (child.vt != VT_I4 || child.lVal < 0 || child.lVal > GetChildCount())
        return E_INVALIDARG;
    number = child.lVal;
    return S_OK;
}

// Gives an empty VARIANT for noChild, an object for a child that has one, and otherwise the plain
// number, CHILDID_SELF included.
void CGRZAccessible::ToVariant(long child, VARIANT* result)
{
    VariantInit(result);
    if (child == noChild)
        return;
    if (child != CHILDID_SELF)
    {
        if (CGRZAccessible* object = GetChildObject(child))
        {
            result->vt = VT_DISPATCH;
            // There is no AddRef here: the reference from GetChildObject passes to the receiver of
            // the VARIANT, so it must already be counted.
            result->pdispVal = object;
            return;
        }
    }
    result->vt = VT_I4;
    result->lVal = child;
}

// Common path of the text properties, which differ only in `getter`. The result is null on every
// return but the successful one.
HRESULT CGRZAccessible::AnswerText(const VARIANT& child, BSTR* result, TextGetter getter)
{
    if (!result)
        return E_POINTER;
    *result = nullptr;
    if (!IsConnected())
        return CO_E_OBJNOTCONNECTED;
    long number = 0;
    HRESULT checked = CheckChild(child, number);
    if (FAILED(checked))
        return checked;
    CString text = (this->*getter)(number);
    // An empty text counts as no such property: S_FALSE and a null BSTR, not an empty string.
    if (text.IsEmpty())
        return S_FALSE;
    std::wstring wide = ToWide(text);
    *result = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    return *result ? S_OK : E_OUTOFMEMORY;
}

// The counterpart of AnswerText for role and state. It has no S_FALSE case, since 0 is a valid
// answer too.
HRESULT CGRZAccessible::AnswerNumber(const VARIANT& child, VARIANT* result, NumberGetter getter)
{
    if (!result)
        return E_POINTER;
    VariantInit(result);
    if (!IsConnected())
        return CO_E_OBJNOTCONNECTED;
    long number = 0;
    HRESULT checked = CheckChild(child, number);
    if (FAILED(checked))
        return checked;
    result->vt = VT_I4;
    result->lVal = (this->*getter)(number);
    return S_OK;
}

// Treats the children as one line, so down and right both mean next, up and left both previous. It
// does not wrap: with 4 children, next from 3 is 4 and next from 4 is noChild. First and last
// child work only from the object itself.
long CGRZAccessible::Navigate(long start, long direction)
{
    long count = GetChildCount();
    if (start == CHILDID_SELF)
    {
        if (direction == NAVDIR_FIRSTCHILD && count > 0)
            return 1;
        if (direction == NAVDIR_LASTCHILD && count > 0)
            return count;
        return noChild;
    }
    switch (direction)
    {
    case NAVDIR_NEXT:
    case NAVDIR_DOWN:
    case NAVDIR_RIGHT:
        return start < count ? start + 1 : noChild;
    case NAVDIR_PREVIOUS:
    case NAVDIR_UP:
    case NAVDIR_LEFT:
        return start > 1 ? start - 1 : noChild;
    default:
        return noChild;
    }
}

// [SECTION] IAccessible

#define GRZ_ACCESSIBLE_CONNECTED()                                                                                     \
    if (!IsConnected())                                                                                                \
    return CO_E_OBJNOTCONNECTED

STDMETHODIMP CGRZAccessible::get_accParent(IDispatch** parent)
{
    if (!parent)
        return E_POINTER;
    *parent = nullptr;
    // The macro returns from the method, so the out value has to be cleared before it.
    GRZ_ACCESSIBLE_CONNECTED();
    *parent = GetParentObject();
    return *parent ? S_OK : S_FALSE;
}

STDMETHODIMP CGRZAccessible::get_accChildCount(long* count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    GRZ_ACCESSIBLE_CONNECTED();
    *count = GetChildCount();
    return S_OK;
}

STDMETHODIMP CGRZAccessible::get_accChild(VARIANT child, IDispatch** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    GRZ_ACCESSIBLE_CONNECTED();
    long number = 0;
    // CheckChild accepts CHILDID_SELF, but the object is not its own child, so it is turned away
    // here.
    if (FAILED(CheckChild(child, number)) || number == CHILDID_SELF)
        return E_INVALIDARG;
    *object = GetChildObject(number);
    // S_FALSE means a valid child without an object of its own; the client goes on asking this
    // object with the child's number.
    return *object ? S_OK : S_FALSE;
}

STDMETHODIMP CGRZAccessible::get_accName(VARIANT child, BSTR* name)
{
    return AnswerText(child, name, &CGRZAccessible::GetName);
}

STDMETHODIMP CGRZAccessible::get_accValue(VARIANT child, BSTR* value)
{
    return AnswerText(child, value, &CGRZAccessible::GetValue);
}

STDMETHODIMP CGRZAccessible::get_accDescription(VARIANT child, BSTR* description)
{
    return AnswerText(child, description, &CGRZAccessible::GetDescription);
}

STDMETHODIMP CGRZAccessible::get_accRole(VARIANT child, VARIANT* role)
{
    return AnswerNumber(child, role, &CGRZAccessible::GetRole);
}

STDMETHODIMP CGRZAccessible::get_accState(VARIANT child, VARIANT* state)
{
    return AnswerNumber(child, state, &CGRZAccessible::GetState);
}

STDMETHODIMP CGRZAccessible::get_accHelp(VARIANT, BSTR* help)
{
    if (!help)
        return E_POINTER;
    *help = nullptr;
    GRZ_ACCESSIBLE_CONNECTED();
    return S_FALSE;
}

STDMETHODIMP CGRZAccessible::get_accHelpTopic(BSTR* helpFile, VARIANT, long* topic)
{
    if (helpFile)
        *helpFile = nullptr;
    if (topic)
        *topic = 0;
    GRZ_ACCESSIBLE_CONNECTED();
    return S_FALSE;
}

STDMETHODIMP CGRZAccessible::get_accKeyboardShortcut(VARIANT, BSTR* shortcut)
{
    if (!shortcut)
        return E_POINTER;
    *shortcut = nullptr;
    GRZ_ACCESSIBLE_CONNECTED();
    return S_FALSE;
}

STDMETHODIMP CGRZAccessible::get_accFocus(VARIANT* child)
{
    if (!child)
        return E_POINTER;
    VariantInit(child);
    GRZ_ACCESSIBLE_CONNECTED();
    // CHILDID_SELF is a real answer here, a VT_I4 of 0 with S_OK; only noChild leaves the VARIANT
    // empty.
    long focused = GetFocusedChild();
    ToVariant(focused, child);
    return focused == noChild ? S_FALSE : S_OK;
}

STDMETHODIMP CGRZAccessible::get_accSelection(VARIANT* children)
{
    if (!children)
        return E_POINTER;
    VariantInit(children);
    GRZ_ACCESSIBLE_CONNECTED();
    // The result has three forms: empty for no selection, the child itself for one, and an
    // enumerator for two or more.
    std::vector<long> selected = GetSelectedChildren();
    if (selected.empty())
        return S_FALSE;
    if (selected.size() == 1)
    {
        ToVariant(selected.front(), children);
        return S_OK;
    }
    std::vector<VARIANT> items(selected.size());
    for (size_t n = 0; n < selected.size(); ++n)
        ToVariant(selected[n], &items[n]);
    // The enumerator now owns the entries and any child objects in them, so nothing is cleared
    // here.
    auto* enumerator = new (std::nothrow) CVariantEnumerator(std::move(items));
    if (!enumerator)
        return E_OUTOFMEMORY;
    children->vt = VT_UNKNOWN;
    children->punkVal = enumerator;
    return S_OK;
}

STDMETHODIMP CGRZAccessible::get_accDefaultAction(VARIANT child, BSTR* action)
{
    return AnswerText(child, action, &CGRZAccessible::GetDefaultAction);
}

STDMETHODIMP CGRZAccessible::accSelect(long flags, VARIANT child)
{
    GRZ_ACCESSIBLE_CONNECTED();
    long number = 0;
    HRESULT result = CheckChild(child, number);
    return FAILED(result) ? result : Select(flags, number);
}

STDMETHODIMP CGRZAccessible::accLocation(long* left, long* top, long* width, long* height, VARIANT child)
{
    if (!left || !top || !width || !height)
        return E_POINTER;
    *left = *top = *width = *height = 0;
    GRZ_ACCESSIBLE_CONNECTED();
    long number = 0;
    HRESULT result = CheckChild(child, number);
    if (FAILED(result))
        return result;
    CRect rect;
    // Without a location the four zeros set above stand. Otherwise the corners become a size: 10,
    // 20, 110, 50 is reported as left 10, top 20, width 100, height 30.
    if (!GetLocation(number, rect))
        return S_FALSE;
    *left = rect.left;
    *top = rect.top;
    *width = rect.Width();
    *height = rect.Height();
    return S_OK;
}

STDMETHODIMP CGRZAccessible::accNavigate(long direction, VARIANT start, VARIANT* end)
{
    if (!end)
        return E_POINTER;
    VariantInit(end);
    GRZ_ACCESSIBLE_CONNECTED();
    long number = 0;
    // Navigate does not check `start` itself, so a number outside the children must be stopped
    // here.
    HRESULT result = CheckChild(start, number);
    if (FAILED(result))
        return result;
    long found = Navigate(number, direction);
    ToVariant(found, end);
    return found == noChild ? S_FALSE : S_OK;
}

STDMETHODIMP CGRZAccessible::accHitTest(long left, long top, VARIANT* child)
{
    if (!child)
        return E_POINTER;
    VariantInit(child);
    GRZ_ACCESSIBLE_CONNECTED();
    long found = HitTest(CPoint(left, top));
    ToVariant(found, child);
    return found == noChild ? S_FALSE : S_OK;
}

STDMETHODIMP CGRZAccessible::accDoDefaultAction(VARIANT child)
{
    GRZ_ACCESSIBLE_CONNECTED();
    long number = 0;
    HRESULT result = CheckChild(child, number);
    return FAILED(result) ? result : DoDefaultAction(number);
}

STDMETHODIMP CGRZAccessible::put_accName(VARIANT, BSTR)
{
    // Names cannot be set, but a disconnected object still reports that first, as the other
    // methods do.
    GRZ_ACCESSIBLE_CONNECTED();
    return E_NOTIMPL;
}

STDMETHODIMP CGRZAccessible::put_accValue(VARIANT, BSTR)
{
    GRZ_ACCESSIBLE_CONNECTED();
    return E_NOTIMPL;
}
