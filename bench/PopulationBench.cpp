// Tabulon.Bench: times the population of a report control with N generated records and
// prints one line per figure:
//
//     name records ms baseline_ms ratio
//
// Each baseline is measured in the same run (heap allocation under Wine costs several
// times more than natively, so only a ratio says how close a figure is to its limit).
// Every figure and every baseline is run once to warm up and then once measured.
// bytes_per_record counts the bytes the program asks for; process_bytes_per_record the
// growth of the working set, so that the heap's own overhead counts too.
// paint_screen and page_down_key_with_paint take as baseline the same figure at the
// first record count of the run: their ratio says how the cost grows with the records.
//
// Usage: Tabulon.Bench.exe [--records N[,N...]]   (default 1000,100000,1000000)
//
// The records have the three columns of the sample's performance test (a number i shown
// as "Item %2.0f", a text "Item %i", a text "Item %.4i", for i in shuffled order), a
// sender text with 1,000 distinct values and a date. The control lives in a top-level window
// on the display (scripts/run-bench.sh starts a private Xvfb), hidden except while the
// interactive figures run: header clicks, filter keys, a drop into the group-by box,
// Ctrl+Plus and Ctrl+Minus sent as window messages, and filling up to the first paint,
// each timed with the repaint it causes.
#include "framework/core/String.h"
#include "framework/ole/OleDateTime.h"
#include "framework/windows/Wnd.h"
#include "report/control/ReportControl.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumnOrder.h"
#include "report/model/ReportColumns.h"
#include "report/model/ReportRecord.h"
#include "report/model/ReportRecordItemDateTime.h"
#include "report/model/ReportRecordItemNumber.h"
#include "report/model/ReportRecordItemText.h"
#include "report/model/ReportRecords.h"
#include "report/control/ReportRow.h"
#include "report/control/ReportRows.h"
#include "report/parts/ReportFilterEditControl.h"
#include "report/parts/ReportHeader.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

// [SECTION] Allocation count
// Every operator new of the program goes through here, so that the bytes a record costs
// can be read before and after filling, whatever the heap does with freed blocks.

namespace
{
std::atomic<long long> g_liveBytes{0};
constexpr std::size_t blockHeader = 16; // keeps the blocks 16-byte aligned

void* CountedAllocate(std::size_t size)
{
    void* block = std::malloc(size + blockHeader);
    if (!block)
        return nullptr;
    *static_cast<std::size_t*>(block) = size;
    g_liveBytes.fetch_add(static_cast<long long>(size), std::memory_order_relaxed);
    return static_cast<char*>(block) + blockHeader;
}

void CountedFree(void* pointer)
{
    if (!pointer)
        return;
    void* block = static_cast<char*>(pointer) - blockHeader;
    g_liveBytes.fetch_sub(static_cast<long long>(*static_cast<std::size_t*>(block)), std::memory_order_relaxed);
    std::free(block);
}
} // namespace

void* operator new(std::size_t size)
{
    if (void* block = CountedAllocate(size))
        return block;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return CountedAllocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return CountedAllocate(size);
}

void operator delete(void* pointer) noexcept
{
    CountedFree(pointer);
}

void operator delete[](void* pointer) noexcept
{
    CountedFree(pointer);
}

void operator delete(void* pointer, std::size_t) noexcept
{
    CountedFree(pointer);
}

void operator delete[](void* pointer, std::size_t) noexcept
{
    CountedFree(pointer);
}

namespace
{
// [SECTION] Measuring

double NowMs()
{
    static const double frequency = [] {
        LARGE_INTEGER value;
        ::QueryPerformanceFrequency(&value);
        return static_cast<double>(value.QuadPart);
    }();
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * 1000.0 / frequency;
}

// `prepare` (not timed) then `work` (timed): once to warm up, once measured.
double Measure(const std::function<void()>& prepare, const std::function<void()>& work)
{
    double elapsed = 0;
    for (int run = 0; run < 2; ++run)
    {
        prepare();
        double start = NowMs();
        work();
        elapsed = NowMs() - start;
    }
    return elapsed;
}

// The process's working set in bytes.
double WorkingSetBytes()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    if (!::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters)))
        throw std::runtime_error("the working set could not be read");
    return static_cast<double>(counters.WorkingSetSize);
}

