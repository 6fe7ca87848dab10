// A small document application for the tests: an application, a document with a line
// of text, a view and a frame with a toolbar, a status bar and two dialog bars. Command
// handlers write "<target>:<id>" into CommandLog() so that tests see who handled what.
#pragma once

#include "framework/app/DialogBar.h"
#include "framework/app/Document.h"
#include "framework/app/FrameWnd.h"
#include "framework/app/StatusBar.h"
#include "framework/app/ToolBar.h"
#include "framework/app/View.h"
#include "framework/app/WinApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

std::vector<std::string>& CommandLog();

class CTestApp : public CWinApp
{
public:
    int m_idleCount = 0;
    int m_quitCodeAtIdle = -1; // when set, idle time ends the message loop with this code

    BOOL OnIdle(LONG count) override;

protected:
    void OnAppOnly();
    DECLARE_MESSAGE_MAP()
};

// The file holds a marker and the text. Loading reads both before taking the text, so
// that a damaged file leaves the document as it was.
class CTestDoc : public CDocument
{
    DECLARE_DYNCREATE(CTestDoc)
public:
    CString m_text;
    BOOL m_failWhileStoring = FALSE; // throws after writing part of the file
    int m_newDocumentCount = 0;

    BOOL OnNewDocument() override;
    void Serialize(CArchive& archive) override;

protected:
    void OnDocumentOnly();
    void OnViewAndDocument();
    DECLARE_MESSAGE_MAP()
};

class CTestView : public CView
{
    DECLARE_DYNCREATE(CTestView)
public:
    int m_initialUpdateCount = 0;

    void OnInitialUpdate() override;
    void OnDraw(CDC* dc) override;

protected:
    void OnViewOnly();
    void OnViewAndDocument();
    void OnUpdateChecked(CCmdUI* commandUI);
    DECLARE_MESSAGE_MAP()
};

class CTestFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CTestFrame)
public:
    CToolBar m_toolBar;
    CStatusBar m_statusBar;
    CDialogBar m_floatingBar; // floats only
    CDialogBar m_topBar;      // floats and docks at the top

protected:
    // int OnCreate(LPCREATESTRUCTA createStruct)
    int OnCreate(LPCREATESTRUCTA createStruct);
    void OnFrameOnly();
    DECLARE_MESSAGE_MAP()
};

// Starts a CTestApp with a new document in a hidden frame; ends it
// (main window, template, pending WM_QUIT) afterwards.
class ShellTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    CTestFrame* Frame() const;
    CTestView* View() const;
    CTestDoc* Document() const;
    // Opens a file, or starts anew for null, as File Open and File New do, leaving the
    // frame hidden.
    CDocument* OpenDocument(const char* path) const;
    // Sends a command to the frame as a menu would.
    void SendCommand(UINT id) const;

    std::unique_ptr<CTestApp> m_app;
};

// Removes the WM_QUIT that destroying a main window posts.
void DiscardQuitMessage();
