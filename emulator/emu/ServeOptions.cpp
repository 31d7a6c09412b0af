/*
 * Turns the words after serve into ServeOptions and stops at the first word it cannot use, with a
 * one-line error. Each value option takes the next word whatever it looks like, and a repeated
 * option keeps its last value. Numbers go through ParseNumber with a ceiling per option, and modes
 * go through ParseModeList.
 */
#include "emu/ServeOptions.h"

#include "emu/KeyboardMemory.h"
#include "emu/TextCodec.h"

namespace tx90 {

namespace {

// Ten seconds, in microseconds.
constexpr uint32_t kMaxLatencyUs = 10'000'000;

// Options that consume the following word as their value; any other word apart from the help and
// unplugged flags is unknown.
bool IsValueOption(std::string_view option)
{
    for (const std::string_view known : {"--socket", "--state", "--trace", "--firmware", "--macro-units", "--modes",
                                         "--latency-us", "--hidraw", "--hid-ids"}) {
        if (option == known)
            return true;
    }
    return false;
}

}  // namespace

std::optional<std::vector<uint8_t>> ParseModeList(std::string_view text)
{
    std::vector<uint8_t> modes;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        // Splits off one item; the last item has no comma after it, so the rest of the text
        // becomes empty.
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        if (comma != std::string_view::npos && text.empty())
            return std::nullopt;  // a trailing comma
        const std::size_t dash = item.find('-');
        const auto first = ParseNumber(item.substr(0, dash), 0xFF);
        const auto last = dash == std::string_view::npos ? first : ParseNumber(item.substr(dash + 1), 0xFF);
        // A zero start is rejected, and last >= first then keeps the end above zero too; "5-3"
        // fails.
        if (!first || !last || *first == 0 || *last < *first)
            return std::nullopt;
        // The counter is 32-bit so a range ending at 255 stops instead of wrapping. "1-18,20"
        // yields 19 ids, and repeated ids are kept.
        for (uint32_t mode = *first; mode <= *last; ++mode) {
            // Checked before each push, so a 33rd id fails the whole list whether it comes from a
            // range or a single item.
            if (modes.size() == kMaxModes)
                return std::nullopt;
            modes.push_back(static_cast<uint8_t>(mode));
        }
    }
    return modes;
}

Parsed<ServeOptions> ParseServeOptions(const std::vector<std::string>& arguments)
{
    using Result = Parsed<ServeOptions>;
    ServeOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Help returns at once, so words after it are not checked.
        if (option == "--help" || option == "-h") {
            options.help = true;
            return Result{options, {}};
        }
        if (option == "--unplugged") {
            options.unplugged = true;
            continue;
        }
        if (!IsValueOption(option))
            return Result::Fail("unknown option " + option);
        // A value option given as the last word has nothing to take.
        if (i + 1 >= arguments.size())
            return Result::Fail(option + " needs a value");
        // Consumed even when it starts with --, so "--socket --state" takes "--state" as the
        // socket path.
        const std::string& value = arguments[++i];
        if (option == "--socket") {
            options.socketPath = value;
        } else if (option == "--state") {
            options.statePath = value;
        } else if (option == "--trace") {
            options.tracePath = value;
        } else if (option == "--firmware") {
            const auto firmware = ParseNumber(value, 0xFFFF);
            if (!firmware)
                return Result::Fail("--firmware takes a number from 0 to 0xFFFF, not " + value);
            options.firmware = static_cast<uint16_t>(*firmware);
        } else if (option == "--macro-units") {
            const auto units = ParseNumber(value, 0xFF);
            if (!units)
                return Result::Fail("--macro-units takes a number from 0 to 255, not " + value);
            options.macroUnits = static_cast<uint8_t>(*units);
        } else if (option == "--modes") {
            // Assigned before the check; on failure the whole parse fails, so an empty modes
            // optional never leaves this function.
            options.modes = ParseModeList(value);
            if (!options.modes)
                return Result::Fail("--modes takes at most 32 mode ids 1-255 such as 1-18,20, not " + value);
        } else if (option == "--latency-us") {
            const auto latency = ParseNumber(value, kMaxLatencyUs);
            if (!latency)
                return Result::Fail("--latency-us takes a number from 0 to 10000000, not " + value);
            options.latencyUs = *latency;
        } else if (option == "--hidraw") {
            if (value.empty())
                return Result::Fail("--hidraw takes a folder");
            options.hidrawRoot = value;
        } else if (option == "--hid-ids") {
            const std::optional<HidIds> ids = ParseHidIds(value);
            if (!ids)
                return Result::Fail("--hid-ids takes VVVV:PPPP in hexadecimal, not " + value);
            options.hidIds = *ids;
        }
    }
    return Result{options, {}};
}

}  // namespace tx90
