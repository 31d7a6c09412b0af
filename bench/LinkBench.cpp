// Figures for the device link over the stand-in library and the emulated keyboard:
//   (a) transactions per second and mean round trip with no added latency;
//   (b) a full apply of the largest macro memory (615 reports) with 1 ms of latency per reply, as a
//       ratio to the 615 ms that a link of one report per millisecond takes at best.
#include "EmulatorProcess.h"

#include "device/CommandSet.h"
#include "device/DeviceLink.h"

#include <QTemporaryDir>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

std::unique_ptr<DeviceLink> Connect()
{
    const KorvidLoadResult library = LoadKorvid(QStringLiteral(TESSEL_BIN_DIR));
    if (!library.Ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(library.Describe()));
        return nullptr;
    }
    auto link = std::make_unique<DeviceLink>(library.api);
    if (const LinkStart started = link->StartLink(); !started.Ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(started.Describe()));
        return nullptr;
    }
    for (int i = 0; i < 300 && link->DeviceCount() == 0; ++i)
        QThread::msleep(10);
    return link;
}

double Seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

bool RoundTrips(int count)
{
    std::array<uint8_t, kConfigBlockSize> block{};
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i) {
        if (ReadConfigBlock(block) != kCommandOk)
            return false;
    }
    const double seconds = Seconds(Clock::now() - start);
    std::printf("round trips, no latency: %d transactions in %.3f s: %.0f per second, mean %.1f us\n", count, seconds,
                count / seconds, seconds * 1e6 / count);
    return true;
}

bool FullApply()
{
    std::vector<uint8_t> macros(255 * 128, 0x5A);  // the largest macro memory
    std::array<uint8_t, kKeyTableSize> table{};
    int reports = 0;
    const auto start = Clock::now();
    bool ok = SendBegin() == kCommandOk;
    ok = ok && WriteMacroBuffer(macros) == kCommandOk;
    for (int profile = 0; ok && profile < 3; ++profile)
        ok = WriteKeyTable(table, profile) == kCommandOk;
    ok = ok && SendEnd() == kCommandOk;
    const double seconds = Seconds(Clock::now() - start);
    reports = 2 + static_cast<int>((macros.size() + kChunkSize - 1) / kChunkSize) + 3 * 10;
    if (!ok)
        return false;
    const double floor = reports * 1e-3;
    std::printf("full apply, 1 ms latency: %d reports in %.3f s; floor %.3f s; ratio %.4f (overhead %.1f%%)\n", reports,
                seconds, floor, seconds / floor, (seconds / floor - 1) * 100);
    return true;
}

}  // namespace

int main()
{
    // The library keeps the socket it found first, so both emulators listen on the same one.
    QTemporaryDir socketDir;
    const QString socket = socketDir.filePath("tx90.sock");
    {
        EmulatorProcess emulator({}, socket);
        if (!emulator.Start())
            return 1;
        auto link = Connect();
        if (!link || !RoundTrips(5000))
            return 1;
    }
    EmulatorProcess emulator({"--latency-us", "1000", "--macro-units", "255"}, socket);
    if (!emulator.Start())
        return 1;
    auto link = Connect();
    return link && FullApply() ? 0 : 1;
}
