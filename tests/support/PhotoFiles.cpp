/*
 * Makes photo and movie fixtures. EXIF dates go through Exiv2, either into an existing picture or
 * into a JPEG that Exiv2 creates. Movie files are assembled from ISO base media boxes with
 * big-endian fields. Exiv2 errors arise as exceptions inside write(), and writeExif and makeJpeg
 * turn them into a false result and a test failure.
 */
#include "support/PhotoFiles.h"

#include <QtEndian>
#include <gtest/gtest.h>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>

// Exiv2 0.27's interface hands over std::auto_ptr, which C++17 deprecates.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>

namespace photofiles {

namespace {

void put(Exiv2::ExifData &exif, const char *key, const QByteArray &value) {
  // An empty field adds no tag at all, rather than an empty one.
  if (!value.isEmpty())
    exif[key] = value.toStdString();
}

bool write(Exiv2::Image &image, const ExifDates &dates) {
  Exiv2::ExifData exif;
  put(exif, "Exif.Photo.DateTimeOriginal", dates.original);
  put(exif, "Exif.Photo.SubSecTimeOriginal", dates.subSeconds);
  put(exif, "Exif.Photo.OffsetTimeOriginal", dates.offset);
  put(exif, "Exif.Photo.DateTimeDigitized", dates.digitized);
  put(exif, "Exif.Photo.SubSecTimeDigitized", dates.digitizedSubSeconds);
  put(exif, "Exif.Photo.OffsetTimeDigitized", dates.digitizedOffset);
  put(exif, "Exif.Image.Model", dates.model);
  // The image's EXIF becomes only the tags set above.
  image.setExifData(exif);
  image.writeMetadata();
  // Always true; failures reach the caller as Exiv2 exceptions.
  return true;
}

QByteArray bigEndian32(std::uint32_t value) {
  QByteArray bytes(4, '\0');
  qToBigEndian(value, bytes.data());
  return bytes;
}

QByteArray bigEndian64(std::uint64_t value) {
  QByteArray bytes(8, '\0');
  qToBigEndian(value, bytes.data());
  return bytes;
}

} // namespace

bool writeExif(const QByteArray &path, const ExifDates &dates) {
  try {
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(path.toStdString());
    image->readMetadata();
    return write(*image, dates);
  } catch (const Exiv2::AnyError &error) {
    ADD_FAILURE() << "Exiv2 cannot write " << path.constData() << ": " << error.what();
    return false;
  }
}

bool makeJpeg(const QByteArray &path, const ExifDates &dates) {
  try {
    Exiv2::Image::AutoPtr image =
        Exiv2::ImageFactory::create(Exiv2::ImageType::jpeg, path.toStdString());
    return write(*image, dates);
  } catch (const Exiv2::AnyError &error) {
    ADD_FAILURE() << "Exiv2 cannot make " << path.constData() << ": " << error.what();
    return false;
  }
}

QByteArray box(const char *type, const QByteArray &content, bool largeSize) {
  // Size field 1 announces a 64-bit size after the type, and that size counts the 16 header bytes:
  // 10 content bytes give 26.
  if (largeSize)
    return bigEndian32(1) + QByteArray(type, 4) + bigEndian64(std::uint64_t(16 + content.size())) +
           content;
  return bigEndian32(std::uint32_t(8 + content.size())) + QByteArray(type, 4) + content;
}

QByteArray movieHeader(std::uint64_t seconds1904, int version) {
  QByteArray content(1, char(version));
  content += QByteArray(3, '\0'); // flags
  // Version 1 widens the times and the duration to 64 bits, so the box comes to 120 bytes, against
  // 108 for version 0.
  if (version == 1) {
    content += bigEndian64(seconds1904) + bigEndian64(seconds1904); // creation, modification
    // A time scale of 1000 per second and a duration of 5000 make a five-second movie.
    content += bigEndian32(1000) + bigEndian64(5000);               // time scale, duration
  } else {
    content += bigEndian32(std::uint32_t(seconds1904)) + bigEndian32(std::uint32_t(seconds1904));
    content += bigEndian32(1000) + bigEndian32(5000);
  }
  // Rate, volume, reserved, matrix, pre-defined, next track: as a real one.
  content += QByteArray(80, '\0');
  return box("mvhd", content);
}

QByteArray movie(std::uint64_t seconds1904, const char *brand, int version) {
  QByteArray file;
  // Major brand, minor version 0, then the same brand as the only compatible brand.
  if (*brand)
    file += box("ftyp", QByteArray(brand, 4) + bigEndian32(0) + QByteArray(brand, 4));
  file += box("moov", movieHeader(seconds1904, version) + box("trak", QByteArray(16, '\0')));
  file += box("mdat", QByteArray(64, '\x55'));
  return file;
}

bool setModificationTime(const QByteArray &path, std::int64_t unixSeconds, long nanoseconds) {
  const struct timespec times[2] = {{unixSeconds, nanoseconds}, {unixSeconds, nanoseconds}};
  // Sets access and modification times alike. Flag 0 follows a symbolic link, and a relative path
  // is taken from the working folder.
  return ::utimensat(AT_FDCWD, path.constData(), times, 0) == 0;
}

} // namespace photofiles

#pragma GCC diagnostic pop
