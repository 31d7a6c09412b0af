/*
 * Turns a control request's words into a checked ControlCommand, and splits a control run's
 * command line into those words and a socket path. ParseControlCommand matches the first word
 * against kVerbs. It then hands the command, with its verb already set, to a per-verb parser that
 * checks the operand count and ranges and fills only that verb's fields. The five verbs without a
 * parser must come alone. Every refusal is a Parsed failure whose message names the accepted form.
 */
#include "emu/ControlCommand.h"

#include "emu/TextCodec.h"

#include <array>
#include <utility>

namespace tx90 {

namespace {

// Upper bound for a fault's repeat count; zero is refused separately, so the accepted range is 1
// to 1,000,000.
constexpr uint32_t kMaxFaultCount = 1'000'000;

constexpr std::array<std::pair<std::string_view, ControlVerb>, 9> kVerbs = {{
    {"plug", ControlVerb::Plug},
    {"unplug", ControlVerb::Unplug},
    {"event", ControlVerb::Event},
    {"poke", ControlVerb::Poke},
    {"fault", ControlVerb::Fault},
    {"flash", ControlVerb::Flash},
    {"dump", ControlVerb::Dump},
    {"reset", ControlVerb::Reset},
    {"quit", ControlVerb::Quit},
}};

constexpr std::array<std::pair<std::string_view, FaultKind>, 5> kFaults = {{
    {"status-ff", FaultKind::StatusFF},
    {"status-fe", FaultKind::StatusFE},
    {"drop", FaultKind::Drop},
    {"wrong-code", FaultKind::WrongCode},
    {"refuse", FaultKind::Refuse},
}};

using Result = Parsed<ControlCommand>;

Result ParseEvent(ControlCommand command, const std::vector<std::string>& words)
{
    if (words.size() != 2)
        return Result::Fail("usage: event CODE");
    // The second argument of ParseNumber is the largest value accepted, as the refusal text
    // states, so the cast below keeps all 16 bits.
    const auto code = ParseNumber(words[1], 0xFFFF);
    if (!code)
        return Result::Fail("event takes a code from 0 to 0xFFFF, not " + words[1]);
    command.eventCode = static_cast<uint16_t>(*code);
    return Result{command, {}};
}

Result ParsePoke(ControlCommand command, const std::vector<std::string>& words)
{
    if (words.size() != 5 || words[1] != "lighting")
        return Result::Fail("usage: poke lighting PROFILE OFFSET HEX");
    const auto profile = ParseNumber(words[2], kProfileCount - 1);
    if (!profile)
        return Result::Fail("poke takes a profile from 0 to 2, not " + words[2]);
    const auto offset = ParseNumber(words[3], kLightingRecordSize - 1);
    const auto bytes = ParseHex(words[4]);
    if (!offset)
        return Result::Fail("poke takes an offset from 0 to 41, not " + words[3]);
    // The bytes must end inside one lighting record: with the 42-byte record the message names,
    // offset 40 takes at most 2 bytes (40 + 2 = 42) and a third byte is refused; an empty hex
    // string is refused too.
    if (!bytes || bytes->empty() || *offset + bytes->size() > kLightingRecordSize)
        return Result::Fail("poke takes hex bytes that end inside the 42-byte record, not " + words[4]);
    command.profile = static_cast<uint8_t>(*profile);
    command.offset = static_cast<uint8_t>(*offset);
    command.bytes = *bytes;
    return Result{command, {}};
}

Result ParseFault(ControlCommand command, const std::vector<std::string>& words)
{
    if (words.size() < 2 || words.size() > 3)
        return Result::Fail("usage: fault status-ff|status-fe|drop|wrong-code|refuse [COUNT]");
    bool known = false;
    // The loop visits every entry without stopping; the names are distinct, so at most one
    // matches.
    for (const auto& [name, kind] : kFaults) {
        if (words[1] == name) {
            command.fault = kind;
            known = true;
        }
    }
    if (!known)
        return Result::Fail("unknown fault " + words[1] + " (status-ff, status-fe, drop, wrong-code, refuse)");
    // Without a count, command.count keeps its default of 1.
    if (words.size() == 3) {
        const auto count = ParseNumber(words[2], kMaxFaultCount);
        if (!count || *count == 0)
            return Result::Fail("fault takes a count from 1 to 1000000, not " + words[2]);
        command.count = *count;
    }
    return Result{command, {}};
}

Result ParseFlash(ControlCommand command, const std::vector<std::string>& words)
{
    if (words.size() != 2)
        return Result::Fail("usage: flash VERSION");
    const auto version = ParseNumber(words[1], 0xFFFF);
    if (!version)
        return Result::Fail("flash takes a version from 0 to 0xFFFF, not " + words[1]);
    command.firmware = static_cast<uint16_t>(*version);
    return Result{command, {}};
}

}  // namespace

bool IsControlVerb(std::string_view word)
{
    for (const auto& verb : kVerbs) {
        if (verb.first == word)
            return true;
    }
    return false;
}

Result ParseControlCommand(const std::vector<std::string>& words)
{
    ControlCommand command;
    bool known = false;
    for (const auto& [name, verb] : kVerbs) {
        // An empty word list matches nothing and ends in the "no command given" refusal.
        if (!words.empty() && words[0] == name) {
            command.verb = verb;
            known = true;
        }
    }
    if (!known)
        return Result::Fail(words.empty() ? "no command given" : "unknown command " + words[0]);
    switch (command.verb) {
    case ControlVerb::Event:
        return ParseEvent(command, words);
    case ControlVerb::Poke:
        return ParsePoke(command, words);
    case ControlVerb::Fault:
        return ParseFault(command, words);
    case ControlVerb::Flash:
        return ParseFlash(command, words);
    // Plug, Unplug, Dump, Reset and Quit: any operand at all is refused.
    default:
        if (words.size() != 1)
            return Result::Fail(words[0] + " takes no operands");
        return Result{command, {}};
    }
}

Parsed<ControlInvocation> SplitControlArguments(const std::vector<std::string>& arguments)
{
    ControlInvocation invocation;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // Only after the first word is --socket an option; as the first word it stays a word and
        // later fails as an unknown command. A later --socket replaces an earlier path, and every
        // other argument keeps its order, e.g. "fault drop --socket /tmp/s 3" gives the words
        // fault, drop, 3.
        if (i > 0 && arguments[i] == "--socket") {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty())
                return Parsed<ControlInvocation>::Fail("--socket needs a path");
            invocation.socketPath = arguments[++i];
        } else {
            invocation.words.push_back(arguments[i]);
        }
    }
    return Parsed<ControlInvocation>{invocation, {}};
}

}  // namespace tx90
