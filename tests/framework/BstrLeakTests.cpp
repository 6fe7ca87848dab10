// BSTRs come from the COM task allocator; a malloc spy counts the blocks it hands out
// and takes back, so a path that forgets a SysFreeString shows as blocks left alive.
// oleaut32 keeps a cache of freed strings, so each path runs until the cache has
// settled and is then measured: a sound path leaves the count where it was.
#include "framework/ole/OleVariant.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class CCountingMallocSpy : public IMallocSpy
{
public:
    LONG live = 0; // spied blocks allocated and not yet freed

    // IUnknown; the spy lives as long as the program.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (iid == IID_IUnknown || iid == IID_IMallocSpy) {
            *object = this;
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    SIZE_T STDMETHODCALLTYPE PreAlloc(SIZE_T size) override { return size; }
    void* STDMETHODCALLTYPE PostAlloc(void* block) override
    {
        if (block)
            ++live;
        return block;
    }
    void* STDMETHODCALLTYPE PreFree(void* block, BOOL spied) override
    {
        if (block && spied)
            --live;
        return block;
    }
    void STDMETHODCALLTYPE PostFree(BOOL) override {}
    SIZE_T STDMETHODCALLTYPE PreRealloc(void* block, SIZE_T size, void** request, BOOL spied) override
    {
        if (!block)
            m_reallocIsAlloc = true;
        else if (size == 0 && spied)
            --live;
        *request = block;
        return size;
    }
    void* STDMETHODCALLTYPE PostRealloc(void* block, BOOL) override
    {
        if (m_reallocIsAlloc && block)
            ++live;
        m_reallocIsAlloc = false;
        return block;
    }
    void* STDMETHODCALLTYPE PreGetSize(void* block, BOOL) override { return block; }
    SIZE_T STDMETHODCALLTYPE PostGetSize(SIZE_T size, BOOL) override { return size; }
    void* STDMETHODCALLTYPE PreDidAlloc(void* block, BOOL) override { return block; }
    int STDMETHODCALLTYPE PostDidAlloc(void*, BOOL, int actual) override { return actual; }
    void STDMETHODCALLTYPE PreHeapMinimize() override {}
    void STDMETHODCALLTYPE PostHeapMinimize() override {}

private:
    bool m_reallocIsAlloc = false;
};

CCountingMallocSpy g_spy;

class BstrLeakTest : public testing::Test
{
protected:
    // Registered once: a spy cannot be revoked while blocks it saw are still cached.
    static void SetUpTestSuite()
    {
        static const HRESULT registered = CoRegisterMallocSpy(&g_spy);
        ASSERT_EQ(registered, S_OK);
    }

    // Blocks left alive by `runs` more runs of `work` once the string cache has settled.
    static LONG LeftAlive(const std::function<void()>& work, int runs = 32)
    {
        for (int i = 0; i < 8; ++i)
            work();
        LONG before = g_spy.live;
        for (int i = 0; i < runs; ++i)
            work();
        return g_spy.live - before;
    }
};

} // namespace

TEST_F(BstrLeakTest, SpySeesAStringUntilItIsFreed)
{
    LONG before = g_spy.live;
    // Larger than anything the string cache keeps, so it comes straight from the allocator.
    BSTR kept = SysAllocStringLen(nullptr, 100000);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(g_spy.live - before, 1);
    SysFreeString(kept);
    EXPECT_EQ(g_spy.live - before, 0);
}

TEST_F(BstrLeakTest, VariantPathsFreeWhatTheyAllocate)
{
    struct
    {
        const char* name;
        std::function<void()> work;
    } const paths[] = {
        {"construct and destroy", [] { COleVariant text("some text"); }},
        {"copy", [] {
             COleVariant text("copied text");
             COleVariant copy(text);
         }},
        {"assign over text", [] {
             COleVariant text("first");
             COleVariant other("second, longer");
             text = other;
             text = COleVariant("third");
             text = static_cast<const VARIANT&>(other);
         }},
        {"move", [] {
             COleVariant text("moved");
             COleVariant target(std::move(text));
             COleVariant other("replaced");
             other = std::move(target);
         }},
        {"change type", [] {
             COleVariant number(12.5);
             number.ChangeType(VT_BSTR);
             number.ChangeType(VT_R8);
             COleVariant letters("letters");
             letters.ChangeType(VT_I4);
             COleVariant target(1);
             target.ChangeType(VT_BSTR, &letters);
         }},
        {"to text", [] {
             COleVariant text("as text");
             text.ToText();
             COleVariant(3.75).ToText();
         }},
        {"compare", [] {
             COleVariant a("alpha");
             COleVariant b("Beta");
             a.Compare(b, NORM_IGNORECASE);
             a.Compare(COleVariant(4));
         }},
        {"clear, detach and attach", [] {
             COleVariant text("attached");
             VARIANT raw = text.Detach();
             COleVariant owner("dropped");
             owner.Attach(raw);
             owner.Clear();
         }},
        {"text helpers", [] {
             BSTR wide = TextToBstr("converted");
             BstrToText(wide);
             SysFreeString(wide);
         }},
    };
    for (const auto& path : paths)
        EXPECT_EQ(LeftAlive(path.work), 0) << path.name;
}

TEST_F(BstrLeakTest, DatePathsFreeWhatTheyAllocate)
{
    COleDateTime date(2024, 2, 29, 13, 5, 9);
    CString text = date.Format();
    EXPECT_EQ(LeftAlive([&] {
        COleDateTime parsed;
        parsed.ParseDateTime(text);
        parsed.ParseDateTime("not a date");
        parsed.Format();
        COleVariant(date).ToText();
    }), 0);
}
