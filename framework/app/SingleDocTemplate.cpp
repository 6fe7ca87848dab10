/*
 * Opens or creates the template's one document together with its frame, and asks for file names.
 * The document is made on the first OpenDocumentFile and reused by later calls, which first let it
 * save its changes. A frame is made only when the document has no view yet, and a failed call
 * removes just what it created itself. The resource string supplies the default title, the dialog
 * filter and the default extension, each picked out by GetDocString.
 */
#include "framework/app/SingleDocTemplate.h"

#include "framework/app/Document.h"
#include "framework/app/FrameWnd.h"
#include "framework/app/View.h"
#include "framework/app/WinApp.h"

#include <commdlg.h>

#include <string>

IMPLEMENT_DYNAMIC(CSingleDocTemplate, CCmdTarget)

namespace {

const char kUntitled[] = "Untitled";

// The frame showing the document, through its first view; null before it has one.
CFrameWnd* FrameOf(CDocument* document)
{
    const std::vector<CView*>& views = document->GetViews();
    return views.empty() ? nullptr : views.front()->GetParentFrame();
}

} // namespace

CSingleDocTemplate::CSingleDocTemplate(UINT resourceId, const CRuntimeClass* documentClass,
                                       const CRuntimeClass* frameClass, const CRuntimeClass* viewClass)
    : m_resourceId(resourceId), m_documentClass(documentClass), m_frameClass(frameClass), m_viewClass(viewClass)
{
    m_docString.LoadString(resourceId);
}

CSingleDocTemplate::~CSingleDocTemplate() = default;

// The string is a row of fields separated by newlines, and index counts from 0. For "A\nB\nC" and
// index 1, start moves to 2, the next newline is at 3, and the text is "B". A missing field and an
// empty one both give FALSE with empty text.
BOOL CSingleDocTemplate::GetDocString(CString& text, DocStringIndex index) const
{
    int start = 0;
    for (int field = 0; field < index && start >= 0; ++field)
    {
        int newline = m_docString.Find('\n', start);
        start = newline < 0 ? -1 : newline + 1;
    }
    text.Empty();
    if (start < 0)
        return FALSE;
    int end = m_docString.Find('\n', start);
    text = end < 0 ? m_docString.Mid(start) : m_docString.Mid(start, end - start);
    return !text.IsEmpty();
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const char* path, BOOL makeVisible)
{
    // createdDocument and createdFrame record what this call made, so that the failure paths leave
    // a document or frame from an earlier call in place.
    BOOL createdDocument = FALSE;
    if (!m_document)
    {
        CObject* object = m_documentClass->CreateObject();
        CDocument* document = DynamicDowncast<CDocument>(object);
        if (!document)
        {
            delete object;
            return nullptr;
        }
        m_document.reset(document);
        document->m_docTemplate = this;
        createdDocument = TRUE;
    }
    else if (!m_document->SaveModified())
        return nullptr;

    CDocument* document = m_document.get();
    CFrameWnd* frame = FrameOf(document);
    BOOL createdFrame = frame == nullptr;
    if (createdFrame)
        frame = CreateNewFrame(document);
    if (!frame)
    {
        if (createdDocument)
            m_document.reset();
        return nullptr;
    }

    // Taken before loading, which may change the flag; it is put back if a reused document fails
    // to load.
    BOOL wasModified = document->IsModified();
    BOOL ready = FALSE;
    if (!path)
    {
        // The title is set first, so OnNewDocument runs with it in place and can still replace it.
        SetDefaultTitle(document);
        ready = document->OnNewDocument();
    }
    else
    {
        ready = document->OnOpenDocument(path);
        // The path is set only after a successful load, so this call does not give the document
        // the name of a file that failed to open.
        if (ready)
            document->SetPathName(path);
    }
    if (!ready)
    {
        // The frame goes before the document, because its views were created for that document.
        if (createdFrame)
            frame->DestroyWindow();
        if (createdDocument)
            m_document.reset();
        else
            document->SetModifiedFlag(wasModified);
        return nullptr;
    }

    CWinApp* app = GetApp();
    // The first frame that opens successfully becomes the main window; one already set is kept.
    if (createdFrame && app && !app->m_pMainWnd)
        app->m_pMainWnd = frame;
    frame->InitialUpdateFrame(makeVisible);
    return document;
}

CFrameWnd* CSingleDocTemplate::CreateNewFrame(CDocument* document)
{
    CObject* object = m_frameClass->CreateObject();
    CFrameWnd* frame = DynamicDowncast<CFrameWnd>(object);
    if (!frame)
    {
        delete object;
        return nullptr;
    }
    CCreateContext context;
    context.m_pNewViewClass = m_viewClass;
    context.m_pCurrentDoc = document;
    context.m_pNewDocTemplate = this;
    // The context carries the view class and the document to the code that builds the frame's
    // content.
    if (!frame->LoadFrame(m_resourceId, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
    {
        delete frame;
        return nullptr;
    }
    return frame;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* document)
{
    CString title;
    if (!GetDocString(title, docName))
        title = kUntitled;
    document->SetTitle(title);
}

BOOL CSingleDocTemplate::PromptFileName(CString& path, BOOL open) const
{
    // Pairs of display name and pattern, each ended by a null; a second null ends the list.
    std::string filter;
    CString name;
    CString extension;
    if (GetDocString(name, filterName) && GetDocString(extension, filterExt))
    {
        // The pieces are joined as std::string because the filter has nulls inside it, where a
        // plain C string would end. An extension of ".txt" gives the pattern "*.txt", and then
        // loses its dot because lpstrDefExt expects "txt".
        filter += name.Str() + '\0' + "*" + extension.Str() + '\0';
        if (extension[0] == '.')
            extension = extension.Mid(1);
    }
    else
        extension.Empty();
    filter += std::string("All Files (*.*)") + '\0' + "*.*" + '\0';

    char buffer[MAX_PATH];
    // The buffer is both input and output: the current path is offered as the initial name, cut to
    // fit if needed, and the choice is written over it.
    lstrcpynA(buffer, path, MAX_PATH);
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof(dialog);
    CWinApp* app = GetApp();
    dialog.hwndOwner = app && app->m_pMainWnd ? app->m_pMainWnd->GetSafeHwnd() : nullptr;
    dialog.lpstrFilter = filter.c_str(); // c_str adds the final null
    dialog.lpstrFile = buffer;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrDefExt = extension.IsEmpty() ? nullptr : extension.GetString();
    dialog.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR |
                   (open ? OFN_FILEMUSTEXIST : OFN_OVERWRITEPROMPT);
    BOOL chosen = open ? ::GetOpenFileNameA(&dialog) : ::GetSaveFileNameA(&dialog);
    // On cancel or error the caller's path keeps its value.
    if (chosen)
        path = buffer;
    return chosen;
}
