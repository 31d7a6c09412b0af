/*
 * Decides which HID library the program loads and which keyboard ids it looks for, merging the
 * environment with up to two hid.conf files. ResolveHidSettings asks the environment first, then
 * reads the user's file and the program folder's file in that order through ReadConfigFile, which
 * hands each file's text to ParseHidConfig. A key already settled by an earlier source is not
 * taken from a later one, but every file that is read adds its problems to the result.
 */
#include "sysfs/HidConfig.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tx90 {

namespace {

const char* Variable(const char* name)
{
    // An empty variable counts as unset, so TX90_HID_IDS= neither gives ids nor chooses hidraw.
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::optional<HidConfig> ReadConfigFile(const std::string& path)
{
    std::ifstream file(path);
    // A missing or unreadable file gives no problem; the caller simply skips it.
    if (!file)
        return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return ParseHidConfig(text.str(), path);
}

}  // namespace

HidConfig ParseHidConfig(std::string_view text, const std::string& origin)
{
    HidConfig config;
    int lineNumber = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line needs no newline: text becomes empty after it and the loop ends.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        // Everything from '#' on is dropped before trimming, so "ids=1234:abcd # note" keeps only
        // "ids=1234:abcd"; lineNumber still counted blank and comment lines, so the numbers in
        // problems match the file.
        line = Trimmed(line.substr(0, line.find('#')));
        if (line.empty())
            continue;
        const auto problem = [&](const std::string& what) {
            config.problems.push_back(origin + " line " + std::to_string(lineNumber) + ": " + what);
        };
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            problem("expected KEY=VALUE");
            continue;
        }
        const std::string_view key = Trimmed(line.substr(0, equals));
        const std::string_view value = Trimmed(line.substr(equals + 1));
        // Within one file a later line for the same key replaces the earlier value.
        if (key == "library") {
            if (value == "hidraw")
                config.library = HidLibraryChoice::Hidraw;
            else if (value == "emulator")
                config.library = HidLibraryChoice::Emulator;
            else
                problem("library is hidraw or emulator, not '" + std::string(value) + "'");
        } else if (key == "ids") {
            config.ids = ParseHidIds(value);
            if (!config.ids)
                problem("ids are VVVV:PPPP in hexadecimal, not '" + std::string(value) + "'");
        } else {
            problem("unknown key '" + std::string(key) + "'");
        }
    }
    return config;
}

std::string UserHidConfigPath()
{
    if (const char* config = Variable("XDG_CONFIG_HOME"))
        return std::string(config) + "/tessel/" + kHidConfigName;
    const char* home = Variable("HOME");
    // With HOME unset as well, the path starts at the root: "/.config/tessel/hid.conf".
    return std::string(home != nullptr ? home : "") + "/.config/tessel/" + kHidConfigName;
}

HidSettings ResolveHidSettings(const std::string& programDir)
{
    HidSettings settings;
    std::optional<HidLibraryChoice> library;
    // TX90_EMU_SOCKET is asked first, so with both variables set the emulator is chosen while the
    // ids are still taken.
    if (Variable("TX90_EMU_SOCKET") != nullptr)
        library = HidLibraryChoice::Emulator;
    if (const char* ids = Variable("TX90_HID_IDS")) {
        settings.ids = ParseHidIds(ids);
        settings.idsFrom = "TX90_HID_IDS";
        // idsFrom is set even when the value cannot be read, so no file's ids replace a bad
        // TX90_HID_IDS and the ids stay empty.
        if (!settings.ids)
            settings.problems.push_back(std::string("TX90_HID_IDS is VVVV:PPPP in hexadecimal, not '") + ids + "'");
        if (!library)
            library = HidLibraryChoice::Hidraw;
    }
    for (const std::string& path : {UserHidConfigPath(), programDir + "/" + kHidConfigName}) {
        const std::optional<HidConfig> config = ReadConfigFile(path);
        if (!config)
            continue;
        settings.problems.insert(settings.problems.end(), config->problems.begin(), config->problems.end());
        // A file without a library line leaves the choice open for the next file.
        if (!library)
            library = config->library;
        if (!settings.ids && settings.idsFrom.empty() && config->ids) {
            settings.ids = config->ids;
            settings.idsFrom = path;
        }
    }
    // With no source choosing, the emulator is used.
    settings.library = library.value_or(HidLibraryChoice::Emulator);
    return settings;
}

}  // namespace tx90
