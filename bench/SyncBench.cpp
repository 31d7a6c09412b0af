// Figures for synchronisation and profile files:
//   (a) an import that fills the largest macro memory (255 units) with the emulated keyboard answering
//       each report after 1 ms, as a ratio to one millisecond per report sent;
//   (b) writing, validating and reading the largest profile file (100 macros of 2000 actions).
#include "EmulatorProcess.h"

#include "device/DeviceLink.h"
#include "model/KeyboardSync.h"
#include "model/ProfileFile.h"
#include "model/ProfileSlots.h"
#include "platform/StderrPrompts.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

// Converts a steady_clock duration to fractional seconds.
double Seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Builds a macro that runs once and is named with its id padded to two digits, so id 7 gives
// "Macro 07" and id 100 gives "Macro 100". Its `actions` entries alternate 0 and 1 in their last
// field.
MacroRecord Macro(int id, int actions)
{
    MacroRecord macro{};
    macro.id = static_cast<uint16_t>(id);
    macro.cycles = 1;
    SetMacroName(macro, QStringLiteral("Macro %1").arg(id, 2, 10, QLatin1Char('0')).toStdU16String());
    macro.count = static_cast<uint16_t>(actions);
    for (int i = 0; i < actions; ++i)
        macro.actions[static_cast<std::size_t>(i)] = {10, 0x1E, static_cast<uint16_t>(i % 2)};
    return macro;
}

// 16 macros of 500 actions, names included: 32368 of the 32640 bytes.
std::unique_ptr<ProfileImage> FullMemoryImage()
{
    auto image = std::make_unique<ProfileImage>();
    NewProfileImage(*image);
    for (int id = 1; id <= 16; ++id)
        image->macros.records.push_back(Macro(id, 500));
    // Every one of the 0x60 slots in each of the three banks points at a macro, with 1 + slot % 16
    // cycling through ids 1..16; slot 17, for example, gives macro 2, so every macro is
    // referenced.
    for (int bank = 0; bank < 3; ++bank) {
        for (int slot = 0; slot < 0x60; ++slot)
            image->keyImage.Bank(bank)[static_cast<std::size_t>(slot)] = {kActionMacro, 1,
                                                                          static_cast<uint32_t>(1 + slot % 16), 0, 0};
    }
    return image;
}

bool Import(const QString& folder)
{
    EmulatorProcess emulator({"--latency-us", "1000", "--macro-units", "255"});
    if (!emulator.Start())
        return false;
    const KorvidLoadResult library = LoadKorvid(QStringLiteral(TESSEL_BIN_DIR));
    if (!library.Ok())
        return false;
    DeviceLink link(library.api);
    if (!link.StartLink().Ok())
        return false;
    // The loop waits at most 300 × 10 ms = 3 s for a device, then goes on whether or not one
    // appeared.
    for (int i = 0; i < 300 && link.DeviceCount() == 0; ++i)
        QThread::msleep(10);

    const QString file = folder + QStringLiteral("/full.tsp");
    // Every file step here reports success as 1, and any other result stops the benchmark.
    if (WriteProfileFile(file, *FullMemoryImage()) != 1)
        return false;
    StderrPrompts prompts;
    auto models = std::make_unique<Models>();
    // The keyboard is read as it is on arrival before the import, so ProfileSlots starts from its
    // contents.
    if (!ReadKeyboardOnArrival(models->presence, prompts))
        return false;
    NoProfileWindow window;
    ProfileSlots profiles(*models, prompts, window, folder + QStringLiteral("/working"));

    // Taking the counter before the timed import keeps the arrival read's reports out of the
    // count. For example, 400 reports give a floor of 0.4 s, and an import taking 0.5 s then gives
    // a ratio of 1.25.
    const int reportsBefore = emulator.Dump().value("reports").toInt();
    const auto start = Clock::now();
    const ProfileSlots::ImportResult result = profiles.ImportFile(file);
    const double seconds = Seconds(Clock::now() - start);
    const int reports = emulator.Dump().value("reports").toInt() - reportsBefore;
    // Figures are printed only for an import that finished as Done.
    if (result != ProfileSlots::ImportResult::Done)
        return false;
    const double floor = reports * 1e-3;
    std::printf("import filling 255 units, 1 ms latency: %d reports in %.3f s; floor %.3f s; ratio %.4f\n", reports,
                seconds, floor, seconds / floor);
    return true;
}

bool LargestFile(const QString& folder)
{
    constexpr int kRounds = 20;
    auto image = std::make_unique<ProfileImage>();
    NewProfileImage(*image);
    // Fills the image with the largest number of macros, each holding the largest number of
    // actions.
    for (int id = 1; id <= kMaxMacros; ++id)
        image->macros.records.push_back(Macro(id, kMaxMacroActions));
    const QString file = folder + QStringLiteral("/largest.tsp");
    // A single read image is reused, and each round's read overwrites it.
    auto read = std::make_unique<ProfileImage>();
    StderrPrompts prompts;

    double writing = 0;
    double validating = 0;
    double reading = 0;
    // Each round writes, validates and then reads the same file, in that order, because the
    // validate and read steps act on the file just written.
    for (int round = 0; round < kRounds; ++round) {
        auto start = Clock::now();
        if (WriteProfileFile(file, *image) != 1)
            return false;
        writing += Seconds(Clock::now() - start);
        start = Clock::now();
        if (ValidateProfileFile(file, prompts) != kProfileFileValid)
            return false;
        validating += Seconds(Clock::now() - start);
        start = Clock::now();
        if (ReadProfileFile(file, *read) != 1)
            return false;
        reading += Seconds(Clock::now() - start);
    }
    // The size shown is that of the file left by the last round.
    std::printf("largest profile file (%lld bytes), mean of %d: write %.2f ms, validate %.2f ms, read %.2f ms\n",
                static_cast<long long>(QFileInfo(file).size()), kRounds, writing * 1e3 / kRounds,
                validating * 1e3 / kRounds, reading * 1e3 / kRounds);
    return true;
}

}  // namespace

int main()
{
    QTemporaryDir folder;
    // LargestFile runs first, and Import runs only if it succeeded; both work in the same
    // temporary folder.
    if (!folder.isValid() || !LargestFile(folder.path()))
        return 1;
    return Import(folder.path()) ? 0 : 1;
}
