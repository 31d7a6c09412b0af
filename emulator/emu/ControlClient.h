#pragma once

#include <string>
#include <vector>

namespace tx90 {

// Sends one control request (its words) to the emulator at the path and prints the answer: the result
// on stdout, a refusal on stderr. Returns the exit code: 0 done, 1 no emulator answers (or it could not
// do it), 2 the emulator refused the arguments.
int RunControl(const std::string& socketPath, const std::vector<std::string>& words);

}  // namespace tx90
