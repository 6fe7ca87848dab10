#include "report/parts/ReportRecordBlock.h"

#include "framework/core/Archive.h"
#include "framework/core/File.h"
#include "report/model/PropExchange.h"
#include "report/model/ReportRecord.h"
#include "report/model/ReportRecords.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

namespace {

const UINT archiveBufferSize = 4096;
const UINT blockFlags = GMEM_MOVEABLE | GMEM_SHARE | GMEM_ZEROINIT;

// A block holding `size` bytes at `bytes`, its length rounded up to whole steps.
HGLOBAL CopyToBlock(const void* bytes, size_t size, size_t step)
{
    // 5000 bytes in steps of 4096 give (5000 + 4095) / 4096 = 2 steps, so 8192 bytes; no bytes at
    // all still give one step. The rest stays zero, so a block's size is not the length of its
    // data.
    size_t length = std::max<size_t>((size + step - 1) / step, 1) * step;
    HGLOBAL block = ::GlobalAlloc(blockFlags, length);
    void* target = block ? ::GlobalLock(block) : nullptr;
    if (!target)
    {
        if (block)
            ::GlobalFree(block);
        return nullptr;
    }
    if (size > 0)
        std::memcpy(target, bytes, size);
    ::GlobalUnlock(block);
    return block;
}

// Holds a block locked while it is read.
class CLockedBlock
{
public:
    // Members are initialized in the order of their declaration, so m_bytes must stay declared
    // before m_size, which depends on it.
    explicit CLockedBlock(HGLOBAL block)
        : m_block(block), m_bytes(block ? static_cast<const BYTE*>(::GlobalLock(block)) : nullptr),
          m_size(m_bytes ? ::GlobalSize(block) : 0)
    {
    }
    // A copy would unlock the block a second time.
    CLockedBlock(const CLockedBlock&) = delete;
    CLockedBlock& operator=(const CLockedBlock&) = delete;
    ~CLockedBlock()
    {
        if (m_bytes)
            ::GlobalUnlock(m_block);
    }

    const BYTE* Bytes() const { return m_bytes; }
    SIZE_T Size() const { return m_size; }

private:
    HGLOBAL m_block;
    const BYTE* m_bytes; // null when the block could not be locked
    SIZE_T m_size;
};

} // namespace

HGLOBAL StoreRecordBlock(int rowCount, const std::function<BOOL(CGRZPropExchange* px)>& write)
{
    // For 10 rows this is 15000 / 4096 + 1 = 4 pages, a step of 16384 bytes.
    const UINT step = (static_cast<UINT>(std::max(rowCount, 1)) * 1500 / 4096 + 1) * 4096;
    CMemFile file(step);
    try
    {
        CArchive archive(&file, CArchive::store, archiveBufferSize);
        CGRZPropExchangeArchive px(archive);
        if (!write(&px))
            return nullptr;
        // Flushes the archive's buffer into the file; Detach would otherwise miss the last bytes.
        // It stays inside the try because the flush can throw too.
        archive.Close();
    }
    catch (const CArchiveException&)
    {
        return nullptr;
    }
    catch (const CFileException&)
    {
        return nullptr;
    }
    std::vector<BYTE> bytes = file.Detach();
    return CopyToBlock(bytes.data(), bytes.size(), step);
}

BOOL LoadRecordBlock(HGLOBAL block, CGRZReportRecords* records,
                     const std::function<BOOL(CGRZPropExchange* px, CGRZReportRecords* records)>& read)
{
    CLockedBlock locked(block);
    BOOL readOk = FALSE;
    if (locked.Bytes() && locked.Size() <= UINT_MAX)
    {
        CMemFile file(locked.Bytes(), static_cast<UINT>(locked.Size()));
        try
        {
            CArchive archive(&file, CArchive::load, archiveBufferSize);
            CGRZPropExchangeArchive px(archive);
            readOk = read(&px, records);
        }
        catch (const CArchiveException&)
        {
            readOk = FALSE;
        }
        catch (const CFileException&)
        {
            readOk = FALSE;
        }
    }
    // Drops the records read before the failure, along with any the list held before the call.
    if (!readOk)
        ReleaseRecordList(records);
    return readOk;
}

HGLOBAL StoreTextBlock(const CString& text)
{
    // A step of 1 avoids rounding: three characters take 4 bytes, an empty text 1.
    return CopyToBlock(text.GetString(), static_cast<size_t>(text.GetLength()) + 1, 1);
}

CString LoadTextBlock(HGLOBAL block)
{
    CLockedBlock locked(block);
    if (!locked.Bytes())
        return CString();
    const char* text = reinterpret_cast<const char*>(locked.Bytes());
    const void* end = std::memchr(text, 0, locked.Size());
    size_t length = end ? static_cast<size_t>(static_cast<const char*>(end) - text) : locked.Size();
    return CString(std::string(text, length));
}

HGLOBAL StoreWideTextBlock(const CString& text)
{
    std::wstring wide = ToWide(text.GetString(), text.GetLength());
    return CopyToBlock(wide.c_str(), (wide.size() + 1) * sizeof(wchar_t), 1);
}

CString LoadWideTextBlock(HGLOBAL block)
{
    CLockedBlock locked(block);
    if (!locked.Bytes())
        return CString();
    const wchar_t* text = reinterpret_cast<const wchar_t*>(locked.Bytes());
    const size_t capacity = locked.Size() / sizeof(wchar_t);
    const size_t length = static_cast<size_t>(std::find(text, text + capacity, L'\0') - text);
    return FromWide(text, static_cast<int>(std::min<size_t>(length, INT_MAX)));
}

void ReleaseRecordList(CGRZReportRecords* records)
{
    // The references go first, because RemoveAll takes away the pointers needed to release them.
    for (int index = 0; index < records->GetCount(); ++index)
        if (CGRZReportRecord* record = records->GetAt(index))
            record->InternalRelease();
    records->RemoveAll();
}
