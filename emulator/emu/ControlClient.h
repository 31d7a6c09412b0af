#pragma once

#include <string>
#include <vector>

namespace tx90 {

// The emulator's answer to one control request: the exit code it stands for (0 done, 1 not done or no
// answer, 2 refused arguments) and its text.
struct ControlAnswer {
    int code = 1;
    std::string text;
};

// Sends one control request (its words) to the emulator at the path and waits for its answer; prints
// nothing.
ControlAnswer AskEmulator(const std::string& socketPath, const std::vector<std::string>& words);

// Sends one control request (its words) to the emulator at the path and prints the answer: the result
// on stdout, a refusal on stderr. Returns the exit code: 0 done, 1 no emulator answers (or it could not
// do it), 2 the emulator refused the arguments.
int RunControl(const std::string& socketPath, const std::vector<std::string>& words);

}  // namespace tx90
