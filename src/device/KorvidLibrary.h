#pragma once

#include "device/korvid_api.h"

#include <QString>

// The twelve exports of the HID service library, resolved by name.
struct KorvidApi {
    KorvidInitFn Init = nullptr;
    KorvidRequestGetDeviceCountFn RequestGetDeviceCount = nullptr;
    KorvidDeleteRequestFromUnitIdFn DeleteRequestFromUnitId = nullptr;
    KorvidRequestAsyncReadFn RequestAsyncRead = nullptr;
    KorvidRequestStatusWriteFn RequestStatusWrite = nullptr;
    KorvidRequestWriteOneFn RequestWriteOne = nullptr;
    KorvidEndFn End = nullptr;
    KorvidDebugFn Debug = nullptr;
    KorvidDeleteRequestFromHandleFn DeleteRequestFromHandle = nullptr;
    KorvidRequestWriteFn RequestWrite = nullptr;
    KorvidRequestStatusGetFn RequestStatusGet = nullptr;
    KorvidRequestStatusSetFeatureFn RequestStatusSetFeature = nullptr;
};

enum class KorvidLoadStatus {
    Loaded,          // all twelve exports resolved and Init answered > 0
    LibraryMissing,  // the file is absent or not a loadable library
    ExportMissing,   // one export did not resolve
    InitFailed,      // Init answered 0 or less
};

struct KorvidLoadResult {
    KorvidLoadStatus status = KorvidLoadStatus::LibraryMissing;
    QString missing;  // the library's path, the export's name, or "Init"
    KorvidApi api;    // complete only when status is Loaded

    [[nodiscard]] bool Ok() const { return status == KorvidLoadStatus::Loaded; }
    QString Describe() const;  // one line naming what is missing
};

// The two HID service libraries beside the program: the stand-in that talks to the emulated keyboard,
// and the one that reaches a real keyboard through hidraw.
inline constexpr const char* kKorvidLibraryName = "libKorvid.so";
inline constexpr const char* kKorvidHidrawLibraryName = "libKorvidHidraw.so";

// The file name of the library the settings choose: TX90_EMU_SOCKET, TX90_HID_IDS and the hid.conf
// files (hidraw/sysfs/HidConfig.h); the stand-in when nothing chooses.
QString ChosenKorvidLibrary(const QString& exeDir);

// Loads the chosen library from the program's folder, resolves every export and calls Init(0). The
// library stays loaded for the life of the process: its threads call back into the program until exit.
[[nodiscard]] KorvidLoadResult LoadKorvid(const QString& exeDir);
