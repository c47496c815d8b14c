#pragma once

#include "batch/Plan.h"

// The journal of a batch: every entry that moves, with its old and new path
// (native bytes), whether it is a folder and which file it is, plus the batch's
// staging token, from which each entry's staging name follows. Written whole
// before the first rename; the same bytes later serve as the undo record.
//
// Format (version 1; "v" is an unsigned LEB128 varint, u32/u64 little-endian):
//   "SEQRJNL\n", u32 version, u32 kind, u32 entry count, v token length, token,
//   per entry: v list index, v flags (1: folder), v device, v inode,
//              old path as v bytes shared with the previous entry's old path,
//                v length of the rest, the rest;
//              new path as v bytes shared with this entry's old path,
//                v length of the rest, the rest;
//   u64 FNV-1a hash of every byte before it.
// Paths of one folder share most of their bytes, so a batch of thousands of
// files writes (and flushes) a fraction of its paths' size.
namespace batch {

struct JournalEntry {
  int index = 0; // position in the batch's list
  bool isDir = false;
  FileId id;
  QByteArray oldPath;
  QByteArray newPath;
};

struct Journal {
  PlanKind kind = PlanKind::Rename;
  QByteArray token; // hex; names the batch's staging names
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
