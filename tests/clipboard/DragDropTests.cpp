/*
 * Tests dragging records between report controls and inside one, without a real mouse or the modal
 * OLE loop. PressAndDrag starts a drag in a control, whose dragLoop is replaced by a function of
 * the test; this one hands the data object to a drop target, mostly through DeliverDrag, at chosen
 * points and with chosen keys. The effect it returns goes back to the source control, which
 * removes its records after a move to another control. Both controls have to be enabled with the
 * same format name, and dragLoop has to be set before PressAndDrag.
 */
#include "report/model/HeapObject.h"
#include "tests/clipboard/TransferFixture.h"

#include <cstring>

namespace {

class DragDropTest : public TransferTest
{
protected:
    DragDropTest()
    {
        // Both controls register the same name and so share one format, which lets each recognise
        // the other's data. In these tests the flags 7 allow starting drags, moving, copying and
        // taking drops, 1 allows drops only, and 0 switches everything off.
        dragFormat = source.control.EnableRecordDragDrop("TabulonTestRecords", 7);
        target.control.EnableRecordDragDrop("TabulonTestRecords", 7);
    }

    // The source's drag loop carries the data to `to` along these points with these keys.
    void DragTo(ReportWindow& to, std::vector<CPoint> points, DWORD keys = 0)
    {
        // The loop runs after DragTo has returned, so points and keys are captured by value. `to`
        // is captured by reference and must outlive the drag; the loop stays installed until
        // another one replaces it.
        source.control.dragLoop = [&to, points, keys](COleDataSource* data, DROPEFFECT allowed) {
            return DeliverDrag(to, data->GetIDataObject(), points, keys, allowed);
        };
    }

    // Records on the drop's notifications, counted while they are valid.
    void CountDroppedRecords(ReportWindow& window)
    {
        window.owner.OnNotification(GRZN_DROPREQUEST, [this](NMHDR* header) {
            auto* drop = reinterpret_cast<GRZ_NOTIFY_DRAGDROP*>(header);
            // Keeps the names of the latest drop only. They are copied as strings, so they can be
            // compared after the notification is over.
            droppedNames.clear();
            for (int index = 0; index < drop->records->GetCount(); ++index)
                droppedNames.push_back(drop->records->GetAt(index)->GetItem(0)->GetCaption(nullptr).Str());
        });
    }

    Names droppedNames;
};

} // namespace

// [SECTION] Enabling

TEST_F(DragDropTest, EnablingRegistersTheWindowAsADropTargetAndZeroFlagsRevokeIt)
{
    EXPECT_NE(dragFormat, 0);
    // Windows gives the same number for the same name, so registering it again yields the
    // control's format.
    EXPECT_EQ(dragFormat, ::RegisterClipboardFormatA("TabulonTestRecords"));
    HWND hwnd = source.control.GetSafeHwnd();
    IDropTarget* other = target.control.GetDropTarget();
    // `other` merely serves as a valid drop target here. The call must fail, because a window can
    // have one drop target only and enabling has registered the control's own.
    EXPECT_EQ(::RegisterDragDrop(hwnd, other), DRAGDROP_E_ALREADYREGISTERED);

    EXPECT_EQ(source.control.EnableRecordDragDrop("TabulonTestRecords", 0), 0);
    EXPECT_EQ(source.control.GetDragFormat(), 0);
    // Success shows that the control's registration is gone. It also makes a new one, which is
    // revoked at once so that the window does not keep the other control's drop target.
    ASSERT_EQ(::RegisterDragDrop(hwnd, other), S_OK);
    ::RevokeDragDrop(hwnd);
}

// [SECTION] Between two controls

