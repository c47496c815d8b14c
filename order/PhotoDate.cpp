#include "order/PhotoDate.h"

#include "order/ExifDate.h"
#include "order/MovieHeader.h"

#include <cerrno>
#include <exception>
#include <mutex>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Exiv2 0.27 hands its images and streams over in std::auto_ptr, which C++17
// deprecates; the warning is about its interface, not this code.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>

namespace photodate {

namespace {

// What Exiv2 logged while this thread read its current file: its warnings
// tell why a file's metadata came out empty.
thread_local std::string logged;

void keepLog(int, const char *text) {
  if (logged.size() < 1000)
    logged += text;
}

std::mutex xmpMutex;

void lockXmp(void *, bool lock) {
  if (lock)
    xmpMutex.lock();
  else
    xmpMutex.unlock();
}

QString trimmedText(const std::string &text) {
  return QString::fromStdString(text).simplified();
}

TakenDate failed(order::Reason reason, const QString &detail = QString()) {
  TakenDate result;
  result.reason = reason;
  result.detail = detail;
  return result;
}

// The tags of one date, in the order they are tried: the date, its
// sub-seconds and its offset from UTC.
struct DateTags {
  Exiv2::ExifKey date, subSeconds, offset;
};

const DateTags (&dateTags())[3] {
  // Built once (the tag tables are looked up by name); thread-safe statics.
  static const DateTags tags[] = {
      {Exiv2::ExifKey("Exif.Photo.DateTimeOriginal"),
       Exiv2::ExifKey("Exif.Photo.SubSecTimeOriginal"),
       Exiv2::ExifKey("Exif.Photo.OffsetTimeOriginal")},
      // TIFF/EP puts the same tag into the first directory (some RAW formats).
      {Exiv2::ExifKey("Exif.Image.DateTimeOriginal"),
       Exiv2::ExifKey("Exif.Photo.SubSecTimeOriginal"),
       Exiv2::ExifKey("Exif.Photo.OffsetTimeOriginal")},
      {Exiv2::ExifKey("Exif.Photo.DateTimeDigitized"),
       Exiv2::ExifKey("Exif.Photo.SubSecTimeDigitized"),
       Exiv2::ExifKey("Exif.Photo.OffsetTimeDigitized")},
  };
  return tags;
}

std::string textOf(const Exiv2::ExifData &exif, const Exiv2::ExifKey &key) {
  const auto found = exif.findKey(key);
  return found == exif.end() ? std::string() : found->toString();
}

// The date taken from EXIF metadata that Exiv2 has read.
TakenDate fromExif(const Exiv2::ExifData &exif) {
  std::string notADate;
  for (const DateTags &tags : dateTags()) {
    const auto date = exif.findKey(tags.date);
    if (date == exif.end())
      continue;
    const std::string text = date->toString();
    if (const auto instant =
            exifdate::instant(text, textOf(exif, tags.subSeconds), textOf(exif, tags.offset))) {
      TakenDate result;
      result.instant = instant;
      return result;
    }
    if (notADate.empty())
      notADate = text;
  }
  if (!notADate.empty())
    return failed(order::Reason::NoDate, trimmedText(notADate));
  // Exiv2 drops a block it cannot decode with a warning and reads on.
  if (!logged.empty())
    return failed(order::Reason::DamagedMetadata, trimmedText(logged));
  return failed(order::Reason::NoDate);
}

TakenDate readStill(const QByteArray &path) {
  logged.clear();
  Exiv2::Image::AutoPtr image;
  try {
    // A file stream of its own: Exiv2 would otherwise read a path that looks
    // like a URL ("http://...") from the network.
    Exiv2::BasicIo::AutoPtr io(new Exiv2::FileIo(std::string(path.constData(), path.size())));
    image = Exiv2::ImageFactory::open(io);
  } catch (const Exiv2::AnyError &error) {
    if (error.code() == Exiv2::kerDataSourceOpenFailed)
      return failed(order::Reason::Unreadable, trimmedText(error.what()));
    // Too short for any format's signature, and the like.
    return failed(order::Reason::UnknownFormat);
  } catch (...) {
    return failed(order::Reason::UnknownFormat);
  }
  // Exiv2 also knows some video containers (AVI, Matroska); their dates are
  // not read.
  if (!image.get() || image->mimeType().compare(0, 6, "video/") == 0)
    return failed(order::Reason::UnknownFormat);
  try {
    image->readMetadata();
    return fromExif(image->exifData());
  } catch (const Exiv2::AnyError &error) {
    return failed(order::Reason::DamagedMetadata, trimmedText(error.what()));
  } catch (const std::exception &error) {
    // A size in the file that asks for more memory than there is, ...
    return failed(order::Reason::DamagedMetadata, trimmedText(error.what()));
  } catch (...) {
    return failed(order::Reason::DamagedMetadata);
  }
}

TakenDate readMovie(int fd, std::uint64_t size) {
  movieheader::Source source;
  source.size = size;
  source.read = [fd](std::uint64_t at, void *out, std::size_t count) {
    auto *bytes = static_cast<char *>(out);
    while (count > 0) {
      const ssize_t n = ::pread(fd, bytes, count, off_t(at));
      if (n < 0 && errno == EINTR)
        continue;
      if (n <= 0)
        return false;
      bytes += n;
      at += std::uint64_t(n);
      count -= std::size_t(n);
    }
    return true;
  };
  const movieheader::CreationTime time = movieheader::creationTime(source);
  switch (time.status) {
  case movieheader::Status::Found: {
    TakenDate result;
    result.instant = time.instant;
    return result;
  }
  case movieheader::Status::NoDate:
    return failed(order::Reason::NoDate);
  case movieheader::Status::Damaged:
    break;
  }
  return failed(order::Reason::DamagedMovie, QString::fromLatin1(time.detail));
}

} // namespace

void prepare() {
  static std::once_flag once;
  std::call_once(once, [] {
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::warn);
    Exiv2::LogMsg::setHandler(keepLog);
    Exiv2::XmpParser::initialize(lockXmp, nullptr);
    Exiv2::enableBMFF(true);
    dateTags();
  });
}

TakenDate read(const QByteArray &path) {
  prepare();
  // Non-blocking, so that a FIFO put in the file's place opens at once; the
  // type is checked on the open file.
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    TakenDate result = failed(order::Reason::Unreadable);
    result.status = Status::fromErrno(errno, path);
    return result;
  }
  struct stat info = {};
  char head[12] = {};
  ssize_t headSize = -1;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
    headSize = ::pread(fd, head, sizeof head, 0);
  if (headSize < 0) {
    const int error = S_ISREG(info.st_mode) ? errno : 0;
    ::close(fd);
    TakenDate result = failed(error ? order::Reason::Unreadable : order::Reason::UnknownFormat);
    result.status = Status::fromErrno(error, path);
    return result;
  }
  if (movieheader::isMovie(QByteArrayView(head, headSize))) {
    TakenDate result = readMovie(fd, std::uint64_t(info.st_size));
    ::close(fd);
    return result;
  }
  ::close(fd);
  return readStill(path);
}

} // namespace photodate

#pragma GCC diagnostic pop
