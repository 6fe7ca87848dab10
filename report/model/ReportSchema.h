// Schema numbers of the report's stored state.
#pragma once

#include <windows.h>

// Schema of the property exchange as this program writes it.
const UINT GRZ_REPORT_SCHEMA = 34;
// Schema of stored state written before the schema marker existed.
const UINT GRZ_REPORT_SCHEMA_UNMARKED = 17;

// Class schema of every persistent report class: the schema in the low word, and the
// high bit that makes the class accept streams of any stored schema.
const UINT GRZ_REPORT_CLASS_SCHEMA = 0x80000000u | GRZ_REPORT_SCHEMA;
