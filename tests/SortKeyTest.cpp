// The sort keys and the orders they give: EXIF dates as instants, the movie
// header reader, the date taken of real photos and videos made here (pictures
// by QImage, EXIF written through Exiv2, movies byte by byte), and the order of
// a list of them as the window and the command line both work it out. Runs in
// the time zone UTC+8 (tests/CMakeLists.txt), so that a date without an
// offset is known.
#include "order/SortKey.h"
#include "order/ExifDate.h"
#include "order/KeyReader.h"
#include "order/ListOrder.h"
#include "order/MovieHeader.h"
#include "support/PhotoFiles.h"
#include "support/ScratchTree.h"

#include <QDateTime>
#include <QImage>
#include <QThread>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <thread>

#include <sys/stat.h>

using order::Key;
using order::Reason;
using order::SortKey;
using photofiles::ExifDates;

namespace {

constexpr std::int64_t kSecond = 1000000000;

// Seconds since 1970 of a UTC date and time.
std::int64_t utc(int year, int month, int day, int hour, int minute, int second) {
  return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC)
      .toSecsSinceEpoch();
}

// The same in nanoseconds, with a fraction.
std::int64_t utcNanos(int year, int month, int day, int hour, int minute, int second,
                      std::int64_t nanos = 0) {
  return utc(year, month, day, hour, minute, second) * kSecond + nanos;
}

movieheader::Source sourceOf(const QByteArray &bytes) {
  movieheader::Source source;
  source.size = std::uint64_t(bytes.size());
  source.read = [bytes](std::uint64_t at, void *out, std::size_t size) {
    if (at > std::uint64_t(bytes.size()) || size > std::uint64_t(bytes.size()) - at)
      return false;
    std::memcpy(out, bytes.constData() + at, size);
    return true;
  };
  return source;
}

QByteArray bigEndian32(std::uint32_t value) {
  const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
  return QByteArray(bytes, 4);
}

// A picture made by QImage in `format` at `path`.
bool makePicture(const QByteArray &path, const char *format) {
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  const bool saved = image.save(QString::fromUtf8(path), format);
  if (!saved)
    ADD_FAILURE() << "QImage cannot write " << format << " (qt6-image-formats-plugins?)";
  return saved;
}

bool writeFile(const QByteArray &path, const QByteArray &bytes) {
  QFile file(QString::fromUtf8(path));
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The file at `path` with its EXIF block damaged: the offset of its first
// directory points far past the end.
bool damageExif(const QByteArray &path) {
  QFile file(QString::fromUtf8(path));
  if (!file.open(QIODevice::ReadWrite))
    return false;
  QByteArray bytes = file.readAll();
  const qsizetype exif = bytes.indexOf(QByteArray("Exif\0\0", 6));
  if (exif < 0)
    return false;
  const qsizetype tiff = exif + 6; // "II*\0" then the offset of the first directory
  bytes.replace(tiff + 4, 4, QByteArray("\xff\xff\xff\x7f", 4));
  return file.seek(0) && file.write(bytes) == bytes.size();
}

} // namespace

