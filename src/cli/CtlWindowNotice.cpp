#include "cli/CtlWindowNotice.h"

#include "platform/SingleInstance.h"

namespace {

// The program's own executable, whose channel the running instance listens on.
constexpr const char* kProgramName = "tessel";
// The running instance answers from its event loop, which a series of the keyboard never holds up.
constexpr int kAnswerWaitMs = 2000;

void Tell(quint32 tag)
{
    SingleInstance instance{QString::fromLatin1(kProgramName)};
    // No running program, or one that did not answer, has nothing to bring up to date: the command's own
    // result stands either way.
    static_cast<void>(instance.SendToRunningInstance(tag, kAnswerWaitMs));
}

}  // namespace

void TellTheRunningWindow()
{
    Tell(kTagSync);
}

void TellTheRunningWindowOfNames()
{
    Tell(kTagNames);
}

void TellTheRunningWindowOfRules()
{
    Tell(kTagRules);
}
