// Ref<T>: holds the one reference a new command target starts with and releases it.
#pragma once

#include "framework/core/CmdTarget.h"

#include <memory>

struct ReleaseReference
{
    void operator()(CCmdTarget* target) const { target->InternalRelease(); }
};

template <class T>
using Ref = std::unique_ptr<T, ReleaseReference>;
