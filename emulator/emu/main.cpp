// tx90-emu: the emulated keyboard (`serve`) and the control commands that drive a running one.
#include "emu/ControlClient.h"
#include "emu/ControlCommand.h"
#include "emu/HidrawDevice.h"
#include "emu/Server.h"
#include "emu/ServeOptions.h"
#include "emu/StateFile.h"
#include "wire/SocketPath.h"

#include <sys/prctl.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace tx90;

// The short form is printed on an empty command line or an unknown command; kHelp below is the
// full text.
constexpr const char* kUsage =
    "usage: tx90-emu serve [--socket PATH] [--state FILE] [--firmware N] [--macro-units N] [--modes LIST] "
    "[--unplugged] [--latency-us N] [--trace FILE] [--hidraw DIR [--hid-ids VVVV:PPPP]] | plug | unplug | event CODE | "
    "poke lighting P OFFSET HEX | "
    "fault KIND [COUNT] | flash VERSION | dump | reset | quit  (control commands take --socket PATH)";

// The manual page is made from this text, so it is the emulator's whole reference.
constexpr const char* kHelp = R"(usage: tx90-emu serve [OPTIONS]
  or:  tx90-emu COMMAND [ARGUMENTS] [--socket PATH]

An emulated Kelvane TX90 Keyboard. "serve" runs the keyboard in the foreground
until SIGINT, SIGTERM or "tx90-emu quit"; the other commands drive a running
one. Programs reach it through the stand-in HID service library libKorvid.so.

Options of serve:
  --socket PATH     the socket to listen on (default below)
  --state FILE      the keyboard's memory: loaded at start when the file
                    exists, saved after every change the keyboard keeps
  --firmware N      firmware version, decimal or 0x hex (default 0x0105)
  --macro-units N   macro memory in units of 128 bytes, 0-255 (default 128)
  --modes LIST      the lighting mode ids offered, in order, at most 32
                    (default 1-18,20)
  --unplugged       start unplugged
  --latency-us N    delay before each reply in microseconds (default 0)
  --trace FILE      append one JSON line per report, event and status write
  --hidraw DIR      also be a virtual hidraw device, as the kernel shows a
                    USB keyboard: sysfs entries under DIR/sys/class/hidraw
                    and device nodes DIR/dev/hidraw0-2 (pseudo-terminals
                    that read and write whole reports), for the hidraw
                    library with TX90_SYSFS_ROOT=DIR/sys TX90_DEV_ROOT=DIR/dev
  --hid-ids VVVV:PPPP
                    the USB vendor and product ids it shows (default f7e9:0090)
The options that describe the keyboard (firmware, macro units, modes) apply
when the state file does not exist yet or when they are given.

Commands:
  plug, unplug      connect or disconnect the keyboard
  event CODE        the keyboard reports a consumer event, e.g. 0x02FF
  poke lighting P OFFSET HEX
                    change bytes of profile P's lighting record, as a key
                    combination on the keyboard would
  fault KIND [COUNT]
                    the next COUNT reports (default 1) get KIND: status-ff,
                    status-fe, drop, wrong-code or refuse
  flash VERSION     in boot mode only: set the firmware version and plug back
  dump              the keyboard's whole state as one JSON object
  reset             back to the factory state
  quit              stop the emulator

The socket is $TX90_EMU_SOCKET, else $XDG_RUNTIME_DIR/tx90-emu.sock, else
/tmp/tx90-emu-UID.sock. Commands exit with 0 when done, 1 when no emulator
answers, 2 on bad arguments.
)";

// Every argument error exits with 2, as the help text says.
int BadArguments(const std::string& text)
{
    std::cerr << "tx90-emu: " << text << '\n';
    return 2;
}

// An empty --socket value means the default path.
std::string SocketPathOr(const std::string& given)
{
    return given.empty() ? DefaultSocketPath() : given;
}