TEST(ExifDate, DatesWithSubSecondsAndOffsetsAreInstants) {
  struct Case {
    std::string date, subSeconds, offset;
    std::optional<std::int64_t> expected;
  };
  const std::optional<std::int64_t> none;
  const Case cases[] = {
      {"2021:06:01 12:00:00", "", "+02:00", utcNanos(2021, 6, 1, 10, 0, 0)},
      {"2021:06:01 12:00:00", "123", "-05:30", utcNanos(2021, 6, 1, 17, 30, 0, 123000000)},
      {"2021:06:01 12:00:00", "5", "+00:00", utcNanos(2021, 6, 1, 12, 0, 0, 500000000)},
      // Nanoseconds at most; blanks and NULs around any field are padding.
      {"2021:06:01 12:00:00", "1234567891", "+00:00", utcNanos(2021, 6, 1, 12, 0, 0, 123456789)},
      {std::string("2021:06:01 12:00:00\0", 20), " 42 ", " +0000",
       utcNanos(2021, 6, 1, 12, 0, 0, 420000000)},
      {"2021-06-01T12:00:00", "", "+01:00", utcNanos(2021, 6, 1, 11, 0, 0)},
      // Without a valid offset: the machine's time zone (UTC+8 here).
      {"2021:06:01 12:00:00", "", "", utcNanos(2021, 6, 1, 4, 0, 0)},
      {"2021:06:01 12:00:00", "", "+25:00", utcNanos(2021, 6, 1, 4, 0, 0)},
      {"2021:06:01 12:00:00", "", "   :  ", utcNanos(2021, 6, 1, 4, 0, 0)},
      // Sub-seconds that are no number are left out, not guessed.
      {"2021:06:01 12:00:00", "12a", "+00:00", utcNanos(2021, 6, 1, 12, 0, 0)},
      {"1969:12:31 23:59:59", "5", "+00:00", -kSecond / 2},
      // No date: what cameras without a set clock write, and worse.
      {"0000:00:00 00:00:00", "", "", none},
      {"    :  :     :  :  ", "", "", none},
      {"2021:13:01 12:00:00", "", "", none},
      {"2021:02:30 12:00:00", "", "", none},
      {"2021:06:01 24:00:00", "", "", none},
      {"2021:06:01", "", "", none},
      {"2021:06:01 12:00:00 extra", "", "", none},
      {"", "", "", none},
  };
  for (const Case &c : cases)
    EXPECT_EQ(exifdate::instant(c.date, c.subSeconds, c.offset), c.expected)
        << c.date << " | " << c.subSeconds << " | " << c.offset;
}

TEST(ExifDate, InstantsAsIsoText) {
  EXPECT_EQ(order::instantText(utcNanos(2021, 6, 1, 10, 0, 0)), "2021-06-01T10:00:00Z");
  EXPECT_EQ(order::instantText(utcNanos(2021, 6, 1, 10, 0, 0, 120000000)),
            "2021-06-01T10:00:00.12Z");
  EXPECT_EQ(order::instantText(utcNanos(2021, 6, 1, 10, 0, 0, 1)),
            "2021-06-01T10:00:00.000000001Z");
  EXPECT_EQ(order::instantText(-kSecond / 2), "1969-12-31T23:59:59.5Z");
}