void PrintFigure(const char* name, int records, double value, double baseline)
{
    std::printf("%s %d %.1f %.1f %.2f\n", name, records, value, baseline, baseline > 0 ? value / baseline : 0.0);
    std::fflush(stdout);
}

// A figure whose baseline is the same figure at the first record count of the run, so that
// its ratio tells how the cost grows with the records.
void PrintScalingFigure(const char* name, int records, double value)
{
    static std::map<std::string, double> firstValues;
    double baseline = firstValues.emplace(name, value).first->second;
    std::printf("%s %d %.2f %.2f %.2f\n", name, records, value, baseline, baseline > 0 ? value / baseline : 0.0);
    std::fflush(stdout);
}

// [SECTION] Generated data

// Column item indexes.
enum
{
    numberItem,
    textItem,
    paddedItem,
    senderItem,
    dateItem,
    itemCount
};

const int senderCount = 1000;

// The values of one record, kept apart from the control for the baselines.
struct RecordValues
{
    double number;
    std::string text;
    std::string padded;
    std::string sender;
    double date;
};

std::string Printf(const char* format, int value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), format, value);
    return buffer;
}

std::vector<RecordValues> GenerateValues(int count)
{
    std::mt19937 random(20240611u);
    std::uniform_int_distribution<int> sender(0, senderCount - 1);
    std::uniform_int_distribution<int> minutes(0, 5 * 365 * 24 * 60);
    const double firstDay = COleDateTime(2019, 1, 1, 0, 0, 0).m_dt;
    // The records come in shuffled order, so that no sort finds them in order already.
    std::vector<int> numbers(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        numbers[static_cast<size_t>(i)] = i;
    std::shuffle(numbers.begin(), numbers.end(), random);
    std::vector<RecordValues> values(static_cast<size_t>(count));
    for (int n = 0; n < count; ++n)
    {
        RecordValues& record = values[static_cast<size_t>(n)];
        const int i = numbers[static_cast<size_t>(n)];
        record.number = i;
        record.text = Printf("Item %i", i);
        record.padded = Printf("Item %.4i", i);
        record.sender = Printf("Sender %03i", sender(random));
        record.date = firstDay + minutes(random) / (24.0 * 60.0);
    }
    return values;
}

CGRZReportRecord* CreateRecord(const RecordValues& values)
{
    CGRZReportRecord* record = new CGRZReportRecord;
    record->AddItem(new CGRZReportRecordItemNumber(values.number, "Item %2.0f"));
    record->AddItem(new CGRZReportRecordItemText(values.text.c_str()));
    record->AddItem(new CGRZReportRecordItemText(values.padded.c_str()));
    record->AddItem(new CGRZReportRecordItemText(values.sender.c_str()));
    record->AddItem(new CGRZReportRecordItemDateTime(COleDateTime(values.date)));
    return record;
}

// [SECTION] Baselines
// The keys already extracted: sorting them and building the row pointer array is the
// least any population can do.

template <class Key>
double SortBaseline(const std::vector<Key>& keys, bool increasing = true)
{
    std::vector<std::pair<Key, int>> sorted;
    std::vector<const void*> pointers;
    return Measure(
        [&] {
            sorted.clear();
            sorted.reserve(keys.size());
            for (size_t n = 0; n < keys.size(); ++n)
                sorted.emplace_back(keys[n], static_cast<int>(n));
            pointers.clear();
        },
        [&] {
            std::stable_sort(sorted.begin(), sorted.end(),
                             [increasing](const std::pair<Key, int>& a, const std::pair<Key, int>& b) {
                                 return increasing ? a.first < b.first : b.first < a.first;
                             });
            pointers.reserve(sorted.size());
            for (const auto& entry : sorted)
                pointers.push_back(&entry);
        });
}

// Finding a lower-case word in the lower-cased captions of each record, listing the matches.
double FilterBaseline(const std::vector<std::vector<std::string>>& captions, const std::string& word)
{
    std::vector<const void*> pointers;
    return Measure([&] { pointers.clear(); },
                   [&] {
                       for (const std::vector<std::string>& record : captions)
                           for (const std::string& caption : record)
                               if (caption.find(word) != std::string::npos)
                               {
                                   pointers.push_back(&record);
                                   break;
                               }
                   });
}

// Inserting pointers into a sorted array at their places: the array moves as the visible list does.
double InsertBaseline(std::vector<std::pair<std::string, double>> keys, const std::vector<std::pair<std::string, double>>& added)
{
    std::sort(keys.begin(), keys.end());
    std::vector<std::pair<std::string, double>> list;
    return Measure([&] { list = keys; },
                   [&] {
                       for (const auto& key : added)
                           list.insert(std::upper_bound(list.begin(), list.end(), key), key);
                   });
}

// [SECTION] Input
// Real window messages, as the system sends them to the window a person uses.

LPARAM PointLParam(CPoint point)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(point.x)), static_cast<WORD>(static_cast<short>(point.y)));
}

