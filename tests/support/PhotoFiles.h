#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// Photos and videos for the tests, made here, never downloaded: EXIF dates
// written into a picture through Exiv2, a picture Exiv2 makes on its own, and
// movie files built box by box.
namespace photofiles {

// The EXIF dates to write; empty fields are left out.
struct ExifDates {
  QByteArray original = {};   // DateTimeOriginal, "YYYY:MM:DD HH:MM:SS"
  QByteArray subSeconds = {}; // SubSecTimeOriginal
  QByteArray offset = {};     // OffsetTimeOriginal, "+HH:MM"
  QByteArray digitized = {};  // DateTimeDigitized
  QByteArray digitizedSubSeconds = {};
  QByteArray digitizedOffset = {};
  QByteArray model = {}; // Image.Model: which camera, for the reader of a failure
};

// Writes `dates` into the picture at `path` (a format Exiv2 writes: JPEG,
// TIFF, PNG, WebP, ...). False, with the reason added to the test's failures,
// when Exiv2 refuses.
bool writeExif(const QByteArray &path, const ExifDates &dates);

// A tiny JPEG as Exiv2 makes one without a picture library, with `dates`.
bool makeJpeg(const QByteArray &path, const ExifDates &dates);

// A box of the ISO base media file format: 32-bit size, type, content; with
// `largeSize` the size is written as a 64-bit one after the type.
QByteArray box(const char *type, const QByteArray &content, bool largeSize = false);
// A movie header box (mvhd) of `version` 0 or 1 whose creation time is
// `seconds1904` (seconds since 1904-01-01 UTC), with the fields that follow it.
QByteArray movieHeader(std::uint64_t seconds1904, int version = 0);
// A whole movie file: a file type box of `brand` (none when empty), a movie
// box holding the header, and some media data.
QByteArray movie(std::uint64_t seconds1904, const char *brand = "isom", int version = 0);
// Seconds since 1904-01-01 UTC of an instant given in seconds since 1970.
constexpr std::uint64_t seconds1904(std::int64_t unixSeconds) {
  return std::uint64_t(unixSeconds + 2082844800);
}

// Sets the file's modification time (seconds and nanoseconds since 1970, UTC).
bool setModificationTime(const QByteArray &path, std::int64_t unixSeconds, long nanoseconds = 0);

} // namespace photofiles
