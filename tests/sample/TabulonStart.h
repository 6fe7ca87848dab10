// Starts the sample application in this process as the program does, with a given
// command line and no stored profile (or the one a previous start left), and ends it again.
#pragma once

#include "report/view/ReportView.h"
#include "sample/MainFrame.h"
#include "sample/Tabulon.h"
#include "sample/TabulonDoc.h"

#include <initializer_list>

class TabulonStart
{
public:
    // What becomes of the stored profile: cleared before the start and after the end, or
    // kept both times, so that a later start finds what this one stored.
    enum ProfileUse
    {
        freshProfile,
        keptProfile
    };

    explicit TabulonStart(const char* commandLine = "", ProfileUse profile = freshProfile);
    ~TabulonStart();
    TabulonStart(const TabulonStart&) = delete;
    TabulonStart& operator=(const TabulonStart&) = delete;

    // Attributes
    BOOL Started() const { return m_started; }
    CTabulonApp& App() { return m_app; }
    CMainFrame* Frame() const;
    CGRZReportView* View() const;
    CTabulonDoc* Document() const;
    CGRZReportControl& Control() const { return View()->ReportControl(); }

    // Operations
    // Sends a command to the main window as its menu would.
    void SendCommand(UINT id) const;
    // Opens the popup at `position` of the main menu (`path` leads through submenus) as
    // the user would, so that its items get their state; returns it.
    HMENU OpenPopup(std::initializer_list<int> path) const;

    // The profile key the application uses.
    static const char* ProfileKey();

private:
    CTabulonApp m_app;
    ProfileUse m_profile;
    BOOL m_started = FALSE;
};
