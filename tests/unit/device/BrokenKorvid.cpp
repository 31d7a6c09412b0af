// Stand-ins for a broken HID service library: one whose Init fails, one that lacks an export, and one that
// starts but refuses every request, the standing reads among them.
#include "device/korvid_api.h"

// extern "C" with default visibility exports each function under its plain C name, so a loader
// that looks symbols up by name finds them in the built library.
#define EXPORT extern "C" __attribute__((visibility("default")))

// BROKEN_INIT_RESULT is given at build time, so this one source yields both the variant whose Init
// fails and the one that starts.
EXPORT int32_t Init(uint32_t)
{
    return BROKEN_INIT_RESULT;
}
// Every request entry point here returns 0 and never calls the callback it is given.
EXPORT int32_t RequestGetDeviceCount(const KorvidUnitId*, KorvidCallback, uint32_t, uint32_t, uint32_t*)
{
    return 0;
}
EXPORT int32_t DeleteRequestFromUnitId(uint32_t)
{
    return 0;
}
EXPORT int32_t RequestAsyncRead(const KorvidUnitId*, KorvidCallback, uint32_t, uint32_t, uint32_t*)
{
    return 0;
}
EXPORT int32_t RequestStatusWrite(const KorvidUnitId*, KorvidCallback, uint32_t, const uint8_t*, uint32_t, uint32_t,
                                  uint32_t*)
{
    return 0;
}
EXPORT int32_t RequestWriteOne(const KorvidUnitId*, KorvidCallback, uint32_t, const uint8_t*, uint32_t, uint32_t,
                               uint32_t*)
{
    return 0;
}
EXPORT int32_t End()
{
    return 0;
}
EXPORT int32_t Debug(uint32_t)
{
    return 0;
}
EXPORT int32_t DeleteRequestFromHandle(uint32_t)
{
    return 0;
}
EXPORT int32_t RequestWrite(const KorvidUnitId*, KorvidCallback, uint32_t, const uint8_t*, uint32_t, uint32_t,
                            uint32_t*)
{
    return 0;
}
EXPORT int32_t RequestStatusGet(const KorvidUnitId*, KorvidCallback, uint32_t, uint8_t*, uint32_t, uint32_t, uint32_t*)
{
    return 0;
}
#ifndef BROKEN_WITHOUT_LAST_EXPORT
// Building with BROKEN_WITHOUT_LAST_EXPORT leaves this symbol out, which gives the variant that
// lacks an export.
EXPORT int32_t RequestStatusSetFeature(const KorvidUnitId*, KorvidCallback, uint32_t, const uint8_t*, uint32_t,
                                       uint32_t, uint32_t*)
{
    return 0;
}
#endif
