#pragma once

#include "batch/Plan.h"

// The journal of a batch: every entry that moves, with its old and new path
// (native bytes), whether it is a folder, which file it is and how many names
// it had, plus the batch's staging token, from which each entry's staging
// name follows, where the batch came from and when it started. Written whole
// before the first rename; the same bytes later serve as the undo record.
//
// Format, version 2 ("v" is an unsigned LEB128 varint, u32/u64 little-endian):
//   "SEQRJNL\n", u32 version, u32 kind, u32 entry count, v token length, token,
//   v origin (0: unknown, 1: the window, 2: the command line),
//   v start time (milliseconds since 1970-01-01 UTC; 0: unknown),
//   per entry: v list index, v flags (1: folder), v device, v inode,
//              v link count when planned (0: unknown),
//              old path as v bytes shared with the previous entry's old path,
//                v length of the rest, the rest;
//              new path as v bytes shared with this entry's old path,
//                v length of the rest, the rest;
//   u64 FNV-1a hash of every byte before it.
// Version 1 is the same without origin, start time and link counts; it is
// still read (those fields then read as unknown). A higher version is refused
// as written by another version of the program, never as damaged.
// Paths of one folder share most of their bytes, so a batch of thousands of
// files writes (and flushes) a fraction of its paths' size.
namespace batch {

struct JournalEntry {
  int index = 0; // position in the batch's list
  bool isDir = false;
  FileId id;
  quint32 links = 0; // the file's link count when planned; 0: unknown
  QByteArray oldPath;
  QByteArray newPath;
};

// Who ran a batch: shown before an undo, so that the user knows which files
// it will touch.
enum class Origin : quint8 { Unknown, Window, CommandLine };

struct Journal {
  PlanKind kind = PlanKind::Rename;
  QByteArray token; // hex; names the batch's staging names
  Origin origin = Origin::Unknown;
  qint64 startedMs = 0; // when the batch started, ms since the epoch (UTC); 0: unknown
  QVector<JournalEntry> entries;
};

// The hidden name an entry takes while a cycle is broken: in the folder of its
// old path, ".seqrename-<token>-<list index>".
QByteArray stagingPath(const Journal &journal, const JournalEntry &entry);

// A new random token.
QByteArray newStagingToken();

QByteArray encodeJournal(const Journal &journal);
// False, with the reason in plain words in `error`, for bytes that are
// truncated, damaged or of a newer format.
bool decodeJournal(const QByteArray &bytes, Journal *journal, QString *error);

} // namespace batch