LPARAM KeyLParam(UINT key, bool release)
{
    LPARAM lParam = 1 | (static_cast<LPARAM>(::MapVirtualKeyA(key, MAPVK_VK_TO_VSC)) << 16);
    if (release)
        lParam |= (1u << 30) | (1u << 31);
    return lParam;
}

void SendClick(CWnd& window, CPoint point)
{
    window.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, PointLParam(point));
    window.SendMessage(WM_LBUTTONUP, 0, PointLParam(point));
}

// Press, a move past the drag threshold, the move to `to` and the release there.
void SendDrag(CWnd& window, CPoint from, CPoint to)
{
    window.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, PointLParam(from));
    window.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, PointLParam(CPoint(from.x + 8, from.y)));
    window.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, PointLParam(to));
    window.SendMessage(WM_LBUTTONUP, 0, PointLParam(to));
}

// WM_KEYDOWN and WM_KEYUP of `key` while Ctrl is held (GetKeyState reports it down).
void SendCtrlKey(CWnd& window, UINT key)
{
    BYTE previous[256];
    ::GetKeyboardState(previous);
    BYTE held[256];
    std::memcpy(held, previous, sizeof(held));
    held[VK_CONTROL] |= 0x80;
    ::SetKeyboardState(held);
    window.SendMessage(WM_KEYDOWN, key, KeyLParam(key, false));
    window.SendMessage(WM_KEYUP, key, KeyLParam(key, true));
    ::SetKeyboardState(previous);
}

// [SECTION] The control

// A top-level window on the display, the controls' parent. Hidden, except while the
// interactive figures run: those are measured as a person sees them, painted on screen.
class CBenchOwner : public CWnd
{
public:
    CBenchOwner()
    {
        if (!CreateEx(0, nullptr, "Tabulon.Bench", WS_POPUP | WS_CLIPCHILDREN, CRect(0, 0, controlWidth, ownerHeight),
                      nullptr, 0))
            throw std::runtime_error("the owner window could not be created");
    }
    ~CBenchOwner() override
    {
        if (GetSafeHwnd())
            DestroyWindow();
    }

    static const int controlWidth = 800;
    static const int controlHeight = 600;
    static const int filterEditHeight = 24; // below the control
    static const int ownerHeight = controlHeight + filterEditHeight;
};

class CBenchControl
{
public:
    explicit CBenchControl(CWnd* owner)
    {
        if (!control.Create(WS_CHILD | WS_VISIBLE,
                            CRect(0, 0, CBenchOwner::controlWidth, CBenchOwner::controlHeight), owner, 1))
            throw std::runtime_error("the control could not be created");
        const char* captions[itemCount] = {"Number", "Text", "Padded", "Sender", "Date"};
        for (int item = 0; item < itemCount; ++item)
            columns[item] = control.GetColumns()->Add(new CGRZReportColumn(item, captions[item], 100));
        if (!filterEdit.CreateEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                                 CRect(0, CBenchOwner::controlHeight, CBenchOwner::controlWidth / 4,
                                       CBenchOwner::ownerHeight),
                                 owner, 2))
            throw std::runtime_error("the filter edit could not be created");
        control.GetReportHeader()->AttachFilterEdit(&filterEdit);
    }

    void SetOrders(int groupItem, int sortItem, BOOL increasing = TRUE)
    {
        CGRZReportColumns* all = control.GetColumns();
        all->GetGroupsOrder()->RemoveAll();
        all->GetSortOrder()->RemoveAll();
        if (groupItem >= 0)
            all->GetGroupsOrder()->Add(columns[groupItem]);
        if (sortItem >= 0)
            all->GetSortOrder()->Add(columns[sortItem], increasing);
    }

    // What a person's action leaves to paint, painted now: the control and the filter edit.
    void UpdateNow()
    {
        control.UpdateWindow();
        filterEdit.UpdateWindow();
    }

    CGRZReportControl control;
    CGRZReportColumn* columns[itemCount] = {};
    CGRZReportFilterEditControl filterEdit; // declared after the control: goes first
};

