// CSingleDocTemplate: makes and keeps the application's one document, with one frame
// and its view. Its resource id names the frame's menu, accelerators and icon and the
// document string, whose fields (separated by '\n') are: window title, document name,
// new-file type name, filter name, filter extension, file type id, file type name.
//
// Opening a file or starting anew reuses the document, the frame and the view once they
// exist; the first time they are made (document, then frame and view).
#pragma once

#include "framework/core/CmdTarget.h"
#include "framework/core/String.h"

#include <windows.h>

#include <memory>

class CDocument;
class CFrameWnd;

class CSingleDocTemplate : public CCmdTarget
{
    DECLARE_DYNAMIC(CSingleDocTemplate)
public:
    enum DocStringIndex
    {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName,
    };

    CSingleDocTemplate(UINT resourceId, const CRuntimeClass* documentClass, const CRuntimeClass* frameClass,
                       const CRuntimeClass* viewClass);
    // Deletes the document.
    ~CSingleDocTemplate() override;

    // Attributes
    UINT GetResourceId() const { return m_resourceId; }
    // FALSE when the field is empty.
    BOOL GetDocString(CString& text, DocStringIndex index) const;
    // The document, or null before the first one.
    CDocument* GetDocument() const { return m_document.get(); }

    // Operations
    // Reads `path` into the document, or starts it anew when `path` is null. Null when
    // that fails (the user has been told); the document and its frame are then as before.
    virtual CDocument* OpenDocumentFile(const char* path, BOOL makeVisible = TRUE);
    // A frame with a view for the document; null when it cannot be made.
    CFrameWnd* CreateNewFrame(CDocument* document);
    // Titles the document with the document name, or "Untitled".
    void SetDefaultTitle(CDocument* document);
    // The open or save dialog for a document of this kind; `path` proposes a name and
    // receives the choice. FALSE when cancelled.
    BOOL PromptFileName(CString& path, BOOL open) const;

private:
    UINT m_resourceId;
    const CRuntimeClass* m_documentClass;
    const CRuntimeClass* m_frameClass;
    const CRuntimeClass* m_viewClass;
    CString m_docString;
    std::unique_ptr<CDocument> m_document;
};
