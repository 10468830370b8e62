#pragma once
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "engine/Image.h"
#include "tests/engine/TempDir.h"

namespace hosttest {

// Runs the built program in `folder` (so its settings store starts there, fresh), with
// sound into SDL's dummy device. Returns its exit status; its stderr goes to `err`.
inline int runProgram(const TempDir& folder, const std::string& args, std::string& err) {
    const std::string errFile = folder.file("stderr.txt");
    const std::string cmd = "cd '" + folder.path() + "' && SDL_AUDIODRIVER=dummy " + TANDREL_HOST_PROGRAM + " " + args +
                            " 2>'" + errFile + "'";
    const int status = std::system(cmd.c_str());
    err = folder.read("stderr.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace hosttest
