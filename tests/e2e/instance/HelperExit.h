#pragma once

// How instance-helper ends, so the tests can tell what each process found.
enum HelperExit : int {
    kHelperDone = 0,          // the tag was taken by the running instance, or the main instance was told to exit
    kHelperNoAnswer = 1,      // no running instance answered
    kHelperBecameMain = 2,    // "open" found the lock free: this process would have been the main instance
    kHelperAnotherRuns = 3,   // "main" found the lock held by a live process
    kHelperListenFailed = 4,  // "main" could not take the channel
    kHelperUsage = 64,
};
