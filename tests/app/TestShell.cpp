/*
 * Implements a minimal document application, joined together by one document template, and a
 * fixture that starts and ends it around each test. A command sent to the frame is routed through
 * the message maps, and the logging handler that takes it appends an entry to one shared log, from
 * which a test learns the route. Set-up opens a new document because the frame, view and document
 * accessors all start from the main window this creates. Tear-down destroys that window while the
 * application object still exists, and clears the quit message before the next test.
 */
#include "tests/app/TestShell.h"

#include "framework/app/CmdUI.h"
#include "framework/app/SingleDocTemplate.h"
#include "framework/core/Archive.h"
#include "tests/app/AppTestsResource.h"

namespace {

// Written ahead of the text and compared on loading, so a file of another kind is rejected before
// its text is read.
const char kFileMarker[] = "TABULON-TEST";

void Log(const char* target, UINT id)
{
    CommandLog().push_back(std::string(target) + ":" + std::to_string(id));
}

// The call in OnCreate passes the number of entries as a plain 4, so it has to change together
// with this list.
const UINT kIndicators[] = {0, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

} // namespace

std::vector<std::string>& CommandLog()
{
    // Built on the first call and kept for the whole run, so entries pass from one test to the
    // next unless they are cleared.
    static std::vector<std::string> log;
    return log;
}

// CTestApp

BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND(ID_FILE_NEW, OnFileNew)
    ON_COMMAND(ID_TEST_APP_ONLY, OnAppOnly)
END_MESSAGE_MAP()

BOOL CTestApp::OnIdle(LONG count)
{
    BOOL more = CWinApp::OnIdle(count);
    ++m_idleCount;
    // Zero is a valid exit code, so a negative value stands for "not set". While a code is set,
    // each idle call posts the quit message again.
    if (m_quitCodeAtIdle >= 0)
        ::PostQuitMessage(m_quitCodeAtIdle);
    return more;
}

void CTestApp::OnAppOnly()
{
    Log("app", ID_TEST_APP_ONLY);
}

// CTestDoc

IMPLEMENT_DYNCREATE(CTestDoc, CDocument)

BEGIN_MESSAGE_MAP(CTestDoc, CDocument)
    ON_COMMAND(ID_TEST_DOCUMENT_ONLY, OnDocumentOnly)
    ON_COMMAND(ID_TEST_VIEW_AND_DOCUMENT, OnViewAndDocument)
END_MESSAGE_MAP()

BOOL CTestDoc::OnNewDocument()
{
    // A failure in the base class returns before the counter, so only documents that were really
    // started are counted.
    if (!CDocument::OnNewDocument())
        return FALSE;
    ++m_newDocumentCount;
    m_text.Empty();
    return TRUE;
}

void CTestDoc::Serialize(CArchive& archive)
{
    if (archive.IsStoring())
    {
        archive << CString(kFileMarker);
        // The marker has already gone into the archive here, so the save breaks off with the file
        // begun but its text missing.
        if (m_failWhileStoring)
            throw CArchiveException(CArchiveException::genericException);
        archive << m_text;
        return;
    }
    CString marker;
    CString text;
    archive >> marker;
    if (marker != kFileMarker)
        throw CArchiveException(CArchiveException::badClass);
    archive >> text;
    m_text = text;
}

void CTestDoc::OnDocumentOnly()
{
    Log("document", ID_TEST_DOCUMENT_ONLY);
}

void CTestDoc::OnViewAndDocument()
{
    Log("document", ID_TEST_VIEW_AND_DOCUMENT);
}

// CTestView

IMPLEMENT_DYNCREATE(CTestView, CView)

BEGIN_MESSAGE_MAP(CTestView, CView)
    ON_COMMAND(ID_TEST_VIEW_ONLY, OnViewOnly)
    ON_COMMAND(ID_TEST_VIEW_AND_DOCUMENT, OnViewAndDocument)
    ON_UPDATE_COMMAND_UI(ID_TEST_CHECKED, OnUpdateChecked)
END_MESSAGE_MAP()

void CTestView::OnInitialUpdate()
{
    ++m_initialUpdateCount;
    CView::OnInitialUpdate();
}

void CTestView::OnDraw(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, RGB(255, 255, 255));
}

void CTestView::OnViewOnly()
{
    Log("view", ID_TEST_VIEW_ONLY);
}

void CTestView::OnViewAndDocument()
{
    Log("view", ID_TEST_VIEW_AND_DOCUMENT);
}