// [SECTION] Extracted keys

// The keys and captions of the records, extracted once into plain arrays for the baselines.
struct ExtractedKeys
{
    std::vector<int> indexes;
    std::vector<std::string> texts;
    std::vector<double> numbers;
    std::vector<std::pair<std::string, double>> groupedDates; // group caption, date
    std::vector<std::vector<std::string>> captions;           // lower case, as the filter compares
};

ExtractedKeys ExtractKeys(const std::vector<RecordValues>& values, CBenchControl* bench)
{
    ExtractedKeys keys;
    const int count = static_cast<int>(values.size());
    for (int n = 0; n < count; ++n)
    {
        const RecordValues& record = values[static_cast<size_t>(n)];
        keys.indexes.push_back(n);
        keys.texts.push_back(record.text);
        keys.numbers.push_back(record.number);
        keys.groupedDates.emplace_back("Sender: " + record.sender, record.date);
        CGRZReportRecord* control = bench->control.GetRecords()->GetAt(n);
        std::vector<std::string> lower;
        for (int item = 0; item < itemCount; ++item)
        {
            CString caption = control->GetItem(item)->GetCaption(bench->columns[item]);
            lower.push_back(caption.MakeLower().Str());
        }
        keys.captions.push_back(std::move(lower));
    }
    return keys;
}

// [SECTION] Interactive figures
// What a person does to the shown control, through the window messages it gets, each
// with the repaint it causes. The baselines are the same work on the extracted keys.