TEST(MovieHeader, CreationTimeOfEveryLayoutAndEveryDamage) {
  using photofiles::box;
  using photofiles::movie;
  using photofiles::movieHeader;
  const std::uint64_t t = photofiles::seconds1904(utc(2021, 6, 1, 10, 0, 2));
  const std::int64_t expected = utcNanos(2021, 6, 1, 10, 0, 2);
  const QByteArray ftyp = box("ftyp", "isom\0\0\0\0isom");
  const QByteArray header = movieHeader(t);
  const QByteArray mdat = box("mdat", QByteArray(40, 'x'));
  QByteArray sizeZeroMoov = box("moov", header);
  sizeZeroMoov.replace(0, 4, QByteArray(4, '\0'));
  QByteArray shortHeader = header.left(8 + 6); // version, flags and half a time
  shortHeader.replace(0, 4, bigEndian32(14));
  QByteArray version2 = header;
  version2[8] = 2;
  QByteArray tinyBoxes;
  for (int i = 0; i < 100001; ++i)
    tinyBoxes += box("free", QByteArray());

  struct Case {
    const char *name;
    QByteArray bytes;
    movieheader::Status status;
    const char *detail; // for Damaged: a piece of it
  };
  using S = movieheader::Status;
  const Case cases[] = {
      {"Version0", movie(t), S::Found, ""},
      {"Version1", movie(t, "isom", 1), S::Found, ""},
      {"QuickTimeWithoutFileType", movie(t, ""), S::Found, ""},
      {"MovieAfterMediaData", ftyp + mdat + box("moov", header), S::Found, ""},
      {"LargeSizes", ftyp + box("mdat", QByteArray(40, 'x'), true) + box("moov", header, true),
       S::Found, ""},
      {"LastBoxToTheEnd", ftyp + mdat + sizeZeroMoov, S::Found, ""},
      {"OtherChildrenFirst", box("moov", box("udta", QByteArray(12, 'u')) + header), S::Found, ""},
      {"CreationTimeNotSet", movie(0), S::NoDate, ""},
      {"Empty", QByteArray(), S::Damaged, "no movie box"},
      {"NoMovieBox", ftyp + mdat, S::Damaged, "no movie box"},
      {"HeaderCutOff", ftyp + QByteArray("\0\0\0", 3), S::Damaged, "cut off"},
      {"BoxPastTheEnd", ftyp + mdat.left(20), S::Damaged, "past the end"},
      {"SizeBelowHeader", ftyp + bigEndian32(4) + "mdat", S::Damaged, "smaller than its header"},
      {"LargeSizeCutOff", ftyp + bigEndian32(1) + "mdat" + "\0\0\0\0", S::Damaged, "cut off"},
      {"HeaderPastItsMovieBox", box("moov", header).left(8 + 40) + mdat, S::Damaged,
       "past the end"},
      {"NoMovieHeader", ftyp + box("moov", box("trak", "t")), S::Damaged, "no movie header"},
      {"MovieHeaderCutOff", ftyp + box("moov", shortHeader), S::Damaged, "movie header is cut off"},
      {"UnknownVersion", box("moov", version2), S::Damaged, "unknown version"},
      {"OutOfRange", box("moov", movieHeader(~std::uint64_t(0), 1)), S::Damaged, "out of range"},
      {"MillionsOfTinyBoxes", tinyBoxes + box("moov", header), S::Damaged, "too many boxes"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const movieheader::CreationTime got = movieheader::creationTime(sourceOf(c.bytes));
    EXPECT_EQ(got.status, c.status);
    if (c.status == S::Found)
      EXPECT_EQ(got.instant, expected);
    else
      EXPECT_FALSE(got.instant);
    EXPECT_NE(std::string(got.detail).find(c.detail), std::string::npos) << got.detail;
  }

  // A read that fails is damage too, not a date.
  movieheader::Source failing = sourceOf(movie(t));
  failing.read = [](std::uint64_t, void *, std::size_t) { return false; };
  EXPECT_EQ(movieheader::creationTime(failing).status, S::Damaged);
}

TEST(MovieHeader, TellsMoviesFromStillsInTheSameBoxes) {
  const struct {
    QByteArray head;
    bool movie;
  } cases[] = {
      {photofiles::movie(1, "isom").left(12), true},
      {photofiles::movie(1, "qt  ").left(12), true},
      {photofiles::movie(1, "3gp4").left(12), true},
      {photofiles::movie(1, "").left(12), true}, // moov first
      {QByteArray("\0\0\0\x08wide", 8), true},
      {photofiles::movie(1, "heic").left(12), false},
      {photofiles::movie(1, "mif1").left(12), false},
      {photofiles::movie(1, "avif").left(12), false},
      {photofiles::movie(1, "crx ").left(12), false},
      {photofiles::movie(1, "isom").left(8), false}, // too short to tell the brand
      {QByteArray("\xff\xd8\xff\xe1\0\0Exif\0\0", 12), false},
      {QByteArray(), false},
  };
  for (const auto &c : cases)
    EXPECT_EQ(movieheader::isMovie(c.head), c.movie) << c.head.toHex().constData();
}

// The date taken of every still format Exiv2 writes here and of the three
// movie kinds, and why other entries go by their modification time.
TEST(SortKeys, DateTakenOfPhotosAndVideosAndWhyNot) {
  ScratchTree tree;
  const std::int64_t mtime = utc(2020, 1, 2, 3, 4, 5);
  const ExifDates full{"2021:06:01 12:00:00", "250", "+02:00"};
  const std::int64_t fullInstant = utcNanos(2021, 6, 1, 10, 0, 0, 250000000);

  struct Case {
    const char *name;
    std::function<bool(const QByteArray &path)> make;
    Key key;                           // the key the entry is sorted by
    std::optional<std::int64_t> value; // nothing: its modification time
    Reason reason;
    const char *detail = ""; // a piece of it
  };
  const auto picture = [](const char *format, ExifDates dates) {
    return [format, dates](const QByteArray &path) {
      return makePicture(path, format) && photofiles::writeExif(path, dates);
    };
  };
  const auto bytes = [](QByteArray content) {
    return [content](const QByteArray &path) { return writeFile(path, content); };
  };
  const std::uint64_t clip = photofiles::seconds1904(utc(2021, 6, 1, 10, 0, 2));
  const Case cases[] = {
      {"photo.jpg", picture("JPEG", full), Key::Taken, fullInstant, Reason::None},
      {"photo.png", picture("PNG", full), Key::Taken, fullInstant, Reason::None},
      {"photo.tif", picture("TIFF", full), Key::Taken, fullInstant, Reason::None},
      {"photo.webp", picture("WEBP", full), Key::Taken, fullInstant, Reason::None},
      {"exiv2.jpg", [&](const QByteArray &path) { return photofiles::makeJpeg(path, full); },
       Key::Taken, fullInstant, Reason::None},
      {"digitized.jpg", picture("JPEG", {"", "", "", "2021:06:01 12:00:00", "7", "+02:00"}),
       Key::Taken, utcNanos(2021, 6, 1, 10, 0, 0, 700000000), Reason::None},
      {"clockNotSet.jpg", picture("JPEG", {"0000:00:00 00:00:00", "", "", "2021:06:01 12:00:00"}),
       Key::Taken, utcNanos(2021, 6, 1, 4, 0, 0), Reason::None},
      {"clip.mp4", bytes(photofiles::movie(clip, "isom")), Key::Taken,
       utcNanos(2021, 6, 1, 10, 0, 2), Reason::None},
      {"clip.mov", bytes(photofiles::movie(clip, "qt  ", 1)), Key::Taken,
       utcNanos(2021, 6, 1, 10, 0, 2), Reason::None},
      {"clip.3gp", bytes(photofiles::movie(clip, "3gp4")), Key::Taken,
       utcNanos(2021, 6, 1, 10, 0, 2), Reason::None},
      // Sorted by modification time instead, with the reason.
      {"plain.jpg", [](const QByteArray &path) { return makePicture(path, "JPEG"); }, Key::Time,
       std::nullopt, Reason::NoDate},
      {"zeros.jpg", picture("JPEG", {"0000:00:00 00:00:00"}), Key::Time, std::nullopt,
       Reason::NoDate, "0000:00:00 00:00:00"},
      {"damaged.jpg",
       [&](const QByteArray &path) { return photofiles::makeJpeg(path, full) && damageExif(path); },
       Key::Time, std::nullopt, Reason::DamagedMetadata, "TIFF"},
      {"cut.mp4", bytes(photofiles::movie(clip).left(60)), Key::Time, std::nullopt,
       Reason::DamagedMovie, "past the end"},
      {"unset.mov", bytes(photofiles::movie(0, "qt  ")), Key::Time, std::nullopt, Reason::NoDate},
      {"notes.txt", bytes("not a photo, but long enough to be looked at by every reader\n"),
       Key::Time, std::nullopt, Reason::UnknownFormat},
      {"tiny", bytes("ab"), Key::Time, std::nullopt, Reason::UnknownFormat},
      {"folder", [&](const QByteArray &path) { return QDir().mkdir(QString::fromUtf8(path)); },
       Key::Time, std::nullopt, Reason::NotAFile},
      // A FIFO is not opened: reading it would wait for a writer for ever.
      {"fifo", [](const QByteArray &path) { return ::mkfifo(path.constData(), 0600) == 0; },
       Key::Time, std::nullopt, Reason::NotAFile},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray path = tree.path(c.name);
    ASSERT_TRUE(c.make(path));
    ASSERT_TRUE(photofiles::setModificationTime(path, mtime));
    const SortKey key = order::readKey(path, Key::Taken);
    EXPECT_EQ(key.key, c.key);
    EXPECT_EQ(key.value, c.value ? c.value : std::optional<std::int64_t>(mtime * kSecond));
    EXPECT_EQ(key.reason, c.reason) << order::reasonCode(key.reason);
    EXPECT_TRUE(key.detail.contains(QString::fromUtf8(c.detail))) << key.detail.toStdString();
    // Every reason has words for people, none without one.
    EXPECT_EQ(order::reasonText(key).isEmpty(), c.reason == Reason::None);
  }

  // Nothing to go by at all: sorted last.
  const SortKey missing = order::readKey(tree.path("missing.jpg"), Key::Taken);
  EXPECT_EQ(missing.reason, Reason::Unreadable);
  EXPECT_EQ(missing.status.code(), Status::Code::NotFound);
  EXPECT_FALSE(missing.value);
  EXPECT_TRUE(order::reasonText(missing).contains("Sorted last"));
}

TEST(SortKeys, TimesAndSizes) {
  ScratchTree tree;
  const QByteArray file = tree.file("a.txt", "12345");
  const QByteArray folder = tree.folder("d");
  ASSERT_TRUE(photofiles::setModificationTime(file, 1000, 5));
  ASSERT_TRUE(photofiles::setModificationTime(folder, 2000));
  ASSERT_EQ(::symlink("nowhere", tree.path("dangling").constData()), 0);

  EXPECT_EQ(order::readKey(file, Key::Time).value, 1000 * kSecond + 5);
  EXPECT_EQ(order::readKey(folder, Key::Time).value, 2000 * kSecond);
  // A dangling link has a time of its own (when it was made), but no size.
  EXPECT_TRUE(order::readKey(tree.path("dangling"), Key::Time).value);
  EXPECT_EQ(order::readKey(tree.path("dangling"), Key::Size).reason, Reason::Unreadable);
  EXPECT_FALSE(order::readKey(tree.path("missing"), Key::Time).value);

  EXPECT_EQ(order::readKey(file, Key::Size).value, 5);
  const SortKey folderSize = order::readKey(folder, Key::Size);
  EXPECT_FALSE(folderSize.value); // a folder's own size says nothing of what it holds
  EXPECT_EQ(folderSize.reason, Reason::NotAFile);
  EXPECT_EQ(order::readKey(file, Key::Name).reason, Reason::None);
  EXPECT_FALSE(order::readKey(file, Key::Name).value);

  for (const Key key : {Key::Name, Key::Time, Key::Taken, Key::Size})
    EXPECT_EQ(order::keyFromName(order::keyName(key)), key);
  EXPECT_FALSE(order::keyFromName("date"));
  EXPECT_FALSE(order::keyFromName(""));
}

// The story of the feature: photos of two cameras in other time zones, a phone,
// videos and edited pictures, listed in no order, numbered in the order they
// were taken.
TEST(SortKeys, ATripSortedByDateTaken) {
  ScratchTree tree;
  struct Entry {
    const char *name;
    std::function<bool(const QByteArray &path)> make;
    std::int64_t mtime; // seconds since 1970
  };
  const auto jpeg = [](ExifDates dates) {
    return [dates](const QByteArray &path) {
      return makePicture(path, "JPEG") && photofiles::writeExif(path, dates);
    };
  };
  const auto raw = [](QByteArray content) {
    return [content](const QByteArray &path) { return writeFile(path, content); };
  };
  const std::int64_t copied = utc(2021, 6, 20, 8, 0, 0); // the day the card was copied
  const Entry entries[] = {
      // Canon in Paris (UTC+2), 12:00:00.250 = 10:00:00.25Z.
      {"IMG_0002.JPG", jpeg({"2021:06:01 12:00:00", "250", "+02:00", {}, {}, {}, "Canon"}), copied},
      // A burst within one second: the sub-seconds decide.
      {"IMG_0001.JPG", jpeg({"2021:06:01 12:00:00", "125", "+02:00", {}, {}, {}, "Canon"}), copied},
      // Phone in Shanghai (UTC+8): 17:59:59.9 = 09:59:59.9Z, before both.
      {"PXL_1.jpg", jpeg({"2021:06:01 17:59:59", "9", "+08:00", {}, {}, {}, "Pixel"}), copied},
      // No offset: local time of this machine (UTC+8): 18:00:01 = 10:00:01Z.
      {"DSC_7.png",
       [](const QByteArray &path) {
         return makePicture(path, "PNG") &&
                photofiles::writeExif(path, {"2021:06:01 18:00:01", {}, {}, {}, {}, {}, "Nikon"});
       },
       copied},
      {"MVI_3.MOV",
       raw(photofiles::movie(photofiles::seconds1904(utc(2021, 6, 1, 10, 0, 2)), "qt  ")), copied},
      // No date taken: by its modification time, among the photos.
      {"screenshot.png", [](const QByteArray &path) { return makePicture(path, "PNG"); },
       utc(2021, 6, 1, 10, 0, 1) + 0}, // ties with DSC_7.png: list order
      // Damaged: skipped with a reason, sorted by its modification time.
      {"broken.jpg",
       [](const QByteArray &path) {
         return photofiles::makeJpeg(path, {"2021:06:01 12:00:00", {}, "+02:00"}) &&
                damageExif(path);
       },
       utc(2021, 6, 1, 9, 0, 0)},
      // Equal dates: list order.
      {"twin_b.jpg", jpeg({"2021:06:01 10:00:05", {}, "+00:00"}), copied},
      {"twin_a.jpg", jpeg({"2021:06:01 10:00:05", {}, "+00:00"}), copied},
  };
  QList<QByteArray> paths;
  for (const Entry &e : entries) {
    const QByteArray path = tree.path(e.name);
    ASSERT_TRUE(e.make(path)) << e.name;
    ASSERT_TRUE(photofiles::setModificationTime(path, e.mtime)) << e.name;
    paths << path;
  }
  paths << tree.path("gone.jpg"); // cannot be read: last either way

  const auto namesIn = [&](const QVector<int> &order) {
    QStringList names;
    for (const int i : order)
      names << QString::fromUtf8(paths.at(i).mid(paths.at(i).lastIndexOf('/') + 1));
    return names;
  };
  for (const int threads : {1, 2, 5}) {
    SCOPED_TRACE(threads);
    order::ReadOptions options;
    options.threads = threads;
    const order::KeyList read = order::readKeys(paths, Key::Taken, options);
    ASSERT_FALSE(read.cancelled);
    ASSERT_EQ(read.keys.size(), paths.size());
    EXPECT_EQ(namesIn(listorder::byKeys(paths, Key::Taken, read.keys)),
              (QStringList{"broken.jpg", "PXL_1.jpg", "IMG_0001.JPG", "IMG_0002.JPG", "DSC_7.png",
                           "screenshot.png", "MVI_3.MOV", "twin_b.jpg", "twin_a.jpg", "gone.jpg"}));
    EXPECT_EQ(namesIn(listorder::byKeys(paths, Key::Taken, read.keys, true)),
              (QStringList{"twin_b.jpg", "twin_a.jpg", "MVI_3.MOV", "DSC_7.png", "screenshot.png",
                           "IMG_0002.JPG", "IMG_0001.JPG", "PXL_1.jpg", "broken.jpg", "gone.jpg"}));
    EXPECT_EQ(read.keys.at(6).reason, Reason::DamagedMetadata);
    EXPECT_EQ(read.keys.at(5).reason, Reason::NoDate);
  }

  // By name: numbers by value, case aside; by size and time as read.
  const order::KeyList names = order::readKeys(paths, Key::Name);
  EXPECT_EQ(namesIn(listorder::byKeys(paths, Key::Name, names.keys)),
            (QStringList{"broken.jpg", "DSC_7.png", "gone.jpg", "IMG_0001.JPG", "IMG_0002.JPG",
                         "MVI_3.MOV", "PXL_1.jpg", "screenshot.png", "twin_a.jpg", "twin_b.jpg"}));
  const order::KeyList times = order::readKeys(paths, Key::Time);
  EXPECT_EQ(namesIn(listorder::byKeys(paths, Key::Time, times.keys)).first(), "broken.jpg");
}

TEST(SortKeys, ReadingReportsProgressOnItsOwnThreadAndStopsWhenCancelled) {
  ScratchTree tree;
  QList<QByteArray> paths;
  for (int i = 0; i < 200; ++i)
    paths << tree.file("f" + QByteArray::number(i), QByteArray(i, 'x'));

  const std::thread::id caller = std::this_thread::get_id();
  int last = -1, calls = 0;
  bool otherThread = false;
  order::ReadOptions options;
  options.threads = 3;
  options.progress = [&](int done, int total) {
    otherThread |= std::this_thread::get_id() != caller;
    EXPECT_EQ(total, 200);
    EXPECT_GE(done, last);
    last = done;
    ++calls;
  };
  const order::KeyList sizes = order::readKeys(paths, Key::Size, options);
  EXPECT_FALSE(sizes.cancelled);
  EXPECT_FALSE(otherThread);
  EXPECT_EQ(last, 200);
  EXPECT_GE(calls, 1);
  for (int i = 0; i < 200; ++i)
    EXPECT_EQ(sizes.keys.at(i).value, i);

  // Cancelled before it starts, and from within (as a Cancel button would;
  // on one thread, so that no other has read every entry first).
  std::atomic<bool> cancel{true};
  options.progress = nullptr;
  options.cancel = &cancel;
  EXPECT_TRUE(order::readKeys(paths, Key::Size, options).cancelled);
  cancel = false;
  options.threads = 1;
  options.progress = [&](int, int) { cancel = true; };
  EXPECT_TRUE(order::readKeys(paths, Key::Size, options).cancelled);
}
