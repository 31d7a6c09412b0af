// The hidraw library's backend, set up from the ids configured for the program's folder, which is the
// library's own.
#include "korvid/Backend.h"
#include "korvid/HidrawLink.h"
#include "sysfs/HidConfig.h"

#include <dlfcn.h>
#include <iostream>
#include <string>

namespace tx90 {

namespace {

std::string LibraryFolder()
{
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&LibraryFolder), &info) == 0 || info.dli_fname == nullptr)
        return ".";
    const std::string path = info.dli_fname;
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace

std::shared_ptr<Backend> StartBackend()
{
    const HidSettings settings = ResolveHidSettings(LibraryFolder());
    for (const std::string& problem : settings.problems)
        std::cerr << "libKorvidHidraw: " << problem << std::endl;
    auto link = std::make_shared<HidrawLink>(settings.ids, HidrawRootsFromEnvironment());
    link->Start();
    return link;
}

}  // namespace tx90