TEST_F(DragDropTest, AMoveBetweenControlsTakesTheRecordsFromTheSourceAndACopyLeavesThem)
{
    struct Case
    {
        DWORD keys;
        DROPEFFECT effect;
        Names sourceLeft;
    };
    const Case cases[] = {
        {0, DROPEFFECT_MOVE, {"a", "d", "e"}},
        {MK_CONTROL, DROPEFFECT_COPY, {"a", "b", "c", "d", "e"}},
    };
    // Each turn uses fresh windows, since a move changes both record lists. The fixture enables
    // only its own two controls, so these have to be enabled here.
    for (const Case& c : cases)
    {
        ReportWindow from;
        ReportWindow to;
        Fill(from, {"a", "b", "c", "d", "e"});
        Fill(to, {"v", "w"});
        from.control.realRecordDrags = TRUE;
        from.control.EnableRecordDragDrop("TabulonTestRecords", 7);
        to.control.EnableRecordDragDrop("TabulonTestRecords", 1);
        from.owner.ExpectRecord(GRZN_DRAGFINISHED, sizeof(GRZ_NOTIFY_DRAGDROP));
        // Capturing by reference is enough, as the loop runs inside PressAndDrag below, while the
        // locals of this turn are alive.
        from.control.dragLoop = [&](COleDataSource* data, DROPEFFECT allowed) {
            EXPECT_EQ(allowed, DROPEFFECT_COPY | DROPEFFECT_MOVE);
            // Below the last row of the target: the records go to the end.
            return DeliverDrag(to, data->GetIDataObject(), {CPoint(50, 250), CPoint(60, 260)}, c.keys, allowed);
        };
        Select(from, {1, 2});
        PressAndDrag(from, 1, c.keys);

        ASSERT_EQ(from.control.dragStarts.size(), 1u);
        EXPECT_EQ(RecordNames(to), (Names{"v", "w", "b", "c"}));
        // The dropped records become the target's selection, in place of what was selected there.
        EXPECT_EQ(SelectedNames(to), (Names{"b", "c"}));
        EXPECT_EQ(RecordNames(from), c.sourceLeft);
        ASSERT_NE(LastDragDrop(from, GRZN_DRAGFINISHED), nullptr);
        EXPECT_EQ(LastDragDrop(from, GRZN_DRAGFINISHED)->dropEffect, c.effect);
        if (c.effect == DROPEFFECT_MOVE)
        {
            EXPECT_EQ(ClipboardText(), "b\tb2\tb3\r\nc\tc2\tc3\r\n") << "a move leaves the records on the clipboard";
        }
    }
}

// With dy counted from the centre of the row, 0 and less means above and more means below, so the
// centre belongs to the upper half.
TEST_F(DragDropTest, ADropGoesAboveARowFromItsUpperHalfAndCentreAndBelowItFromItsLowerHalf)
{
    struct Case
    {
        int dy; // from the centre of the row of record "y" (index 3)
        Names result;
        BOOL above;
    };
    const Case cases[] = {
        {-3, {"v", "w", "x", "a", "y", "z"}, TRUE},
        {0, {"v", "w", "x", "a", "y", "z"}, TRUE},
        {2, {"v", "w", "x", "y", "a", "z"}, FALSE},
    };
    for (const Case& c : cases)
    {
        ReportWindow to;
        Fill(to, {"v", "w", "x", "y", "z"});
        to.control.EnableRecordDragDrop("TabulonTestRecords", 1);
        to.owner.ExpectRecord(GRZN_DROPDONE, sizeof(GRZ_NOTIFY_DRAGDROP));
        // Control makes the drag a copy, so the source still has its record a in the next turn.
        DragTo(to, {RowPoint(to, 3, c.dy)}, MK_CONTROL);
        Select(source, {0});
        PressAndDrag(source, 0, MK_CONTROL);

        EXPECT_EQ(RecordNames(to), c.result) << c.dy;
        const GRZ_NOTIFY_DRAGDROP* done = LastDragDrop(to, GRZN_DROPDONE);
        ASSERT_NE(done, nullptr);
        // The notification names record y in both cases. An insert above pushes it from index 3 to
        // 4, while an insert below leaves it at 3.
        EXPECT_EQ(done->targetRecord, to.control.GetRecords()->GetAt(c.above ? 4 : 3));
        EXPECT_EQ(done->above, c.above);
        EXPECT_EQ(done->dropEffect, DROPEFFECT_COPY);
    }
}

