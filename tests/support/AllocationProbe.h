// Watches the blocks that operator new hands out, so that a test can show that reading
// a stream did not allocate what the stream merely announced.
#pragma once

#include <cstddef>

class CAllocationProbe
{
public:
    CAllocationProbe();
    CAllocationProbe(const CAllocationProbe&) = delete;
    CAllocationProbe& operator=(const CAllocationProbe&) = delete;
    ~CAllocationProbe();

    // The largest block requested since the probe was created.
    std::size_t GetLargestBlock() const;
};
