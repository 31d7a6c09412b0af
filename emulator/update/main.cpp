// tx90-update: the stand-in firmware updater of the emulated keyboard. Started once the keyboard was asked
// into its boot loader, it waits for boot mode (at most kBootWait), flashes kNewFirmware and ends; the
// keyboard then comes back on the bus. It finds the emulator as every control command does.
#include "emu/ControlClient.h"
#include "wire/SocketPath.h"

#include <chrono>
#include <iostream>
#include <string_view>
#include <thread>

namespace {

constexpr auto kNewFirmware = "0x0106";
constexpr auto kBootWait = std::chrono::seconds(30);
constexpr auto kRetryPause = std::chrono::milliseconds(50);

constexpr auto kHelp = R"(usage: tx90-update

Waits up to 30 s for the emulated keyboard's boot mode, flashes firmware
0x0106 and exits 0; exits 1 when the keyboard never entered boot mode.
The emulator is found as by the control commands of tx90-emu.
)";

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1) {
        const std::string_view word = argv[1];
        const bool help = argc == 2 && (word == "--help" || word == "-h");
        (help ? std::cout : std::cerr) << kHelp;
        return help ? 0 : 2;
    }
    const std::string socketPath = tx90::DefaultSocketPath();
    const auto deadline = std::chrono::steady_clock::now() + kBootWait;
    tx90::ControlAnswer answer;
    // "flash" is refused until the keyboard is in boot mode; the request that sends it there may still be
    // on its way when this program starts.
    while ((answer = tx90::AskEmulator(socketPath, {"flash", kNewFirmware})).code != 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            std::cerr << "tx90-update: " << answer.text << '\n';
            return 1;
        }
        std::this_thread::sleep_for(kRetryPause);
    }
    std::cout << "tx90-update: firmware " << kNewFirmware << " flashed\n";
    return 0;
}
