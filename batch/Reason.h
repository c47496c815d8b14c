#pragma once

#include <QString>

// Why an entry of a batch was not renamed, or was reported. Each reason has a
// stable machine-readable code (for JSON output; never translated) and a
// sentence in plain words for the user (translated in the context "batch").
namespace batch {

enum class Reason {
  None,
  // Found by the preflight, before anything is touched.
  InvalidBaseName, // the base name holds a character no file name can hold
  DuplicateSource, // the same path is listed more than once (the later ones)
  SourceMissing,   // nothing exists at the entry's path
  DuplicateTarget, // an earlier entry gets the same new path
  TargetExists,    // something that is not renamed away holds the new path
  TargetKept,      // the new path is held by another entry that keeps its name
  NameTooLong,     // a name of the new path is longer than NAME_MAX bytes
  PathTooLong,     // the new path is PATH_MAX bytes or longer
  FolderMissing,   // the folder of the new path does not exist
  IntoItself,      // a folder would move into itself
  Changed,         // undo: the entry at the renamed path is no longer the one renamed
  // Found while the batch runs.
  Blocked,      // the entry holding its new name could not be moved away
  RenameFailed, // the system refused the rename; the text tells why
  Cancelled,    // the batch was cancelled before this entry's turn
  Lost,         // recovery: the entry is under none of its recorded names
};

// "target-exists", "source-missing", ...; "" for None.
const char *reasonCode(Reason reason);
// The plain-words sentence of a reason, e.g. "A file or folder with the new
// name already exists." RenameFailed has a generic sentence; results carry the
// system's own reason beside it.
QString reasonText(Reason reason);

} // namespace batch