TEST_F(DragDropTest, TheOwnerFollowsTheDragOverTheTargetAndSeesTheDropLine)
{
    std::vector<int> phases;
    std::vector<int> draggedIn;
    target.owner.OnNotification(GRZN_DRAGHOVER, [&](NMHDR* header) {
        auto* hover = reinterpret_cast<GRZ_NOTIFY_DRAGDROP*>(header);
        phases.push_back(hover->phase);
        // When the drag leaves there are no records to look at, which is noted as -1.
        draggedIn.push_back(hover->records ? hover->records->GetCount() : -1);
    });
    std::vector<int> markers;
    CPoint upper = RowPoint(target, 1, -3);
    IDataObject* data = nullptr;
    // Calls the drop target directly instead of through DeliverDrag, so that the window can be
    // painted between entering and leaving, while the drop line is shown.
    source.control.dragLoop = [&](COleDataSource* dataSource, DROPEFFECT allowed) {
        data = dataSource->GetIDataObject();
        IDropTarget* dropTarget = target.control.GetDropTarget();
        CPoint screen = upper;
        target.control.ClientToScreen(&screen);
        // The effect goes in as the set of allowed ones and comes back as the chosen one: without
        // Control, copy or move becomes move.
        DWORD effect = allowed;
        dropTarget->DragEnter(data, MK_LBUTTON, POINTL{screen.x, screen.y}, &effect);
        EXPECT_EQ(effect, DROPEFFECT_MOVE);
        Picture picture = target.Paint();
        CRect row(target.Row(1)->GetRect());
        // The drop line above the row, in the paint manager's colour.
        EXPECT_EQ(picture.At(row.left + 20, row.top - 1), target.paintManager->GetDropMarkerColor());
        // The drag leaves without a drop and the loop reports no effect, so neither record list
        // may change.
        dropTarget->DragLeave();
        return DROPEFFECT_NONE;
    };
    Select(source, {0, 4});
    PressAndDrag(source, 0);

    EXPECT_EQ(phases, (std::vector<int>{GRZ_NOTIFY_DRAGDROP::phaseEntering, GRZ_NOTIFY_DRAGDROP::phaseLeaving}));
    EXPECT_EQ(draggedIn, (std::vector<int>{2, -1}));
    EXPECT_EQ(RecordNames(target), (Names{"v", "w", "x", "y", "z"}));
    EXPECT_EQ(RecordNames(source), (Names{"a", "b", "c", "d", "e"}));
    Picture after = target.Paint();
    CRect row(target.Row(1)->GetRect());
    // The same pixel as during the drag, which must have lost the marker colour after the leave.
    EXPECT_NE(after.At(row.left + 20, row.top - 1), target.paintManager->GetDropMarkerColor());
}

// [SECTION] Inside one control

TEST_F(DragDropTest, AMoveInsideOneControlReordersItsRecordsAndIsNotRemovedAfterwards)
{
    source.owner.ExpectRecord(GRZN_DRAGFINISHED, sizeof(GRZ_NOTIFY_DRAGDROP));
    CountDroppedRecords(source);
    // The last point decides: it is in the lower half of e, so a and b go behind e although the
    // first point was above it.
    DragTo(source, {RowPoint(source, 4, -3), RowPoint(source, 4, 3)});
    Select(source, {0, 1});
    PressAndDrag(source, 0);

    EXPECT_EQ(RecordNames(source), (Names{"c", "d", "e", "a", "b"}));
    EXPECT_EQ(droppedNames, (Names{"a", "b"}));
    EXPECT_EQ(SelectedNames(source), (Names{"a", "b"}));
    // The control has already moved its own records during the drop. A move reported here would
    // call for removing them from the source once more, so the effect is none.
    EXPECT_EQ(LastDragDrop(source, GRZN_DRAGFINISHED)->dropEffect, DROPEFFECT_NONE);
    EXPECT_EQ(source.owner.CountOf(GRZN_DROPDONE), 1);
}

TEST_F(DragDropTest, ACopyInsideOneControlInsertsCopies)
{
    DragTo(source, {RowPoint(source, 0, -3)}, MK_CONTROL);
    Select(source, {3});
    PressAndDrag(source, 3, MK_CONTROL);
    EXPECT_EQ(RecordNames(source), (Names{"d", "a", "b", "c", "d", "e"}));
    // The copy of d is at index 0 and pushes the original from 3 to 4. Equal names with different
    // addresses prove that a new record was made.
    EXPECT_NE(source.control.GetRecords()->GetAt(0), source.control.GetRecords()->GetAt(4));
}

