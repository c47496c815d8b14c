#pragma once

#include "platform/Status.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <optional>

// What the entries of a list can be sorted by, and one entry's key as read
// from the file system. Plain data: the window and the command line read the
// keys (order/KeyReader.h) and sort by them (order/ListOrder.h) alike.
namespace order {

enum class Key {
  Name,  // the file name, in natural order
  Time,  // the modification time
  Taken, // the date taken of a photo or video, else the modification time
  Size,  // the size in bytes
};

// "name", "time", "taken", "size": the key's name on the command line and in
// JSON (never translated).
const char *keyName(Key key);
// The key of that name; nothing for any other text.
std::optional<Key> keyFromName(QByteArrayView name);

// Why an entry is not sorted by the value asked for.
enum class Reason : quint8 {
  None,
  // Taken: the entry is sorted by its modification time instead.
  NoDate,          // its metadata holds no date taken, or one that is no date
  DamagedMetadata, // its metadata cannot be read: the file is skipped
  DamagedMovie,    // its movie header cannot be read: the file is skipped
  UnknownFormat,   // neither a photo nor a video whose date can be read
  // Any key but Name: the entry has no value and sorts last, unless it still
  // has a modification time to sort by.
  NotAFile,   // a folder or another kind of entry: no date taken, no size
  Unreadable, // the entry cannot be read (`status` tells why)
};

// One entry's key.
struct SortKey {
  // The key the entry is sorted by: the one asked for, except that an entry
  // without a date taken is sorted by its modification time (Time).
  Key key = Key::Name;
  // Time and Taken: nanoseconds since 1970-01-01 UTC; Size: bytes. Nothing
  // for Name, and when the value cannot be read (the entry sorts last).
  std::optional<std::int64_t> value;
  Reason reason = Reason::None;
  // What the reason is about, as the file or the library put it, not
  // translated: Exiv2's message, the damage in a movie header, a date that is
  // no date. May be empty.
  QString detail;
  Status status; // Unreadable: what the system said
};

// The key `key` of the entry at `path` (native form). Touches the file
// system for every key but Name; reads only the metadata of a photo or the
// movie header of a video, never pixel data. Safe to call from several
// threads once photodate::prepare() has run (readKeys() sees to it).
SortKey readKey(const QByteArray &path, Key key);

// "no-date", "damaged-metadata", "damaged-movie", "unknown-format",
// "not-a-file", "unreadable"; "" for None. Stable: scripts read them.
const char *reasonCode(Reason reason);
// Why `key` is not the value asked for, in plain words in the user's language
// (with its detail); empty when there is no reason.
QString reasonText(const SortKey &key);

// An instant as ISO 8601 text in UTC, "2021-06-01T10:00:00.123Z": the
// fraction with as many digits as it needs (none for whole seconds).
QString instantText(std::int64_t nanoseconds);

} // namespace order
