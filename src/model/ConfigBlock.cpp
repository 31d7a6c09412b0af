/*
 * Reads fields out of the keyboard's config block and keeps the active profile in one program-wide
 * atomic, so the window's thread reads it through CachedCurrentProfile while the presence threads
 * fill or change it through the keyboard.
 */
#include "model/ConfigBlock.h"

#include <atomic>

namespace {

// Read and written by the main thread and the presence threads; a plain value, no lock needed.
std::atomic<int> g_currentProfile{-1};

}  // namespace

std::vector<int> ConfigBlock::ModeIds() const
{
    std::vector<int> ids;
    // Zero slots are skipped wherever they sit, so a gap between ids does not end the list.
    for (std::size_t i = 12; i < bytes.size(); ++i) {
        if (bytes[i] != 0)
            ids.push_back(bytes[i]);
    }
    return ids;
}

QString FirmwareVersionText(uint16_t version)
{
    // Four lowercase hex digits, zero-padded: 42 gives "0x002a".
    return QStringLiteral("0x%1").arg(version, 4, 16, QLatin1Char('0'));
}

int CurrentProfile()
{
    const int cached = g_currentProfile.load();
    if (cached != -1)
        return cached;
    ConfigBlock block;
    if (ReadConfigBlock(block.bytes) != kCommandOk)
        return -1;
    const int profile = block.ActiveProfile();
    g_currentProfile.store(profile);
    return profile;
}

int CachedCurrentProfile()
{
    return g_currentProfile.load();
}

void SetCurrentProfile(int profile)
{
    if (profile < 0)
        return;
    ConfigBlock block;
    if (ReadConfigBlock(block.bytes) != kCommandOk)
        return;
    block.bytes[10] = static_cast<uint8_t>(profile);
    // The cache takes the profile read back from the written block, so a profile ActiveProfile
    // rejects is still written but leaves the cache at -1.
    g_currentProfile.store(WriteConfigBlock(block.bytes) == kCommandOk ? block.ActiveProfile() : -1);
}

void ForgetCurrentProfile()
{
    g_currentProfile.store(-1);
}