void CTestView::OnUpdateChecked(CCmdUI* commandUI)
{
    commandUI->Enable(TRUE);
    commandUI->SetCheck(1);
}

// CTestFrame

IMPLEMENT_DYNCREATE(CTestFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_TEST_FRAME_ONLY, OnFrameOnly)
    ON_COMMAND_RANGE(ID_TEST_FLOATING_BAR, ID_TEST_TOP_BAR, OnBarCheck)
    ON_UPDATE_COMMAND_UI_RANGE(ID_TEST_FLOATING_BAR, ID_TEST_TOP_BAR, OnUpdateControlBarMenu)
END_MESSAGE_MAP()

int CTestFrame::OnCreate(LPCREATESTRUCTA createStruct)
{
    // Answering WM_CREATE with -1 makes the creation of the window fail; each later step reports
    // its failure the same way.
    if (CFrameWnd::OnCreate(createStruct) == -1)
        return -1;
    if (!m_toolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY) ||
        !m_toolBar.LoadToolBar(IDR_TEST_FRAME))
        return -1;
    if (!m_statusBar.Create(this) || !m_statusBar.SetIndicators(kIndicators, 4))
        return -1;
    // The bar and the frame both have to allow docking before the bar is docked.
    m_toolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_toolBar);
    // Both bars use the same dialog template and differ in their ids, which are the two ends of
    // the ranges in the message map.
    if (!m_floatingBar.Create(this, IDD_TEST_BAR, CBRS_LEFT, ID_TEST_FLOATING_BAR) ||
        !m_topBar.Create(this, IDD_TEST_BAR, CBRS_LEFT, ID_TEST_TOP_BAR))
        return -1;
    m_floatingBar.EnableDocking(0);
    m_floatingBar.SetWindowText("Floating");
    ShowControlBar(&m_floatingBar, FALSE);
    FloatControlBar(&m_floatingBar, CPoint(100, 200), CBRS_ALIGN_TOP);
    m_topBar.EnableDocking(CBRS_ALIGN_TOP);
    m_topBar.SetWindowText("Top");
    ShowControlBar(&m_topBar, FALSE);
    FloatControlBar(&m_topBar, CPoint(400, 200), CBRS_ALIGN_TOP);
    return 0;
}

void CTestFrame::OnFrameOnly()
{
    Log("frame", ID_TEST_FRAME_ONLY);
}

// ShellTest

void ShellTest::SetUp()
{
    CommandLog().clear();
    m_app = std::make_unique<CTestApp>();
    // Hidden: without a window manager, Wine waits for one whenever a visible captioned
    // window is hidden or destroyed. Layout, messages and pictures need no visibility.
    m_app->m_nCmdShow = SW_HIDE;
    m_app->AddDocTemplate(
        new CSingleDocTemplate(IDR_TEST_FRAME, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestFrame), RUNTIME_CLASS(CTestView)));
    // A fatal failure here skips the test body, but TearDown still runs, which is why it checks
    // for a main window.
    ASSERT_NE(OpenDocument(nullptr), nullptr);
    ASSERT_NE(Frame(), nullptr);
}

void ShellTest::TearDown()
{
    if (m_app->m_pMainWnd)
        m_app->m_pMainWnd->DestroyWindow();
    // Left in the thread's queue, the message would end the next message loop at once, even one of
    // a later test.
    DiscardQuitMessage();
    m_app->ExitInstance();
    m_app.reset();
}

CTestFrame* ShellTest::Frame() const
{
    return DynamicDowncast<CTestFrame>(m_app->m_pMainWnd);
}

CTestView* ShellTest::View() const
{
    // Goes through Frame() without a null check, so it may be called only while the main window
    // exists.
    return DynamicDowncast<CTestView>(Frame()->GetActiveView());
}

CTestDoc* ShellTest::Document() const
{
    return DynamicDowncast<CTestDoc>(Frame()->GetActiveDocument());
}

CDocument* ShellTest::OpenDocument(const char* path) const
{
    return m_app->GetDocTemplate()->OpenDocumentFile(path, FALSE);
}

void ShellTest::SendCommand(UINT id) const
{
    // SendMessage returns after the handler has run, so the log can be read straight away.
    Frame()->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

void DiscardQuitMessage()
{
    MSG msg;
    // The filter names WM_QUIT alone, which leaves other waiting messages in the queue.
    while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
    {
    }
}
