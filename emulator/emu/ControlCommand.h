#pragma once

#include "emu/Keyboard.h"
#include "emu/Parsed.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tx90 {

enum class ControlVerb { Plug, Unplug, Event, Poke, Fault, Flash, Dump, Reset, Quit };

// One control request, checked. The control run parses its words to refuse bad arguments before it
// looks for an emulator; the emulator parses the same words again, since it trusts no peer.
struct ControlCommand {
    ControlVerb verb = ControlVerb::Dump;
    uint16_t eventCode = 0;
    uint8_t profile = 0;         // poke
    uint8_t offset = 0;          // poke
    std::vector<uint8_t> bytes;  // poke
    FaultKind fault = FaultKind::Drop;
    uint32_t count = 1;     // fault
    uint16_t firmware = 0;  // flash
};

bool IsControlVerb(std::string_view word);

// The verb and its operands.
Parsed<ControlCommand> ParseControlCommand(const std::vector<std::string>& words);

// A control run's command line after the program name: the verb, its operands and an optional
// `--socket PATH` anywhere after the verb.
struct ControlInvocation {
    std::vector<std::string> words;
    std::string socketPath;  // empty: the default path
};
Parsed<ControlInvocation> SplitControlArguments(const std::vector<std::string>& arguments);

}  // namespace tx90
