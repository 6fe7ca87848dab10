/*
 * Builds the sample messages from a constant table and marks the addresses in them as hyperlinks.
 * CreateSampleMessages turns each table row into a new record and moves three running dates back
 * between rows, so a message's dates depend on its position. AddSampleHyperlinks works later, on
 * records already in the list, and finds its messages by the same positions. A row inserted or
 * moved therefore shifts dates and can put links on the wrong message.
 */
#include "sample/SampleMessages.h"

#include "report/model/ReportHyperlink.h"
#include "report/model/ReportRecordItemPreview.h"
#include "report/model/ReportRecords.h"
#include "sample/MessageRecord.h"

namespace
{
// One row of the table. The initialisers below are positional, so a new field has to be added at
// the same place in every row. Dates are not held here, since they are worked out from the
// caller's time.
struct SampleMessage
{
    int importance;
    BOOL checked;
    BOOL hasAttachment;
    const char* from;
    const char* subject;
    int size;
    BOOL read;
    double price;
    const char* conversation;
    const char* categories;
    const char* preview;
};

const int normal = CMessageRecordItemImportance::importanceNormal;
const int high = CMessageRecordItemImportance::importanceHigh;
const int low = CMessageRecordItemImportance::importanceLow;

// The array has exactly sampleMessageCount elements: an extra row does not compile, but a row too
// few leaves a zeroed last element, whose text pointers are null. Change the constant together
// with the rows.
const SampleMessage sampleMessages[sampleMessageCount] = {
    {normal, FALSE, FALSE, "Mail Delivery Subsystem", "Undeliverable Mail", 4, TRUE, 0.5, "", "",
     "Simple Preview Text"},
    {normal, FALSE, FALSE, "Priya Raman", "RE: Column widths after a restart", 12, FALSE, 12.75,
     "Column widths after a restart", "Work",
     "I tried the new build this morning. The widths I set yesterday were all there after the restart, but the "
     "Size column came back at its old width. Could you check whether it is saved with the others?"},
    {normal, TRUE, FALSE, "Build Server", "error C2065: 'pRow' : undeclared identifier", 7, FALSE, 3.1415, "",
     "Builds",
     "The build of the main branch failed in ReportNavigator.cpp, line 212: 'pRow' is used before it is declared. "
     "The last change to that file moved the declaration into the loop above it. Two more errors follow from the "
     "first one. The next build starts when a new change arrives; nothing was published from this one."},
    {low, TRUE, TRUE, "Ines Vidal [ines.vidal@harbourline.net]", "Re: Saved layouts", 58, TRUE, 720.0,
     "Saved layouts", "Work",
     "Attached is my layout from tabs.io that our help desks use every day. It stores column order and widths; "
     "mail help@tabs.org with questions about grouping. A restart brings everything back as it was left. Please "
     "check that the Received column still sorts newest first once you have imported it."},
    {high, FALSE, FALSE, "Tomas Ekberg", "Download complete: Tabulon 2.1 installer", 9, FALSE, 45.5,
     "Tabulon 2.1 installer", "",
     "The installer for version 2.1 has finished downloading and is waiting in the shared folder. Before you run "
     "it, close every open report window: the setup replaces the program and its help files, and it cannot do so "
     "while they are in use. Your saved layouts stay where they are. After the setup, the first start takes a "
     "little longer because the column settings are converted once. If anything goes wrong, the previous version "
     "is still in the archive folder and can be installed again over the new one without losing data. Report "
     "problems to me by Friday."},
    {low, TRUE, FALSE, "Report Users Mailing List", "Report Users Newsletter, October", 21, FALSE, 7.25, "",
     "Newsletters",
     "This month's tips at lists.reportusers.org/tips cover grouping by two columns and printing extra wide "
     "reports. Please mail quit@lists.reportusers.org to leave the list, or reply to this message with your own "
     "tip for the next issue."},
    {normal, FALSE, TRUE, "Site Updates", "Site update: new samples page", 67, TRUE, 19.99, "", "",
     "A new page of samples is online: task lists, a tree of messages and a report with pinned header rows, each "
     "with its source attached."},
    {normal, TRUE, FALSE, "Hanna Kowalczyk", "RE: Printing the page footer", 15, TRUE, 2.0625,
     "Printing the page footer", "Work",
     "The page number now prints on the right of the footer. The date on the left still uses the short format; "
     "is that what you wanted?"},
    {normal, FALSE, FALSE, "postmaster@lakeview-mail.com", "Undeliverable Mail", 5, TRUE, 0.99, "", "",
     "Your message could not be delivered to one or more recipients: the mailbox is full. It will not be tried "
     "again."},
    {normal, FALSE, FALSE, "Questions and Answers", "Your question has been answered", 6, TRUE, 31.4, "", "",
     "A moderator marked a reply to your question as the answer."},
    {normal, FALSE, FALSE, "Priya Raman", "Re: Column widths after a restart", 11, FALSE, 8.5,
     "Column widths after a restart", "Work", "Thanks, that fixed it."},
    {normal, FALSE, FALSE, "Questions and Answers", "New question: Sorting by two columns", 6, FALSE, 4.95, "", "",
     ""},
    {normal, FALSE, FALSE, "Tomas Ekberg", "RE: Toolbar images", 33, FALSE, 150.0, "Toolbar images", "",
     "Looks good to me."},
    {normal, FALSE, FALSE, "Site Updates", "Site update: documentation refreshed", 18, FALSE, 5.0, "", "", ""},
    {normal, FALSE, FALSE, "Hanna Kowalczyk", "Quarterly figures", 44, FALSE, 20.0, "Quarterly figures", "Work",
     "The figures are in the shared folder."},
    {normal, FALSE, FALSE, "Build Server", "Nightly build succeeded", 8, FALSE, 1.2345, "", "Builds", ""},
    {normal, FALSE, FALSE, "Report Users Mailing List", "Report Users Newsletter, September", 25, FALSE, 60.0, "",
     "Newsletters", ""},
    {normal, FALSE, FALSE, "Ines Vidal [ines.vidal@harbourline.net]", "Lunch on Friday?", 4, FALSE, 12.0,
     "Lunch on Friday?", "Personal", "Shall we try the new place by the harbour?"},
};

// Where the addresses stand: in the sender (item 3) or the preview text.
struct SampleHyperlink
{
    // Position of the message in the table and, once added, in the report's records; it counts
    // from 0, so 3 is the fourth message.
    int record;
    BOOL inPreview;
    int begin;
    int length;
};

// The spans are tied to the exact wording of the texts. For {3, FALSE, 12, 26} the sender starts
// with "Ines Vidal [", which is 12 characters, so the link begins after the bracket and its 26
// characters end before the closing one. An edit ahead of an address moves it and needs a new
// begin here.
const SampleHyperlink sampleHyperlinks[] = {
    {3, FALSE, 12, 26}, {3, TRUE, 27, 7}, {3, TRUE, 110, 13}, {5, TRUE, 21, 26}, {5, TRUE, 123, 26},
    {8, FALSE, 0, 28},
};

// After each message the running dates step back, by longer spans further down the list.
void StepBack(int index, COleDateTime& sent, COleDateTime& received, COleDateTime& created)
{
    // Each band moves two of the three dates and leaves the third alone. The five steps for index
    // 0 to 4 add up to 4 days, so message 5 has sent and received 4 days before now and created
    // still at now.
    if (index < 5)
    {
        sent -= COleDateTimeSpan(0.8);
        received -= COleDateTimeSpan(0.8);
    }
    else if (index < 9)
    {
        // Four steps, index 5 to 8, take received from 4 to 36 days back and created from 0 to 32,
        // while sent stays at 4.
        received -= COleDateTimeSpan(8.0);
        created -= COleDateTimeSpan(8.0);
    }
    else if (index < 12)
    {
        sent -= COleDateTimeSpan(80.0);
        received -= COleDateTimeSpan(80.0);
    }
    else
    {
        // received no longer moves here, so messages 12 to 17 share one received date, 4 + 32 +
        // 240 = 276 days back.
        sent -= COleDateTimeSpan(7.0);
        created -= COleDateTimeSpan(14.0);
    }
}
} // namespace

