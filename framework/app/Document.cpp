/*
 * Keeps a document's path, title, modified flag and list of attached views, and moves its content
 * to and from disk. Save and Save As both go through DoSave, which settles the file name, has
 * OnSaveDocument write the file and then takes over the new path. Loading and saving clear the
 * modified flag once they have succeeded, and SaveModified relies on that flag to decide whether
 * to ask the user. A view and its document point at each other, so AddView, RemoveView and the
 * destructor change both ends together.
 */
#include "framework/app/Document.h"

#include "framework/app/CmdUI.h"
#include "framework/app/FrameWnd.h"
#include "framework/app/SingleDocTemplate.h"
#include "framework/app/StandardIds.h"
#include "framework/app/View.h"
#include "framework/app/WinApp.h"
#include "framework/core/Archive.h"
#include "framework/core/File.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

namespace {

const char kFailedToOpen[] = "Failed to open document.";
const char kFailedToSave[] = "Failed to save document.";
const char kUnexpectedFormat[] = "Unexpected file format.";
const char kAskToSave[] = "Save changes to %s?";

// The folder of a full path, with its last backslash.
CString FolderOf(const CString& path)
{
    int slash = path.ReverseFind('\\');
    // "C:\docs\a.txt" has its last backslash at 7, so Left(8) gives "C:\docs\"; a bare name means
    // the current folder.
    return slash < 0 ? CString(".\\") : path.Left(slash + 1);
}

} // namespace

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

CDocument::~CDocument()
{
    // Views may outlive the document, so their back pointers must not be left dangling.
    for (CView* view : m_views)
        view->m_pDocument = nullptr;
}

void CDocument::SetTitle(const char* title)
{
    m_title = title;
    UpdateFrameTitles();
}

void CDocument::SetPathName(const char* path, BOOL addToRecentFiles)
{
    m_pathName = CFile::GetFullPath(path);
    int slash = m_pathName.ReverseFind('\\');
    // Without a backslash the index is -1, and Mid(0) takes the whole name.
    SetTitle(m_pathName.Mid(slash + 1));
    CWinApp* app = GetApp();
    if (addToRecentFiles && app)
        app->AddToRecentFileList(m_pathName);
}

void CDocument::AddView(CView* view)
{
    // A second entry in the list would make the view receive each update twice.
    if (view->m_pDocument == this)
        return;
    // A view belongs to one document at a time, so it leaves the previous one first.
    if (view->m_pDocument)
        view->m_pDocument->RemoveView(view);
    m_views.push_back(view);
    view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view)
{
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
    if (view->m_pDocument == this)
        view->m_pDocument = nullptr;
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject)
{
    for (CView* view : m_views)
    {
        // The sender is skipped because it made the change; a null sender updates all views.
        if (view != sender)
            view->OnUpdate(sender, hint, hintObject);
    }
}

