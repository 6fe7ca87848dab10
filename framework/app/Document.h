// CDocument: the data a frame's views show, with its file. The views attach themselves
// when they are created for it; commands the active view leaves unhandled come here
// (Save, Save As) and then go on to the application.
//
// Files are read and written through Serialize. Saving writes a temporary file beside
// the target and replaces the target only once the whole document is written, so a
// failed save leaves the previous file as it was; a read-only file is never replaced.
// Failures name the file the user chose and are shown to the user with the standard
// messages ("Failed to open document.", "Unexpected file format.", "Failed to save
// document.").
#pragma once

#include "framework/core/CmdTarget.h"
#include "framework/core/String.h"

#include <windows.h>

#include <vector>

class CArchive;
class CException;
class CObject;
class CSingleDocTemplate;
class CView;

class CDocument : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument() = default;
    // The views left lose their document.
    ~CDocument() override;

    // Attributes
    const CString& GetTitle() const { return m_title; }
    // Also shown in the title bar of the frames of the views.
    virtual void SetTitle(const char* title);
    const CString& GetPathName() const { return m_pathName; }
    // Takes the full path, titles the document with the file's name and adds the file
    // to the recent-file list when `addToRecentFiles`.
    virtual void SetPathName(const char* path, BOOL addToRecentFiles = TRUE);
    CSingleDocTemplate* GetDocTemplate() const { return m_docTemplate; }
    BOOL IsModified() const { return m_modified; }
    void SetModifiedFlag(BOOL modified = TRUE) { m_modified = modified; }
    // The views, in the order they attached.
    const std::vector<CView*>& GetViews() const { return m_views; }

    // Operations
    void AddView(CView* view);
    void RemoveView(CView* view);
    void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);

    // Overridables
    // Empties the document for a new start; FALSE refuses it.
    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(const char* path);
    virtual BOOL OnSaveDocument(const char* path);
    // Drops the document's data (before a new start).
    virtual void DeleteContents();
    // Offers to save a modified document; FALSE when the user cancels.
    virtual BOOL SaveModified();
    // Saves to `path`, or asks for a file name when it is null or empty; with `replace`
    // the document takes the new name. FALSE when cancelled or failed.
    virtual BOOL DoSave(const char* path, BOOL replace = TRUE);
    // Tells the user that the file could not be read or written; `exception` may be null.
    virtual void ReportSaveLoadException(const char* path, const CException* exception, BOOL saving);
    BOOL OnCmdMsg(UINT id, int code, void* extra, LRESULT* result = nullptr) override;

protected:
    // Command handlers
    void OnFileSave();
    void OnFileSaveAs();
    DECLARE_MESSAGE_MAP()

private:
    friend class CSingleDocTemplate;
    // Updates the title bars of the frames of the views.
    void UpdateFrameTitles();

    CString m_title;
    CString m_pathName;
    BOOL m_modified = FALSE;
    CSingleDocTemplate* m_docTemplate = nullptr; // the owner, set by the template
    std::vector<CView*> m_views;                 // not owned
};
