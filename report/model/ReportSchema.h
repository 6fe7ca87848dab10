// Schema numbers of the report's stored state.
#pragma once

#include <windows.h>

// Schema of the property exchange as this program writes it.
const UINT GRZ_REPORT_SCHEMA = 34;
// Schema of stored state written before the schema marker existed.
const UINT GRZ_REPORT_SCHEMA_UNMARKED = 17;

// The schema that first stored each optional property; older data goes without it.
const int GRZ_REPORT_SCHEMA_ITEM_CAPTION = 17;          // an item's caption
const int GRZ_REPORT_SCHEMA_RECORD_CHILDREN = 22;       // a record's child records
const int GRZ_REPORT_SCHEMA_COLUMN_ALIGNMENTS = 22;     // a column's header and footer alignment
const int GRZ_REPORT_SCHEMA_FULL_COLUMN_SCROLLING = 23; // full-column scrolling and its step
const int GRZ_REPORT_SCHEMA_COLUMN_NAMES = 24;          // columns found by internal name
const int GRZ_REPORT_SCHEMA_ITEM_CONTROLS = 33;         // an item's buttons and other controls

// Class schema of every persistent report class: the schema in the low word, and the
// high bit that makes the class accept streams of any stored schema.
const UINT GRZ_REPORT_CLASS_SCHEMA = 0x80000000u | GRZ_REPORT_SCHEMA;
