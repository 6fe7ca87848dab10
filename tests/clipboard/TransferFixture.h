// Two report controls, each in its own owner window, with records to move between them
// through the clipboard and by drag and drop, and helpers that read the clipboard and
// carry a drag to a control's drop target as the platform's drag loop does.
#pragma once

#include "framework/ole/OleDataSource.h"
#include "report/parts/ReportDropTarget.h"
#include "tests/support/Input.h"
#include "tests/support/ReportFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Bytes = std::vector<BYTE>;
using Names = std::vector<std::string>;

// The clipboard's data in `format`; empty when it holds none.
Bytes ClipboardData(UINT format);
// The clipboard's CF_TEXT up to its NUL.
std::string ClipboardText();
// Empties the clipboard and puts these blocks on it, in order.
void PutOnClipboard(HWND owner, const std::vector<std::pair<UINT, Bytes>>& blocks);
inline Bytes TextBytes(const std::string& text)
{
    return Bytes(text.c_str(), text.c_str() + text.size() + 1);
}

class TransferTest : public ::testing::Test
{
protected:
    TransferTest();

    // Three columns; each name gives a record (name, name + "2", name + "3") and its row.
    static void Fill(ReportWindow& window, const Names& names);
    // Only these rows of the visible list are selected.
    static void Select(ReportWindow& window, std::initializer_list<int> indexes);
    // The first item of each of the control's records, in record order.
    static Names RecordNames(ReportWindow& window);
    // The rows of the selection as RowText reads them.
    static Names SelectedNames(ReportWindow& window);
    static std::string FocusedName(ReportWindow& window);
    // The centre of a row of the visible list, moved by `dy`, in client coordinates.
    static CPoint RowPoint(ReportWindow& window, int index, int dy = 0);

    // A press on a row of `window` and a move past the drag threshold with the button
    // and `keys` held.
    static void PressAndDrag(ReportWindow& window, int index, UINT keys = 0);

    // Carries `data` to the control's drop target as the platform's loop would: entering
    // at the first point, over each further one, then a drop at the last, or a leave when
    // the last step showed no effect. Returns the drop's effect.
    static DROPEFFECT DeliverDrag(ReportWindow& window, IDataObject* data, const std::vector<CPoint>& points,
                                  DWORD keys, DROPEFFECT allowed);

    // What the owner heard of a drag or drop, as copied.
    static const GRZ_NOTIFY_DRAGDROP* LastDragDrop(ReportWindow& window, int code);

    ReportWindow source;
    ReportWindow target;
    CLIPFORMAT dragFormat = 0;
};
