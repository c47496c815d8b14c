#pragma once

#include <QByteArrayView>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

// The creation time of a video in the ISO base media file format (MP4, MOV,
// 3GP): the field of its movie header box (moov/mvhd), which cameras and
// phones set to the moment recording began. A reader of boxes of its own, of
// the few boxes on the way to that field, that trusts no size in the file:
// every read is checked against what is left of the file and of the box
// that holds it.
namespace movieheader {

// The file's bytes: `read` copies `size` bytes from offset `at` into `out`
// and returns false when it cannot (past the end, a read error).
struct Source {
  std::uint64_t size = 0;
  std::function<bool(std::uint64_t at, void *out, std::size_t size)> read;
};

enum class Status {
  Found,   // `instant` holds the creation time
  NoDate,  // a movie header whose creation time is 0: not set
  Damaged, // the boxes end early, overrun their holder, or hold no header
};

struct CreationTime {
  Status status = Status::Damaged;
  std::optional<std::int64_t> instant; // nanoseconds since 1970-01-01 UTC
  const char *detail = "";             // for Damaged: what is wrong, in English
};

// Whether a file that starts with `head` (its first 12 bytes or fewer) is a
// movie for creationTime(): its first box is a file type box ("ftyp") of any
// brand but those of still pictures (HEIF, AVIF, Canon's CR3), which hold
// EXIF metadata, or a box that only movies start with (moov, mdat, wide, free,
// skip, pnot: QuickTime files without a file type box).
bool isMovie(QByteArrayView head);

// The creation time in the movie header of the file `source`. The header is
// looked for in the first movie box ("moov") at the top level, which may come
// before or after the media data; its time counts seconds since 1904-01-01
// UTC, in 32 bits (version 0) or 64 (version 1).
CreationTime creationTime(const Source &source);

} // namespace movieheader
