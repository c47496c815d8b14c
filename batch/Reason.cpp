/*
 * Maps each Reason to two forms through one switch over every enumerator: a fixed ASCII code for
 * machine output and a translated sentence for the user. The two functions share no state; None
 * gives an empty code and a null text.
 */
#include "batch/Reason.h"

#include <QCoreApplication>

namespace batch {

// The codes are plain literals that never pass through translation, so output carrying them reads
// the same in every language; a new Reason needs a case here and in reasonText.
const char *reasonCode(Reason reason) {
  switch (reason) {
  case Reason::None:
    return "";
  case Reason::InvalidBaseName:
    return "invalid-base-name";
  case Reason::DuplicateSource:
    return "duplicate-source";
  case Reason::SourceMissing:
    return "source-missing";
  case Reason::DuplicateTarget:
    return "duplicate-target";
  case Reason::TargetExists:
    return "target-exists";
  case Reason::TargetKept:
    return "target-kept";
  case Reason::NameTooLong:
    return "name-too-long";
  case Reason::PathTooLong:
    return "path-too-long";
  case Reason::FolderMissing:
    return "folder-missing";
  case Reason::IntoItself:
    return "into-itself";
  case Reason::Changed:
    return "changed";
  case Reason::Blocked:
    return "blocked";
  case Reason::RenameFailed:
    return "rename-failed";
  case Reason::Cancelled:
    return "cancelled";
  case Reason::Lost:
    return "lost";
  }
  // Reached only for a value outside the enumerators, such as one made by a cast; it gets the same
  // empty code as None.
  return "";
}

// Each sentence goes through QCoreApplication::translate with the context "batch" on every call,
// so it follows whatever translator is installed at that moment.
QString reasonText(Reason reason) {
  switch (reason) {
  case Reason::None:
    // A null QString rather than a translated empty one: an entry with no reason carries no text.
    return QString();
  case Reason::InvalidBaseName:
    return QCoreApplication::translate("batch",
                                       "The base name holds a character that file names cannot "
                                       "hold.");
  case Reason::DuplicateSource:
    return QCoreApplication::translate(
        "batch", "This entry is listed more than once; only its first listing is renamed.");
  case Reason::SourceMissing:
    return QCoreApplication::translate("batch", "The file or folder no longer exists.");
  case Reason::DuplicateTarget:
    return QCoreApplication::translate("batch",
                                       "An earlier entry of the list gets the same new name.");
  case Reason::TargetExists:
    return QCoreApplication::translate("batch",
                                       "A file or folder with the new name already exists.");
  case Reason::TargetKept:
    return QCoreApplication::translate("batch",
                                       "The new name belongs to another entry of the list that "
                                       "is skipped and keeps its name.");
  case Reason::NameTooLong:
    // The byte limits in this sentence and the next are fixed text and are not read from the
    // system here.
    return QCoreApplication::translate(
        "batch", "The new name is longer than the file system allows (255 bytes).");
  case Reason::PathTooLong:
    return QCoreApplication::translate(
        "batch", "The new path is longer than the system allows (4,095 bytes).");
  case Reason::FolderMissing:
    return QCoreApplication::translate("batch", "The folder for the new name does not exist.");
  case Reason::IntoItself:
    return QCoreApplication::translate("batch", "A folder cannot be moved into itself.");
  case Reason::Changed:
    return QCoreApplication::translate(
        "batch", "The file at the renamed path is no longer the one the batch renamed.");
  case Reason::Blocked:
    return QCoreApplication::translate("batch",
                                       "The entry that holds the new name could not be renamed, "
                                       "so the name did not become free.");
  case Reason::RenameFailed:
    return QCoreApplication::translate("batch", "The system refused the rename.");
  case Reason::Cancelled:
    return QCoreApplication::translate("batch",
                                       "The batch was cancelled before this entry's turn.");
  case Reason::Lost:
    return QCoreApplication::translate("batch",
                                       "The entry is under none of the names the batch recorded.");
  }
  // Same fallback as reasonCode for a value outside the enumerators.
  return QString();
}

} // namespace batch