void RunInteractiveFigures(CWnd* owner, CBenchControl& bench, const ExtractedKeys& keys)
{
    CGRZReportControl& control = bench.control;
    CGRZReportFilterEditControl& edit = bench.filterEdit;
    const int count = control.GetRecords()->GetCount();
    owner->ShowWindow(SW_SHOW);
    control.SetShowGroupBox(TRUE);
    control.UpdateScrollBars();
    control.Redraw();
    bench.UpdateNow();

    // Orders set and rows rebuilt without timing, so that each figure starts from the same state.
    auto startFrom = [&](int groupItem, int sortItem, BOOL increasing) {
        for (CGRZReportColumn* column : bench.columns)
        {
            column->SetVisible(TRUE);
            column->SetSortIncreasing(TRUE);
        }
        bench.SetOrders(groupItem, sortItem, increasing);
        control.RebuildRows();
        control.UpdateLayout();
        control.Redraw();
        bench.UpdateNow();
    };
    // The action must have done its work, or its time says nothing.
    auto check = [](bool done, const char* what) {
        if (!done)
            throw std::runtime_error(std::string("the interactive figure did not take effect: ") + what);
    };
    auto sortedBy = [&](int item, BOOL increasing) {
        CGRZReportColumnOrder* order = control.GetColumns()->GetSortOrder();
        return order->GetCount() == 1 && order->GetAt(0) == bench.columns[item] &&
               bench.columns[item]->IsSortedIncreasing() == increasing;
    };
    auto headerCentre = [&](int item) { return CRect(bench.columns[item]->GetRect()).CenterPoint(); };
    auto clickHeader = [&](int item) {
        SendClick(control, headerCentre(item));
        bench.UpdateNow();
    };

    // Header clicks: unsorted to text, text to number, text upwards to downwards.
    PrintFigure("click_sort_text", count, Measure([&] { startFrom(-1, -1, TRUE); }, [&] { clickHeader(textItem); }),
                SortBaseline(keys.texts));
    check(sortedBy(textItem, TRUE), "sort by text");
    PrintFigure("click_sort_number", count,
                Measure([&] { startFrom(-1, textItem, TRUE); }, [&] { clickHeader(numberItem); }),
                SortBaseline(keys.numbers));
    check(sortedBy(numberItem, TRUE), "sort by number");
    PrintFigure("click_sort_reverse", count,
                Measure([&] { startFrom(-1, textItem, TRUE); }, [&] { clickHeader(textItem); }),
                SortBaseline(keys.texts, false));
    check(sortedBy(textItem, FALSE), "reverse sort");

    // Keys typed into the filter edit of the unsorted list: each narrows the last, then the
    // whole text is selected and erased. Each baseline searches every record.
    startFrom(-1, -1, TRUE);
    auto typeAfter = [&](const char* text, char key) {
        return Measure(
            [&] {
                edit.SetWindowText(text);
                edit.SendMessage(EM_SETSEL, std::strlen(text), std::strlen(text));
                bench.UpdateNow();
            },
            [&] {
                edit.SendMessage(WM_CHAR, static_cast<BYTE>(key), 1);
                bench.UpdateNow();
            });
    };
    PrintFigure("filter_key_7", count, typeAfter("", '7'), FilterBaseline(keys.captions, "7"));
    PrintFigure("filter_key_77", count, typeAfter("7", '7'), FilterBaseline(keys.captions, "77"));
    PrintFigure("filter_key_777", count, typeAfter("77", '7'), FilterBaseline(keys.captions, "777"));
    check(control.GetFilterText() == "777" && control.GetRows()->GetCount() < count, "filter");
    PrintFigure("filter_clear", count,
                Measure(
                    [&] {
                        edit.SetWindowText("777");
                        edit.SendMessage(EM_SETSEL, 0, -1);
                        bench.UpdateNow();
                    },
                    [&] {
                        edit.SendMessage(WM_CHAR, VK_BACK, 1);
                        bench.UpdateNow();
                    }),
                FilterBaseline(keys.captions, ""));
    check(control.GetFilterText().IsEmpty() && control.GetRows()->GetCount() == count, "filter cleared");

    // The sender's header dropped into the group-by box of the rows sorted by date.
    PrintFigure("group_by_drop", count,
                Measure([&] { startFrom(-1, dateItem, TRUE); },
                        [&] {
                            CRect box = control.GetAreaRect(GRZ_AREA_GROUPBY);
                            SendDrag(control, headerCentre(senderItem), CPoint(box.left + 40, box.bottom - 3));
                            bench.UpdateNow();
                        }),
                SortBaseline(keys.groupedDates));
    check(control.GetColumns()->GetGroupsOrder()->GetCount() == 1 &&
              control.GetColumns()->GetGroupsOrder()->GetAt(0) == bench.columns[senderItem],
          "group by sender");

    // Ctrl+Minus and Ctrl+Plus on the grouped rows; the baseline lists the whole tree.
    startFrom(senderItem, dateItem, TRUE);
    double listBaseline = Measure([] {}, [&] {
        std::vector<const void*> list;
        std::function<void(CGRZReportRows*)> walk = [&](CGRZReportRows* rows) {
            for (int n = 0; n < rows->GetCount(); ++n)
            {
                CGRZReportRow* row = rows->GetAt(n);
                list.push_back(row);
                if (row->HasChildren())
                    walk(row->GetChildren());
            }
        };
        walk(control.GetPlainRows());
    });
    PrintFigure("collapse_all", count, Measure([&] { control.ExpandAll(); bench.UpdateNow(); },
                                               [&] {
                                                   SendCtrlKey(control, VK_SUBTRACT);
                                                   bench.UpdateNow();
                                               }),
                listBaseline);
    check(control.GetRows()->GetCount() <= senderCount, "collapse all");
    PrintFigure("expand_all", count, Measure([&] { control.CollapseAll(); bench.UpdateNow(); },
                                             [&] {
                                                 SendCtrlKey(control, VK_ADD);
                                                 bench.UpdateNow();
                                             }),
                listBaseline);
    check(control.GetRows()->GetCount() > count, "expand all");

    startFrom(-1, -1, TRUE);
    control.SetShowGroupBox(FALSE);
    control.UpdateScrollBars();
    owner->ShowWindow(SW_HIDE);
}

// [SECTION] Figures

