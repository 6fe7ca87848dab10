// COleDataSource offers global blocks by format through its IDataObject; COleDataObject
// reads them back as copies of its own.
#include "framework/ole/OleDataObject.h"
#include "framework/ole/OleDataSource.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

HGLOBAL BlockOf(const std::string& text)
{
    // Clipboard data in an HGLOBAL has to be movable memory. The extra byte is for the terminator,
    // so "first" takes 6 bytes; TextOf depends on it to find the end.
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(::GlobalLock(block), text.c_str(), text.size() + 1);
    ::GlobalUnlock(block);
    return block;
}

std::string TextOf(HGLOBAL block)
{
    // Copies the text while the block is locked. The block itself stays with the caller, who has
    // to free it.
    std::string text(static_cast<const char*>(::GlobalLock(block)));
    ::GlobalUnlock(block);
    return text;
}

// Registration returns a number chosen at run time, so the format cannot be a compile-time
// constant.
const CLIPFORMAT privateFormat = static_cast<CLIPFORMAT>(::RegisterClipboardFormatA("TabulonTestFormat"));

} // namespace

TEST(OleDataTransferTest, OfferedBlocksAreReadBackAsCopiesByFormat)
{
    COleDataSource source;
    source.CacheGlobalData(CF_TEXT, BlockOf("first"));
    source.CacheGlobalData(privateFormat, BlockOf("private"));
    // A second block for the same format takes the place of the first, as the read below shows.
    source.CacheGlobalData(CF_TEXT, BlockOf("replaced"));

    COleDataObject data;
    data.Attach(source.GetIDataObject());
    EXPECT_TRUE(data.IsDataAvailable(CF_TEXT));
    EXPECT_TRUE(data.IsDataAvailable(privateFormat));
    EXPECT_FALSE(data.IsDataAvailable(CF_BITMAP));
    // Asking for a format that was not offered gives null, so there is nothing to free.
    EXPECT_EQ(data.GetGlobalData(CF_BITMAP), nullptr);

    HGLOBAL text = data.GetGlobalData(CF_TEXT);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(TextOf(text), "replaced");
    HGLOBAL again = data.GetGlobalData(CF_TEXT);
    EXPECT_NE(again, text) << "each read is a copy the caller frees";
    ::GlobalFree(text);
    ::GlobalFree(again);
    HGLOBAL other = data.GetGlobalData(privateFormat);
    EXPECT_EQ(TextOf(other), "private");
    ::GlobalFree(other);
}

TEST(OleDataTransferTest, TheDataObjectListsItsFormatsAndOutlivesTheSourceWhileHeld)
{
    IDataObject* held = nullptr;
    {
        COleDataSource source;
        source.CacheGlobalData(CF_TEXT, BlockOf("kept"));
        source.CacheGlobalData(privateFormat, BlockOf("p"));
        held = source.GetIDataObject();
        // The test's own reference, which keeps the data object alive when source is destroyed at
        // the end of the block.
        held->AddRef();

        IEnumFORMATETC* formats = nullptr;
        ASSERT_EQ(held->EnumFormatEtc(DATADIR_GET, &formats), S_OK);
        std::vector<CLIPFORMAT> listed;
        FORMATETC format;
        // Fetches one entry at a time, which is the case where COM allows null for the number
        // fetched. At the end of the list Next returns S_FALSE.
        while (formats->Next(1, &format, nullptr) == S_OK)
            listed.push_back(format.cfFormat);
        formats->Release();
        // The formats come in the order in which they were offered.
        EXPECT_EQ(listed, (std::vector<CLIPFORMAT>{CF_TEXT, privateFormat}));
    }
    COleDataObject data;
    data.Attach(held);
    // The test gives up its reference before reading, so data must hold one of its own for the
    // text to be still there.
    held->Release();
    HGLOBAL text = data.GetGlobalData(CF_TEXT);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(TextOf(text), "kept");
    ::GlobalFree(text);
}
