// The twelve exports of a HID service library, the same in every one: the library's own part is its
// Backend. Every signed call checks its UnitId and signing sum first and refuses (0) a request signed
// wrongly, before anything reaches the keyboard.
#include "korvid/Backend.h"
#include "korvid/Signing.h"
#include "korvid_api.h"

#include <memory>
#include <mutex>
#include <type_traits>

#define KORVID_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using tx90::Backend;
using tx90::SignedFor;

struct Registry {
    std::mutex mutex;
    std::shared_ptr<Backend> link;

    // When the library is unloaded without End, its threads must be gone before its code is.
    ~Registry()
    {
        if (link)
            link->Stop();
    }
};

Registry g_registry;

std::shared_ptr<Backend> CurrentLink()
{
    std::lock_guard lock(g_registry.mutex);
    return g_registry.link;
}

}  // namespace

KORVID_EXPORT int32_t Init(uint32_t /*reserved*/)
{
    std::lock_guard lock(g_registry.mutex);
    if (!g_registry.link) {
        g_registry.link = tx90::StartBackend();
    }
    return 1;
}

KORVID_EXPORT int32_t RequestGetDeviceCount(const KorvidUnitId* unit, KorvidCallback callback, uint32_t code,
                                            uint32_t signingSum, uint32_t* /*handle*/)
{
    if (!SignedFor(unit, kCommandUnitId, callback, code, {}, signingSum))
        return 0;
    const std::shared_ptr<Backend> link = CurrentLink();
    return link ? static_cast<int32_t>(link->DeviceCount()) : 0;
}

KORVID_EXPORT int32_t DeleteRequestFromUnitId(uint32_t handle)
{
    const std::shared_ptr<Backend> link = CurrentLink();
    return link && link->Requests().Remove(handle) ? 1 : 0;
}

KORVID_EXPORT int32_t RequestAsyncRead(const KorvidUnitId* unit, KorvidCallback callback, uint32_t code,
                                       uint32_t signingSum, uint32_t* handle)
{
    // Command replies and status changes come on the command channel, keyboard events on the event one.
    const KorvidUnitId* channel = code == kKorvidCodeCtrl   ? &kCommandUnitId
                                  : code == kKorvidCodeCons ? &kEventUnitId
                                                            : nullptr;
    if (channel == nullptr || callback == nullptr || handle == nullptr ||
        !SignedFor(unit, *channel, callback, code, {}, signingSum))
        return 0;
    const std::shared_ptr<Backend> link = CurrentLink();
    if (!link)
        return 0;
    *handle = link->Requests().Add(code, callback);
    return 1;
}

KORVID_EXPORT int32_t RequestStatusWrite(const KorvidUnitId* unit, KorvidCallback callback, uint32_t code,
                                         const uint8_t* data, uint32_t length, uint32_t signingSum, uint32_t* handle)
{
    if (code != kKorvidCodeLed || data == nullptr || length != 2)
        return 0;
    const std::span<const uint8_t, 2> bytes(data, 2);
    if (!SignedFor(unit, kStatusUnitId, callback, code, bytes, signingSum))
        return 0;
    const std::shared_ptr<Backend> link = CurrentLink();
    if (!link || !link->WriteStatus(bytes))
        return 0;
    // The host deletes its previous status request by this handle before the next write.
    if (handle != nullptr)
        *handle = link->Requests().Add(code, callback);
    return 1;
}

KORVID_EXPORT int32_t RequestWriteOne(const KorvidUnitId* unit, KorvidCallback callback, uint32_t code,
                                      const uint8_t* data, uint32_t length, uint32_t signingSum, uint32_t* /*handle*/)
{
    if (data == nullptr || length != tx90::kCommandReportSize)
        return 0;
    const std::span<const uint8_t, tx90::kCommandReportSize> report(data, tx90::kCommandReportSize);
    if (!SignedFor(unit, kCommandUnitId, callback, code, report, signingSum))
        return 0;
    const std::shared_ptr<Backend> link = CurrentLink();
    return link && link->WriteReport(report) ? 1 : 0;
}

KORVID_EXPORT int32_t End(void)
{
    std::shared_ptr<Backend> link;
    {
        std::lock_guard lock(g_registry.mutex);
        // A callback cannot end the threads it runs on.
        if (!g_registry.link || g_registry.link->IsDeliveryThread())
            return 0;
        link = std::move(g_registry.link);
    }
    link->Stop();
    return 1;
}

KORVID_EXPORT int32_t Debug(uint32_t /*level*/)
{
    return 0;
}

KORVID_EXPORT int32_t DeleteRequestFromHandle(uint32_t /*handle*/)
{
    return 0;
}

KORVID_EXPORT int32_t RequestWrite(const KorvidUnitId* /*unit*/, KorvidCallback /*callback*/, uint32_t /*code*/,
                                   const uint8_t* /*data*/, uint32_t /*length*/, uint32_t /*signingSum*/,
                                   uint32_t* /*handle*/)
{
    return 0;
}

KORVID_EXPORT int32_t RequestStatusGet(const KorvidUnitId* /*unit*/, KorvidCallback /*callback*/, uint32_t /*code*/,
                                       uint8_t* /*data*/, uint32_t /*capacity*/, uint32_t /*signingSum*/,
                                       uint32_t* /*handle*/)
{
    return 0;
}

KORVID_EXPORT int32_t RequestStatusSetFeature(const KorvidUnitId* /*unit*/, KorvidCallback /*callback*/,
                                              uint32_t /*code*/, const uint8_t* /*data*/, uint32_t /*length*/,
                                              uint32_t /*signingSum*/, uint32_t* /*handle*/)
{
    return 0;
}

static_assert(std::is_same_v<decltype(&Init), KorvidInitFn>);
static_assert(std::is_same_v<decltype(&RequestGetDeviceCount), KorvidRequestGetDeviceCountFn>);
static_assert(std::is_same_v<decltype(&DeleteRequestFromUnitId), KorvidDeleteRequestFromUnitIdFn>);
static_assert(std::is_same_v<decltype(&RequestAsyncRead), KorvidRequestAsyncReadFn>);
static_assert(std::is_same_v<decltype(&RequestStatusWrite), KorvidRequestStatusWriteFn>);
static_assert(std::is_same_v<decltype(&RequestWriteOne), KorvidRequestWriteOneFn>);
static_assert(std::is_same_v<decltype(&End), KorvidEndFn>);
static_assert(std::is_same_v<decltype(&Debug), KorvidDebugFn>);
static_assert(std::is_same_v<decltype(&DeleteRequestFromHandle), KorvidDeleteRequestFromHandleFn>);
static_assert(std::is_same_v<decltype(&RequestWrite), KorvidRequestWriteFn>);
static_assert(std::is_same_v<decltype(&RequestStatusGet), KorvidRequestStatusGetFn>);
static_assert(std::is_same_v<decltype(&RequestStatusSetFeature), KorvidRequestStatusSetFeatureFn>);
