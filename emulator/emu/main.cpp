// tx90-emu: the emulated keyboard (`serve`) and the control commands that drive a running one.
#include "emu/ControlClient.h"
#include "emu/ControlCommand.h"
#include "emu/Server.h"
#include "emu/ServeOptions.h"
#include "emu/StateFile.h"
#include "wire/SocketPath.h"

#include <sys/prctl.h>

#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace tx90;

constexpr const char* kUsage =
    "usage: tx90-emu serve [--socket PATH] [--state FILE] [--firmware N] [--macro-units N] [--modes LIST] "
    "[--unplugged] [--latency-us N] [--trace FILE] | plug | unplug | event CODE | poke lighting P OFFSET HEX | "
    "fault KIND [COUNT] | dump | reset | quit  (control commands take --socket PATH)";

int BadArguments(const std::string& text)
{
    std::cerr << "tx90-emu: " << text << '\n';
    return 2;
}

std::string SocketPathOr(const std::string& given)
{
    return given.empty() ? DefaultSocketPath() : given;
}

// Loads the keyboard's memory, or makes a factory one; options given on the command line win over the
// file, the others keep what the keyboard was.
Parsed<KeyboardMemory> MemoryFor(const ServeOptions& options)
{
    LoadedState loaded;
    if (!options.statePath.empty())
        loaded = LoadState(options.statePath);
    if (!loaded.error.empty())
        return Parsed<KeyboardMemory>::Fail(loaded.error);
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
    if (options.macroUnits)
        ResizeMacroMemory(memory, *options.macroUnits);
    return Parsed<KeyboardMemory>{memory, {}};
}

int Serve(const std::vector<std::string>& arguments)
{
    const Parsed<ServeOptions> parsed = ParseServeOptions(arguments);
    if (!parsed.value)
        return BadArguments(parsed.error);
    const ServeOptions& options = *parsed.value;
    const std::string socketPath = SocketPathOr(options.socketPath);
    if (!SocketPathFits(socketPath))
        return BadArguments("the socket path is empty or too long: " + socketPath);

    TraceLog trace;
    if (!trace.Open(options.tracePath)) {
        std::cerr << "tx90-emu: cannot open the trace file " << options.tracePath << '\n';
        return 1;
    }
    const Parsed<KeyboardMemory> memory = MemoryFor(options);
    if (!memory.value) {
        std::cerr << "tx90-emu: " << memory.error << '\n';
        return 1;
    }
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
    Server server(ServerSettings{socketPath, options.statePath, latency}, keyboard, trace);
    return server.Run();
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.empty())
        return BadArguments(kUsage);
    if (arguments[0] == "--help" || arguments[0] == "-h" || arguments[0] == "help") {
        std::cout << kUsage << '\n';
        return 0;
    }
    if (arguments[0] == "serve")
        return Serve(std::vector<std::string>(arguments.begin() + 1, arguments.end()));
    if (!IsControlVerb(arguments[0]))
        return BadArguments("unknown command " + arguments[0] + "; " + kUsage);

    const Parsed<ControlInvocation> invocation = SplitControlArguments(arguments);
    if (!invocation.value)
        return BadArguments(invocation.error);
    const Parsed<ControlCommand> command = ParseControlCommand(invocation.value->words);
    if (!command.value)
        return BadArguments(command.error);
    const std::string socketPath = SocketPathOr(invocation.value->socketPath);
    if (!SocketPathFits(socketPath))
        return BadArguments("the socket path is too long: " + socketPath);
    return RunControl(socketPath, invocation.value->words);
}
