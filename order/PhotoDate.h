#pragma once

#include "order/SortKey.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

// The date a photo or a video was taken. Stills are read with Exiv2 (JPEG,
// TIFF, PNG, WebP, the RAW formats it knows, and HEIF, AVIF and CR3 through
// its BMFF reader): EXIF's DateTimeOriginal with its sub-seconds and offset,
// else DateTimeDigitized with its own. Videos (MP4, MOV, 3GP) give the
// creation time of their movie header (order/MovieHeader.h). Only metadata
// is read, never pixel data.
namespace photodate {

struct TakenDate {
  std::optional<std::int64_t> instant; // nanoseconds since 1970-01-01 UTC
  // Without an instant, why: NoDate, DamagedMetadata, DamagedMovie,
  // UnknownFormat or Unreadable, with order::SortKey's detail and status.
  order::Reason reason = order::Reason::None;
  QString detail;
  Status status;
};

// Sets Exiv2 up for reading from several threads at once: its log goes
// nowhere (a warning reaches the caller as a detail), its XMP parser is
// initialised with a lock, its BMFF reader is switched on. Runs once, however
// often it is called; read() calls it too.
void prepare();

// The date taken of the regular file at `path` (native form). Never throws;
// every failure is a reason.
TakenDate read(const QByteArray &path);

} // namespace photodate