// Loads the keyboard's memory, or makes a factory one; options given on the command line win over the
// file, the others keep what the keyboard was.
Parsed<KeyboardMemory> MemoryFor(const ServeOptions& options)
{
    // With no state path, loaded keeps neither memory nor error, so the factory branch below is
    // taken.
    LoadedState loaded;
    if (!options.statePath.empty())
        loaded = LoadState(options.statePath);
    if (!loaded.error.empty())
        return Parsed<KeyboardMemory>::Fail(loaded.error);
    // For a new keyboard, each option that was given replaces the matching factory default.
    if (!loaded.memory) {
        KeyboardTraits traits;
        traits.firmware = options.firmware.value_or(traits.firmware);
        traits.macroUnits = options.macroUnits.value_or(traits.macroUnits);
        traits.modes = options.modes.value_or(traits.modes);
        return Parsed<KeyboardMemory>{FactoryMemory(traits), {}};
    }
    KeyboardMemory memory = *loaded.memory;
    if (options.firmware)
        memory.traits.firmware = *options.firmware;
    if (options.modes)
        memory.traits.modes = *options.modes;
    // The number of macro units also sets the macro buffer's size, so it goes through
    // ResizeMacroMemory rather than a plain assignment.
    if (options.macroUnits)
        ResizeMacroMemory(memory, *options.macroUnits);
    return Parsed<KeyboardMemory>{memory, {}};
}

// The options, socket path, trace, memory and first save are all settled before the Server
// listens. Any failure among them exits with 1 or 2 before a client can connect.
int Serve(const std::vector<std::string>& arguments)
{
    const Parsed<ServeOptions> parsed = ParseServeOptions(arguments);
    if (!parsed.value)
        return BadArguments(parsed.error);
    const ServeOptions& options = *parsed.value;
    // --help after serve prints the help and serves nothing.
    if (options.help) {
        std::cout << kHelp;
        return 0;
    }
    const std::string socketPath = SocketPathOr(options.socketPath);
    if (!SocketPathFits(socketPath))
        return BadArguments("the socket path is empty or too long: " + socketPath);

    TraceLog trace;
    // The trace opens before the memory loads. With no --trace it opens nothing and succeeds.
    if (!trace.Open(options.tracePath)) {
        std::cerr << "tx90-emu: cannot open the trace file " << options.tracePath << '\n';
        return 1;
    }
    const Parsed<KeyboardMemory> memory = MemoryFor(options);
    if (!memory.value) {
        std::cerr << "tx90-emu: " << memory.error << '\n';
        return 1;
    }
    // Saving at once fails early on an unwritable state path and writes the command-line options
    // into the file before any report arrives.
    if (!options.statePath.empty()) {
        const std::string error = SaveState(options.statePath, *memory.value);
        if (!error.empty()) {
            std::cerr << "tx90-emu: " << error << '\n';
            return 1;
        }
    }
    Keyboard keyboard(*memory.value, !options.unplugged);
    const auto latency = std::chrono::microseconds(options.latencyUs);
    // The latency stands for the USB link's; the kernel's default timer slack would add 50 us to it.
    ::prctl(PR_SET_TIMERSLACK, 1UL);
    // The hidraw device is declared before server, so it is destroyed after the Server that holds
    // its raw pointer; keyboard and trace outlive the Server the same way.
    std::unique_ptr<HidrawDevice> hidraw;
    if (!options.hidrawRoot.empty())
        hidraw = std::make_unique<HidrawDevice>(options.hidrawRoot, options.hidIds.vendor, options.hidIds.product);
    Server server(ServerSettings{socketPath, options.statePath, latency}, keyboard, trace, hidraw.get());
    return server.Run();
}

}  // namespace

int main(int argc, char** argv)
{
    // argv[0] is left out, so arguments[0] is the command word.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.empty())
        return BadArguments(kUsage);
    if (arguments[0] == "--help" || arguments[0] == "-h" || arguments[0] == "help") {
        std::cout << kHelp;
        return 0;
    }
    if (arguments[0] == "serve")
        return Serve(std::vector<std::string>(arguments.begin() + 1, arguments.end()));
    // Any other word must be a control command; if it is not, the usage is printed and the exit
    // code is 2.
    if (!IsControlVerb(arguments[0]))
        return BadArguments("unknown command " + arguments[0] + "; " + kUsage);

    // Separates --socket PATH from the command's own words.
    const Parsed<ControlInvocation> invocation = SplitControlArguments(arguments);
    if (!invocation.value)
        return BadArguments(invocation.error);
    // The words are parsed here only so bad arguments are rejected with exit code 2 before any
    // connection; RunControl gets the words themselves.
    const Parsed<ControlCommand> command = ParseControlCommand(invocation.value->words);
    if (!command.value)
        return BadArguments(command.error);
    const std::string socketPath = SocketPathOr(invocation.value->socketPath);
    if (!SocketPathFits(socketPath))
        return BadArguments("the socket path is too long: " + socketPath);
    return RunControl(socketPath, invocation.value->words);
}
