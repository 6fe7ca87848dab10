// Resource numbers of the common kit tests, shared by CommonTests.rc and the tests.
#pragma once

#define IDB_ICON_STRIP 200    // 160 x 16, 24 bits: ten 16 x 16 images on magenta
#define IDB_ALPHA_STRIP 201   // 64 x 16, 32 bits with alpha: four 16 x 16 images
#define IDB_OPAQUE_STRIP32 202 // 32 x 16, 32 bits whose alpha bytes are all 0
