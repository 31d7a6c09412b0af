/*
 * Picks the HID service library the settings name, opens it from the program's folder, resolves
 * all twelve exports by name into a KorvidApi and starts it with Init(0). The first failure, in
 * that order, becomes the KorvidLoadResult's status, and Describe turns it into one line. The
 * handle from dlopen is never closed, so the resolved function pointers stay valid for the rest of
 * the process.
 */
#include "device/KorvidLibrary.h"

#include "sysfs/HidConfig.h"

#include <QDir>
#include <QFile>

#include <dlfcn.h>

namespace {

// Casts dlsym's result to the slot's own function pointer type; a name the library does not export
// leaves the slot null and gives false.
template <typename Fn>
bool Resolve(void* handle, const char* name, Fn& slot)
{
    slot = reinterpret_cast<Fn>(dlsym(handle, name));
    return slot != nullptr;
}

}  // namespace

QString KorvidLoadResult::Describe() const
{
    switch (status) {
    case KorvidLoadStatus::Loaded:
        return QStringLiteral("HID service library loaded");
    case KorvidLoadStatus::LibraryMissing:
        return QStringLiteral("HID service library missing or not loadable: %1").arg(missing);
    case KorvidLoadStatus::ExportMissing:
        return QStringLiteral("HID service library lacks the export %1").arg(missing);
    case KorvidLoadStatus::InitFailed:
        return QStringLiteral("HID service library failed to start (Init)");
    }
    return {};
}

QString ChosenKorvidLibrary(const QString& exeDir)
{
    const tx90::HidSettings settings = tx90::ResolveHidSettings(QFile::encodeName(exeDir).toStdString());
    return QString::fromLatin1(settings.library == tx90::HidLibraryChoice::Hidraw ? kKorvidHidrawLibraryName
                                                                                  : kKorvidLibraryName);
}

KorvidLoadResult LoadKorvid(const QString& exeDir)
{
    KorvidLoadResult result;
    const QString path = QDir(exeDir).filePath(ChosenKorvidLibrary(exeDir));
    // RTLD_NOW binds every symbol at load, so a library with an unresolvable dependency fails here
    // rather than at a later call; RTLD_LOCAL keeps its symbols out of later lookups.
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        result.status = KorvidLoadStatus::LibraryMissing;
        result.missing = path;
        return result;
    }

    KorvidApi& api = result.api;
    // Every export is resolved before any is checked, in this order, so the loop below names the
    // first unresolved one in this order.
    const std::pair<const char*, bool> exports[] = {
        {"Init", Resolve(handle, "Init", api.Init)},
        {"RequestGetDeviceCount", Resolve(handle, "RequestGetDeviceCount", api.RequestGetDeviceCount)},
        {"DeleteRequestFromUnitId", Resolve(handle, "DeleteRequestFromUnitId", api.DeleteRequestFromUnitId)},
        {"RequestAsyncRead", Resolve(handle, "RequestAsyncRead", api.RequestAsyncRead)},
        {"RequestStatusWrite", Resolve(handle, "RequestStatusWrite", api.RequestStatusWrite)},
        {"RequestWriteOne", Resolve(handle, "RequestWriteOne", api.RequestWriteOne)},
        {"End", Resolve(handle, "End", api.End)},
        {"Debug", Resolve(handle, "Debug", api.Debug)},
        {"DeleteRequestFromHandle", Resolve(handle, "DeleteRequestFromHandle", api.DeleteRequestFromHandle)},
        {"RequestWrite", Resolve(handle, "RequestWrite", api.RequestWrite)},
        {"RequestStatusGet", Resolve(handle, "RequestStatusGet", api.RequestStatusGet)},
        {"RequestStatusSetFeature", Resolve(handle, "RequestStatusSetFeature", api.RequestStatusSetFeature)},
    };
    for (const auto& [name, resolved] : exports) {
        if (!resolved) {
            result.status = KorvidLoadStatus::ExportMissing;
            result.missing = QString::fromLatin1(name);
            // The api is cleared so a partly filled set of pointers never reaches the caller.
            result.api = {};
            return result;
        }
    }

    // Init runs only once every export resolved; an answer of 0 or less counts as failure.
    if (api.Init(0) <= 0) {
        result.status = KorvidLoadStatus::InitFailed;
        result.missing = QStringLiteral("Init");
        result.api = {};
        return result;
    }
    result.status = KorvidLoadStatus::Loaded;
    return result;
}
