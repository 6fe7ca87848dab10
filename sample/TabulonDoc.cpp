#include "sample/TabulonDoc.h"

#include "framework/core/Archive.h"
#include "framework/core/File.h"
#include "report/view/ReportView.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CTabulonDoc, CDocument)

namespace {

// A layout is a few kilobytes; a file far larger is not one.
const size_t kMostLayoutBytes = 16 * 1024 * 1024;
// Every state this program writes begins with the format's marker and schema number.
const size_t kSignatureBytes = 8;

// A read-only memory file that notes whether its reader wanted more than it holds,
// which is how a stream that ends too early shows.
class CWatchedMemFile : public CMemFile
{
public:
    CWatchedMemFile(const BYTE* bytes, UINT size) : CMemFile(bytes, size) {}

    BOOL WantedMore() const { return m_wantedMore; }

    UINT Read(void* buffer, UINT count) override
    {
        UINT read = CMemFile::Read(buffer, count);
        if (count > 0 && read == 0)
            m_wantedMore = TRUE;
        return read;
    }

private:
    BOOL m_wantedMore = FALSE;
};

std::vector<CGRZReportControl*> ReportControlsOf(const CDocument& document)
{
    std::vector<CGRZReportControl*> controls;
    for (CView* view : document.GetViews())
    {
        if (auto* reportView = DynamicDowncast<CGRZReportView>(view))
            controls.push_back(&reportView->ReportControl());
    }
    return controls;
}

// The rest of the stream, up to the size a layout can have.
std::vector<BYTE> ReadRest(CArchive& archive)
{
    std::vector<BYTE> bytes;
    BYTE chunk[4096];
    while (UINT read = archive.Read(chunk, sizeof(chunk)))
    {
        if (bytes.size() + read > kMostLayoutBytes)
            throw CArchiveException(CArchiveException::genericException);
        bytes.insert(bytes.end(), chunk, chunk + read);
    }
    return bytes;
}

std::vector<BYTE> SaveState(CGRZReportControl& control)
{
    CMemFile file;
    CArchive archive(&file, CArchive::store);
    control.ArchiveState(archive);
    archive.Close();
    return file.Detach();
}

// Whether the stream begins as the state the program writes now (`written`) does.
BOOL HasSignatureOf(const std::vector<BYTE>& stream, const std::vector<BYTE>& written)
{
    return stream.size() >= kSignatureBytes && written.size() >= kSignatureBytes &&
           std::equal(written.begin(), written.begin() + kSignatureBytes, stream.begin());
}

// Whether the controls read the stream, one after the other, exactly to its end.
BOOL LoadStates(const std::vector<CGRZReportControl*>& controls, const std::vector<BYTE>& bytes)
{
    CWatchedMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive archive(&file, CArchive::load);
    for (CGRZReportControl* control : controls)
        control->ArchiveState(archive);
    archive.Flush(); // the file is back at the first byte not read
    return !file.WantedMore() && file.GetPosition() == file.GetLength();
}

} // namespace

void CTabulonDoc::Serialize(CArchive& archive)
{
    std::vector<CGRZReportControl*> controls = ReportControlsOf(*this);
    if (archive.IsStoring())
    {
        for (CGRZReportControl* control : controls)
            control->ArchiveState(archive);
        return;
    }

    std::vector<BYTE> stored = ReadRest(archive);
    std::vector<std::vector<BYTE>> previous;
    for (CGRZReportControl* control : controls)
        previous.push_back(SaveState(*control));
    if (!previous.empty() && !HasSignatureOf(stored, previous.front()))
        throw CArchiveException(CArchiveException::badClass); // not a layout; nothing was read
    if (LoadStates(controls, stored))
        return;
    for (size_t index = 0; index < controls.size(); ++index)
    {
        CMemFile file(previous[index].data(), static_cast<UINT>(previous[index].size()));
        CArchive restore(&file, CArchive::load);
        controls[index]->ArchiveState(restore);
    }
    throw CArchiveException(CArchiveException::genericException);
}
