/*
 * Holds which library the test program uses, set from its command line.
 */
#include "KorvidBackend.h"

#include <cstring>

namespace {

KorvidBackend g_backend = KorvidBackend::StandIn;

}  // namespace

KorvidBackend TestBackend()
{
    return g_backend;
}

// Compacts argv in place: each exact hidraw option is dropped, the other arguments keep their
// order, and argv[0] always stays.
void TakeBackendOption(int& argc, char** argv)
{
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--korvid-backend=hidraw") == 0)
            g_backend = KorvidBackend::Hidraw;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
}
