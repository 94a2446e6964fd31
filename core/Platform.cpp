/*
 * Holds the one installed Platform that Sys returns; InstallPlatform swaps it without taking
 * ownership.
 */
#include "core/Platform.h"

#include <cassert>

namespace {
Platform* g_platform = nullptr;
}

Platform& Sys() {
    assert(g_platform && "no platform installed");
    return *g_platform;
}

Platform* InstallPlatform(Platform* p) {
    Platform* old = g_platform;
    g_platform = p;
    return old;
}