// In a sorted or grouped list the order of the rows comes from the values, so a drop between two
// rows cannot set a record's place.
TEST_F(DragDropTest, SortedOrGroupedListsShowNoDropLineAndRefuseAMoveInside)
{
    for (BOOL grouped : {FALSE, TRUE})
    {
        ReportWindow window;
        Fill(window, {"a", "b", "c"});
        window.control.realRecordDrags = TRUE;
        window.control.EnableRecordDragDrop("TabulonTestRecords", 7);
        if (grouped)
            window.GroupBy(window.Column("Second"));
        else
            window.SortBy(window.Column("Name"), FALSE);
        window.control.RebuildRows();
        window.Paint();
        // The last row holds a record in both cases; in the grouped list, row 0 is a group row.
        int last = window.control.GetRows()->GetCount() - 1;
        int markerShown = 0;
        window.owner.OnNotification(GRZN_DRAGHOVER, [&](NMHDR* header) {
            // Adds one for each hover notification that names a target record, which is what a
            // drop line would go with.
            markerShown += reinterpret_cast<GRZ_NOTIFY_DRAGDROP*>(header)->targetRecord != nullptr;
        });
        window.control.dragLoop = [&](COleDataSource* data, DROPEFFECT allowed) {
            return DeliverDrag(window, data->GetIDataObject(), {RowPoint(window, 0, -3)}, 0, allowed);
        };
        Select(window, {last});
        PressAndDrag(window, last);
        EXPECT_EQ(RecordNames(window), (Names{"a", "b", "c"})) << grouped;
        EXPECT_EQ(markerShown, 0) << grouped;
        // The move is refused before the owner is asked about the drop.
        EXPECT_EQ(window.owner.CountOf(GRZN_DROPREQUEST), 0) << grouped;
    }
}

// [SECTION] Refusals

TEST_F(DragDropTest, AControlThatOnlyAcceptsDropsNeverStartsADragButTakesDrops)
{
    // Enabling again replaces the flags 7 set by the fixture, so no revoke is needed in between.
    target.control.EnableRecordDragDrop("TabulonTestRecords", 1);
    target.control.realRecordDrags = TRUE;
    BOOL loopRan = FALSE;
    target.control.dragLoop = [&](COleDataSource*, DROPEFFECT) {
        loopRan = TRUE;
        return DROPEFFECT_NONE;
    };
    Select(target, {0});
    PressAndDrag(target, 0);
    // The press does reach the point where a drag would start, but it ends there: the owner is not
    // asked and the loop does not run.
    EXPECT_EQ(target.control.dragStarts.size(), 1u);
    EXPECT_FALSE(loopRan);
    EXPECT_EQ(target.owner.CountOf(GRZN_DRAGSTARTING), 0);

    DragTo(target, {RowPoint(target, 0, -3)});
    Select(source, {2});
    PressAndDrag(source, 2);
    EXPECT_EQ(RecordNames(target), (Names{"c", "v", "w", "x", "y", "z"}));
}

TEST_F(DragDropTest, TheOwnerCanRefuseTheDragStartAndEachDrop)
{
    // LVN_BEGINDRAG answered, then GRZN_DRAGSTARTING refused: no drag loop.
    BOOL loopRan = FALSE;
    source.control.dragLoop = [&](COleDataSource*, DROPEFFECT) {
        loopRan = TRUE;
        return DROPEFFECT_NONE;
    };
    Select(source, {0});
    // The start is put to the owner twice. A non-zero answer to LVN_BEGINDRAG ends it before
    // GRZN_DRAGSTARTING is sent; with 0 it goes on, and there -1 refuses it.
    source.owner.AnswerWith(LVN_BEGINDRAG, 1);
    PressAndDrag(source, 0);
    EXPECT_EQ(source.owner.CountOf(GRZN_DRAGSTARTING), 0);
    source.owner.AnswerWith(LVN_BEGINDRAG, 0);
    source.owner.AnswerWith(GRZN_DRAGSTARTING, -1);
    PressAndDrag(source, 0);
    EXPECT_EQ(source.owner.CountOf(GRZN_DRAGSTARTING), 1);
    EXPECT_FALSE(loopRan);

    // A refused drag leaves no own drag behind: a move dropped in from the target is an insert.
    target.control.realRecordDrags = TRUE;
    // The roles are swapped: the target starts the drag and the source takes the drop. Had the
    // refused drag left its mark, the drop would pass for a reordering inside the source and z
    // would not arrive.
    target.control.dragLoop = [this](COleDataSource* data, DROPEFFECT allowed) {
        return DeliverDrag(source, data->GetIDataObject(), {RowPoint(source, 0, -3)}, 0, allowed);
    };
    Select(target, {4});
    PressAndDrag(target, 4);
    EXPECT_EQ(RecordNames(source), (Names{"z", "a", "b", "c", "d", "e"}));
    EXPECT_EQ(RecordNames(target), (Names{"v", "w", "x", "y"}));

    // A refused drop inserts nothing and leaves the source as it was.
    target.owner.AnswerWith(GRZN_DROPREQUEST, -1);
    DragTo(target, {RowPoint(target, 0)});
    // Lets the source start drags again, so that the refusal tested here is the target's. Row 1 is
    // now a, because z was put in front.
    source.owner.AnswerWith(GRZN_DRAGSTARTING, 0);
    Select(source, {1});
    PressAndDrag(source, 1);
    EXPECT_EQ(RecordNames(target), (Names{"v", "w", "x", "y"}));
    EXPECT_EQ(RecordNames(source), (Names{"z", "a", "b", "c", "d", "e"}));
}