void CDocument::UpdateFrameTitles()
{
    for (CView* view : m_views)
    {
        // A view without a window has no parent frame to ask for.
        if (CFrameWnd* frame = view->GetSafeHwnd() ? view->GetParentFrame() : nullptr)
            frame->OnUpdateFrameTitle(TRUE);
    }
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_pathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(const char* path)
{
    CFile file;
    CFileException error;
    // Others may read the file during loading but not write to it, so the content cannot change
    // halfway.
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &error))
    {
        ReportSaveLoadException(path, &error, FALSE);
        return FALSE;
    }
    try
    {
        CArchive archive(&file, CArchive::load);
        Serialize(archive);
        archive.Close();
    }
    catch (const CException& exception)
    {
        ReportSaveLoadException(path, &exception, FALSE);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(const char* path)
{
    // The new content goes to a temporary file in the target's folder, which then
    // replaces the target in one step. Failures name the target: the temporary file is
    // nothing the user chose.
    CString target = CFile::GetFullPath(path);
    auto fail = [&](int cause, LONG osError) {
        CFileException error(cause, osError, target);
        ReportSaveLoadException(target, &error, TRUE);
        return FALSE;
    };
    // A move replaces a read-only file on some file systems and drops its protection.
    DWORD attributes = ::GetFileAttributesA(target);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return fail(CFileException::accessDenied, ERROR_ACCESS_DENIED);
    char temporary[MAX_PATH];
    // The 0 makes the call create the file under a unique name, so every failure after this point
    // has to delete it. Being in the target's folder also lets the final move be a rename.
    if (!::GetTempFileNameA(FolderOf(target), "tab", 0, temporary))
        return fail(CFileException::genericException, static_cast<LONG>(::GetLastError()));
    try
    {
        CFile file(temporary, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive);
        CArchive archive(&file, CArchive::store);
        Serialize(archive);
        archive.Close();
        // Closed inside the try so that a late write error is still caught, and before the move,
        // which the exclusive open would block.
        file.Close();
    }
    catch (const CFileException& exception)
    {
        ::DeleteFileA(temporary);
        return fail(exception.m_cause, exception.m_lOsError);
    }
    catch (const CException& exception)
    {
        ::DeleteFileA(temporary);
        ReportSaveLoadException(target, &exception, TRUE);
        return FALSE;
    }
    if (!::MoveFileExA(temporary, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    {
        // Read before DeleteFileA, which can overwrite the last error.
        LONG osError = static_cast<LONG>(::GetLastError());
        ::DeleteFileA(temporary);
        return fail(CFileException::accessDenied, osError);
    }
    // Reached after the replacement succeeded; a failed save leaves the flag alone, so
    // SaveModified still asks.
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::DeleteContents()
{
}

BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    CString question;
    question.Format(kAskToSave, (m_pathName.IsEmpty() ? m_title : m_pathName).GetString());
    switch (AppMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION))
    {
    case IDYES:
        // An untitled document has an empty path, so DoSave prompts for a name. Cancelling there
        // or failing to write returns FALSE, and the caller must then keep the document.
        return DoSave(m_pathName);
    case IDNO:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CDocument::DoSave(const char* path, BOOL replace)
{
    CString newPath(path ? path : "");
    if (newPath.IsEmpty())
    {
        // The current path, or the title of an untitled document, is the name the prompt starts
        // from.
        newPath = m_pathName.IsEmpty() ? m_title : m_pathName;
        if (!m_docTemplate || !m_docTemplate->PromptFileName(newPath, FALSE))
            return FALSE;
    }
    if (!OnSaveDocument(newPath))
        return FALSE;
    if (replace)
        SetPathName(newPath);
    return TRUE;
}

void CDocument::ReportSaveLoadException(const char*, const CException* exception, BOOL saving)
{
    CString message = saving ? kFailedToSave : kFailedToOpen;
    // A null exception makes both casts null and leaves the general message. Archive errors while
    // loading mean the content was not understood, except readOnly and writeOnly, which concern
    // the archive's direction and not the file.
    auto* archiveError = dynamic_cast<const CArchiveException*>(exception);
    if (archiveError && archiveError->m_cause != CArchiveException::readOnly &&
        archiveError->m_cause != CArchiveException::writeOnly)
        message = saving ? kFailedToSave : kUnexpectedFormat;
    else if (dynamic_cast<const CFileException*>(exception))
    {
        // The file and the system's reason on a line of their own.
        char reason[512];
        if (exception->GetErrorMessage(reason, sizeof(reason)) && *reason)
            message += CString("\n\n") + reason;
    }
    AppMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
}

BOOL CDocument::OnCmdMsg(UINT id, int code, void* extra, LRESULT* result)
{
    // A query asks whether a handler exists, so it is answered from the message map without
    // running the command.
    if (IsCommandHandlerQuery(code, extra))
        return HandlesCommand(GetMessageMap(), id);
    return CCmdTarget::OnCmdMsg(id, code, extra, result);
}

void CDocument::OnFileSave()
{
    DoSave(m_pathName);
}

void CDocument::OnFileSaveAs()
{
    DoSave(nullptr);
}