void RunFigures(CWnd* owner, int count)
{
    std::vector<RecordValues> values = GenerateValues(count);

    // Memory: the records and their rows against the same values in plain structures.
    long long before = g_liveBytes.load();
    double workingSetBefore = WorkingSetBytes();
    auto plainCopy = std::make_unique<std::vector<RecordValues>>(values);
    double plainBytes = static_cast<double>(g_liveBytes.load() - before);
    double plainWorkingSet = WorkingSetBytes() - workingSetBefore;
    plainCopy.reset();

    auto bench = std::make_unique<CBenchControl>(owner);
    CGRZReportControl& control = bench->control;
    before = g_liveBytes.load();
    workingSetBefore = WorkingSetBytes();
    for (const RecordValues& record : values)
        control.AppendRecord(CreateRecord(record));
    long long filled = g_liveBytes.load();
    control.RebuildRows();
    double recordBytes = static_cast<double>(filled - before);
    double rowBytes = static_cast<double>(g_liveBytes.load() - filled);
    double controlWorkingSet = WorkingSetBytes() - workingSetBefore;
    PrintFigure("bytes_per_record", count, (recordBytes + rowBytes) / count, plainBytes / count);
    // Of them, the row and its two list entries; the least is one list entry, a pointer.
    PrintFigure("bytes_per_row", count, rowBytes / count, static_cast<double>(sizeof(void*)));
    PrintFigure("process_bytes_per_record", count, controlWorkingSet / count, plainWorkingSet / count);

    // Rebuilds.
    const ExtractedKeys keys = ExtractKeys(values, bench.get());
    const std::vector<int>& indexes = keys.indexes;
    const std::vector<std::string>& texts = keys.texts;
    const std::vector<double>& numbers = keys.numbers;
    const std::vector<std::pair<std::string, double>>& groupedDates = keys.groupedDates;
    bench->SetOrders(-1, -1);
    PrintFigure("rebuild_unsorted", count, Measure([] {}, [&] { control.RebuildRows(); }), SortBaseline(indexes));
    bench->SetOrders(-1, textItem);
    PrintFigure("rebuild_sort_text", count, Measure([] {}, [&] { control.RebuildRows(); }), SortBaseline(texts));
    bench->SetOrders(-1, numberItem);
    PrintFigure("rebuild_sort_number", count, Measure([] {}, [&] { control.RebuildRows(); }), SortBaseline(numbers));
    bench->SetOrders(senderItem, dateItem);
    double groupedBaseline = SortBaseline(groupedDates);
    PrintFigure("rebuild_group_sender_sort_date", count, Measure([] {}, [&] { control.RebuildRows(); }),
                groupedBaseline);

    // Re-sorting after a sort change: from the text column to the number column.
    PrintFigure("resort_text_to_number", count,
                Measure(
                    [&] {
                        bench->SetOrders(-1, textItem);
                        control.RebuildRows();
                        bench->SetOrders(-1, numberItem);
                    },
                    [&] { control.ResortRows(); }),
                SortBaseline(numbers));

    // And back to the text column, downwards.
    PrintFigure("resort_number_to_text", count,
                Measure(
                    [&] {
                        bench->SetOrders(-1, numberItem);
                        control.RebuildRows();
                        bench->SetOrders(-1, textItem, FALSE);
                    },
                    [&] { control.ResortRows(); }),
                SortBaseline(texts));

    // A filter word typed into an unsorted list.
    const char* word = "777";
    const std::vector<std::vector<std::string>>& captions = keys.captions;
    bench->SetOrders(-1, -1);
    PrintFigure("rebuild_filter_word", count,
                Measure([&] { control.SetFilterText(word); }, [&] { control.RebuildRows(); }),
                FilterBaseline(captions, word));
    control.SetFilterText("");

    // One screen painted, and one Page Down key with its repaint, on the unsorted rows. The
    // window is hidden: WM_PAINT is sent, which draws the whole screen into the cache image.
    bench->SetOrders(-1, -1);
    control.RebuildRows();
    auto repaint = [&] {
        control.Redraw();
        control.SendMessage(WM_PAINT);
    };
    const int paints = 20;
    PrintScalingFigure("paint_screen", count, Measure([] {}, [&] {
                           for (int n = 0; n < paints; ++n)
                               repaint();
                       }) / paints);
    const int pageSteps = 100;
    const LPARAM pageDownFlags = 1 | (static_cast<LPARAM>(::MapVirtualKeyA(VK_NEXT, MAPVK_VK_TO_VSC)) << 16);
    PrintScalingFigure("page_down_key_with_paint", count,
                       Measure(
                           [&] {
                               control.FocusRow(control.GetRows()->GetAt(0));
                               control.ScrollRowToTop(0);
                               repaint();
                           },
                           [&] {
                               for (int n = 0; n < pageSteps; ++n)
                               {
                                   control.SendMessage(WM_KEYDOWN, VK_NEXT, pageDownFlags);
                                   control.SendMessage(WM_PAINT);
                               }
                           }) /
                           pageSteps);

    RunInteractiveFigures(owner, *bench, keys);

    // Adding 1,000 records in place to the grouped rows.
    bench->SetOrders(senderItem, dateItem);
    const int addedCount = 1000;
    std::vector<RecordValues> addedValues = GenerateValues(addedCount);
    std::vector<std::pair<std::string, double>> addedKeys;
    for (const RecordValues& record : addedValues)
        addedKeys.emplace_back("Sender: " + record.sender, record.date);
    double insertBaseline = InsertBaseline(groupedDates, addedKeys);
    std::vector<CGRZReportRecord*> added;
    PrintFigure("add_in_place_1000", count,
                Measure(
                    [&] {
                        // The records added last stand at the end of the records.
                        control.GetRecords()->SetSize(count);
                        control.RebuildRows();
                        added.clear();
                        for (const RecordValues& record : addedValues)
                            added.push_back(CreateRecord(record));
                    },
                    [&] {
                        for (CGRZReportRecord* record : added)
                            control.AddRecordInPlace(record);
                    }),
                insertBaseline);

    bench.reset();

    // Filling: adding the records and the first rebuild, against building the same values
    // in plain structures. Each run fills a new control; the one above is gone.
    std::vector<RecordValues> plain;
    double fillBaseline = Measure(
        [&] {
            plain.clear();
            plain.shrink_to_fit();
        },
        [&] {
            for (const RecordValues& record : values)
                plain.push_back(RecordValues{record.number, record.text.c_str(), record.padded.c_str(),
                                             record.sender.c_str(), record.date});
        });
    plain.clear();
    plain.shrink_to_fit();
    std::unique_ptr<CBenchControl> filling;
    double fillTime = Measure(
        [&] {
            filling.reset();
            filling = std::make_unique<CBenchControl>(owner);
        },
        [&] {
            for (const RecordValues& record : values)
                filling->control.AppendRecord(CreateRecord(record));
            filling->control.RebuildRows();
        });
    filling.reset();
    PrintFigure("fill", count, fillTime, fillBaseline);

    // The same on the shown window, up to the first screen painted.
    owner->ShowWindow(SW_SHOW);
    double firstPaintTime = Measure(
        [&] {
            filling.reset();
            filling = std::make_unique<CBenchControl>(owner);
            filling->UpdateNow();
        },
        [&] {
            for (const RecordValues& record : values)
                filling->control.AppendRecord(CreateRecord(record));
            filling->control.RebuildRows();
            filling->UpdateNow();
        });
    filling.reset();
    owner->ShowWindow(SW_HIDE);
    PrintFigure("fill_to_first_paint", count, firstPaintTime, fillBaseline);
}

std::vector<int> ParseCounts(int argc, char** argv)
{
    std::vector<int> counts;
    for (int n = 1; n < argc; ++n)
    {
        if (std::strcmp(argv[n], "--records") != 0 || n + 1 >= argc)
            continue;
        for (const char* at = argv[++n]; *at;)
        {
            char* end = nullptr;
            long value = std::strtol(at, &end, 10);
            if (end == at)
                break;
            if (value > 0 && value <= 10000000)
                counts.push_back(static_cast<int>(value));
            at = *end == ',' ? end + 1 : end;
        }
    }
    if (counts.empty())
        counts = {1000, 100000, 1000000};
    return counts;
}
} // namespace

int main(int argc, char** argv)
{
    try
    {
        CBenchOwner owner;
        std::printf("# name records ms baseline_ms ratio (bytes_per_...: bytes, not ms)\n");
        for (int count : ParseCounts(argc, argv))
            RunFigures(&owner, count);
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "Tabulon.Bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
