// Every test process runs with HOME and the XDG folders in a fresh temporary directory, so no test reads
// or writes the user's own settings, and no test finds an emulated keyboard it did not start itself.
#include "KorvidBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace {

std::filesystem::path MakeScratchHome()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tessel-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    return pattern;
}

void SetFolder(const char* variable, const std::filesystem::path& path)
{
    std::filesystem::create_directories(path);
    ::chmod(path.c_str(), 0700);
    ::setenv(variable, path.c_str(), 1);
}

}  // namespace

int main(int argc, char** argv)
{
    TakeBackendOption(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    const std::filesystem::path home = MakeScratchHome();
    SetFolder("HOME", home);
    SetFolder("XDG_CONFIG_HOME", home / "config");
    SetFolder("XDG_DATA_HOME", home / "data");
    SetFolder("XDG_STATE_HOME", home / "state");
    SetFolder("XDG_CACHE_HOME", home / "cache");
    SetFolder("XDG_RUNTIME_DIR", home / "runtime");
    for (const char* variable : {"TX90_EMU_SOCKET", "TX90_HID_IDS", "TX90_SYSFS_ROOT", "TX90_DEV_ROOT"})
        ::unsetenv(variable);
    // Windows of the ui tests draw on the offscreen platform; other tests never open one.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return result;
}