std::vector<CMessageRecord*> CreateSampleMessages(const COleDateTime& now)
{
    std::vector<CMessageRecord*> messages;
    // The running dates start equal, so the first message carries now in all three; StepBack
    // changes them only after a record has been made.
    COleDateTime sent = now;
    COleDateTime received = now;
    COleDateTime created = now;
    for (int index = 0; index < sampleMessageCount; ++index)
    {
        const SampleMessage& m = sampleMessages[index];
        messages.push_back(new CMessageRecord(m.importance, m.checked, m.hasAttachment, m.from, m.subject, sent,
                                              m.size, m.read, m.price, received, created, m.conversation, "", "",
                                              "", m.categories, "", "", "", m.preview));
        StepBack(index, sent, received, created);
    }
    return messages;
}

void AddSampleHyperlinks(CGRZReportRecords* records)
{
    for (const SampleHyperlink& link : sampleHyperlinks)
    {
        // The cast gives null both for a null record and for a record of another class, so one
        // test covers the two.
        auto* message = dynamic_cast<CMessageRecord*>(records->GetAt(link.record));
        if (!message)
            continue;
        CGRZReportRecordItem* item = link.inPreview ? message->GetPreviewItem() : message->GetItem(CMessageRecord::itemFrom);
        if (item)
            item->AddHyperlink(new CGRZReportHyperlink(link.begin, link.length));
    }
}
