#pragma once

#include <QString>

// Where the journal and the undo record live: $XDG_STATE_HOME/seqrename, by
// default ~/.local/state/seqrename. Every call that takes a `stateDir` uses
// this when it is empty; tests pass a temporary folder instead.
namespace batch {

// The folder's path; it is not created here.
QString stateFolder();

// Creates `dir` (and its parents) with mode 0700 when missing. Returns an
// empty text on success, else the reason in plain words.
QString ensureStateFolder(const QString &dir);

} // namespace batch
