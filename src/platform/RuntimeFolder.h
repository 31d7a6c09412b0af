// The folder of this user's locks and sockets (the single instance, the keyboard series, the user's files).
// Whoever can write in it can take those locks or answer on that socket, so only a folder that is this
// user's own is used: owned by the user, mode 0700, and itself a folder rather than a link to one.
#pragma once

#include <QString>

struct RuntimeFolder {
    QString path;     // the checked folder, without a trailing "/"; empty when there is none
    QString problem;  // otherwise one line: which folder, and why it is not used

    bool Usable() const { return problem.isEmpty(); }
};

// $XDG_RUNTIME_DIR when it is set; otherwise a folder of this program's in the temporary folder, made on
// first use. Checked on every call: a folder that fails the checks is never made private by this program,
// since someone else may already have put things in it.
[[nodiscard]] RuntimeFolder PrivateRuntimeFolder();