TEST_F(DragDropTest, DataWithoutTheDragFormatIsNotTaken)
{
    COleDataSource textOnly;
    // Eight bytes are enough for the four characters and the NUL. The block is not freed here
    // because the data source takes it over, as CacheGlobalData does in MFC.
    HGLOBAL text = ::GlobalAlloc(GMEM_MOVEABLE, 8);
    std::strcpy(static_cast<char*>(::GlobalLock(text)), "q\tq2");
    ::GlobalUnlock(text);
    textOnly.CacheGlobalData(CF_TEXT, text);
    EXPECT_EQ(DeliverDrag(target, textOnly.GetIDataObject(), {RowPoint(target, 0)}, 0, DROPEFFECT_COPY),
              DROPEFFECT_NONE);
    EXPECT_EQ(RecordNames(target).size(), 5u);
}

TEST_F(DragDropTest, DamagedDraggedRecordsInsertNothing)
{
    COleDataSource damaged;
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, 64);
    std::memset(::GlobalLock(block), 0xFF, 64);
    ::GlobalUnlock(block);
    damaged.CacheGlobalData(dragFormat, block);
    const long liveData = CGRZReportDataAllocator::GetLiveCount();
    // Offering the format is enough to get the copy effect; the damage shows only when the records
    // are read, and then nothing is inserted.
    EXPECT_EQ(DeliverDrag(target, damaged.GetIDataObject(), {RowPoint(target, 0)}, MK_CONTROL, DROPEFFECT_COPY),
              DROPEFFECT_COPY);
    EXPECT_EQ(RecordNames(target).size(), 5u);
    // Records begun from the damaged block must have been released again.
    EXPECT_EQ(CGRZReportDataAllocator::GetLiveCount(), liveData);
}

// [SECTION] Group rows

TEST_F(DragDropTest, DraggingAGroupRowDragsAllItsRecordsAndExpandsIt)
{
    ReportWindow grouped;
    Fill(grouped, {"a", "b", "c"});
    grouped.AddRecord({"d", "b2", "x"}); // a second record in the group of "b2"
    grouped.GroupBy(grouped.Column("Second"));
    grouped.control.RebuildRows();
    grouped.Paint();
    grouped.control.realRecordDrags = TRUE;
    grouped.control.EnableRecordDragDrop("TabulonTestRecords", 7);
    // Groups: a2 (a), b2 (b, d), c2 (c); the second one collapsed.
    const int groupIndex = 2;
    // Holds a reference, so the row can still be asked after the drag even if expanding the group
    // replaces rows in the list.
    CRefPtr<CGRZReportRow> group(grouped.Row(groupIndex));
    ASSERT_TRUE(group->IsGroupRow());
    group->SetExpanded(FALSE);
    grouped.Paint();
    // Only a and c have visible rows now; b and d are hidden in the collapsed group.
    ASSERT_EQ(grouped.CountRecordRows(), 2);

    grouped.control.dragLoop = [this](COleDataSource* data, DROPEFFECT allowed) {
        // The point lies below the last row, so the records are added at the end. Control makes it
        // a copy, which leaves all four records in the grouped list for the count below.
        return DeliverDrag(target, data->GetIDataObject(), {CPoint(50, 250)}, MK_CONTROL, allowed);
    };
    // Only the group row is selected, so b and d can reach the target only by way of their group.
    Select(grouped, {groupIndex});
    PressAndDrag(grouped, groupIndex, MK_CONTROL);

    EXPECT_TRUE(group->IsExpanded());
    EXPECT_EQ(grouped.CountRecordRows(), 4);
    EXPECT_EQ(RecordNames(target), (Names{"v", "w", "x", "y", "z", "b", "d"}));
}
