// Writes a picture as a PNG file through GDI+, for pictures a person looks at.
#pragma once

#include "tests/support/Picture.h"

#include <windows.h>

BOOL SavePng(const Picture& picture, const wchar_t* path);
