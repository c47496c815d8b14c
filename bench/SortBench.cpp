// Sorting 32,767 entries. A folder of as many small JPEGs with EXIF dates
// (one picture made by QImage, its date written through Exiv2, copied with a
// date of its own each) is
//   - sorted by date taken as the command line does it (keys read on every
//     core, then ordered), against exiftool reading the DateTimeOriginal of
//     the same files in the same run (Debian's libimage-exiftool-perl);
//   - sorted by modification time and by name in the window, measuring the
//     longest time its interface thread is blocked meanwhile: the longest gap
//     between two turns of the event loop from the sort's start to its end.
// The files are fresh in the page cache for both readers. Prints "name: value"
// lines: sort_taken_ms, exiftool_date_ms, sort_taken_vs_exiftool_ratio,
// sort_by_time_ms, sort_time_ui_blocked_ms, sort_by_name_ms,
// sort_name_ui_blocked_ms, and idle_ui_gap_ms: the same measure while the
// window only plays its logo, which tells what a busy machine adds.
#include "app/FileListBox.h"
#include "app/FileListIntake.h"
#include "app/Form1.h"
#include "app/ListSorter.h"
#include "order/KeyReader.h"
#include "order/ListOrder.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

// Exiv2 0.27's interface hands over std::auto_ptr, which C++17 deprecates.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>
#pragma GCC diagnostic pop

namespace {

constexpr int kCount = filelistintake::kMaxEntries;
const QByteArray kDate = "2021:06:01 12:00:00";

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.at(values.size() / 2);
}

double millisecondsOf(const std::function<void()> &work) {
  QElapsedTimer timer;
  timer.start();
  work();
  return double(timer.nsecsElapsed()) / 1e6;
}

// A small JPEG with an EXIF date taken of kDate.
QByteArray photoTemplate(const QString &path) {
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  if (!image.save(path, "JPEG"))
    return QByteArray();
  try {
    auto photo = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
    photo->readMetadata();
    Exiv2::ExifData exif;
    exif["Exif.Image.Model"] = "Bench camera";
    exif["Exif.Photo.DateTimeOriginal"] = kDate.toStdString();
    exif["Exif.Photo.SubSecTimeOriginal"] = "00";
    exif["Exif.Photo.OffsetTimeOriginal"] = "+02:00";
    photo->setExifData(exif);
    photo->writeMetadata();
  } catch (const Exiv2::AnyError &error) {
    std::fprintf(stderr, "Exiv2: %s\n", error.what());
    return QByteArray();
  }
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs `start` (which must lead to `ended` set by a signal) and an event loop
// until then, and returns the whole time and the longest gap between two
// turns of the event loop, in milliseconds.
std::pair<double, double> longestGap(const std::function<void()> &start, const bool &ended) {
  QEventLoop loop;
  QTimer turn; // fires on every turn of the event loop
  turn.setInterval(0);
  auto last = std::chrono::steady_clock::now();
  const auto begun = last;
  double longest = 0;
  QObject::connect(&turn, &QTimer::timeout, [&] {
    const auto now = std::chrono::steady_clock::now();
    longest = std::max(longest, std::chrono::duration<double, std::milli>(now - last).count());
    last = now;
    if (ended)
      loop.quit(); // one turn after the end, so that the end's own work counts
  });
  turn.start();
  start(); // its own work counts too: `last` is before it
  loop.exec();
  const double whole =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begun).count();
  return {whole, longest};
}

// Sorts the window's list by `key`: the whole time and the longest block.
std::pair<double, double> sortInWindow(Form1 &form, order::Key key) {
  bool ended = false;
  const QMetaObject::Connection connection =
      QObject::connect(form.listSorter(), &ListSorter::finished, [&] { ended = true; });
  const auto result = longestGap([&] { form.listSorter()->sort(key); }, ended);
  QObject::disconnect(connection);
  return result;
}

// The same measure over half a second of the shown window doing nothing but
// play its logo: what the machine itself (other programs, the logo) costs.
double idleGap() {
  bool ended = false;
  QTimer::singleShot(500, [&] { ended = true; });
  return longestGap([] {}, ended).second;
}

} // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QTemporaryDir dir;
  const QString folder = dir.filePath(QStringLiteral("card"));
  QDir().mkpath(folder);
  const QByteArray photo = photoTemplate(dir.filePath(QStringLiteral("template.jpg")));
  const qsizetype dateAt = photo.indexOf(kDate);
  if (dateAt < 0) {
    std::fprintf(stderr, "SortBench: could not make the template photo\n");
    return 1;
  }

  // Dates in no order of the names: photo i was taken (i * 7919 mod count)
  // seconds after the first.
  QList<QByteArray> paths;
  paths.reserve(kCount);
  const QDateTime first = QDateTime::fromString(QString::fromLatin1(kDate), "yyyy:MM:dd HH:mm:ss");
  for (int i = 0; i < kCount; ++i) {
    QByteArray bytes = photo;
    const QByteArray date = first.addSecs((qint64(i) * 7919) % kCount)
                                .toString(QStringLiteral("yyyy:MM:dd HH:mm:ss"))
                                .toLatin1();
    bytes.replace(dateAt, date.size(), date);
    const QString path =
        QDir(folder).filePath(QStringLiteral("IMG_%1.JPG").arg(i, 5, 10, QChar('0')));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
      std::fprintf(stderr, "SortBench: could not write %s\n", qPrintable(path));
      return 1;
    }
    paths << QFile::encodeName(path);
  }

  // The command line's work: read every key, then order.
  std::vector<double> runs;
  QVector<int> order;
  for (int round = 0; round < 3; ++round)
    runs.push_back(millisecondsOf([&] {
      const order::KeyList keys = order::readKeys(paths, order::Key::Taken);
      order = listorder::byKeys(paths, order::Key::Taken, keys.keys);
    }));
  const double takenMs = median(runs);
  if (order.isEmpty() || order.first() != 0)
    std::fprintf(stderr, "SortBench: the first photo taken does not come first\n");

  double exiftoolMs = -1;
  const QString exiftool = QStandardPaths::findExecutable(QStringLiteral("exiftool"));
  if (exiftool.isEmpty()) {
    std::fprintf(stderr, "SortBench: exiftool not found (libimage-exiftool-perl)\n");
  } else {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    exiftoolMs = millisecondsOf([&] {
      process.start(exiftool, {QStringLiteral("-DateTimeOriginal"), folder});
      process.waitForFinished(-1);
    });
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
      std::fprintf(stderr, "SortBench: exiftool failed\n");
  }

  Form1 form;
  form.setMessageHook([](const QString &text) { std::fprintf(stderr, "%s\n", qPrintable(text)); });
  form.openPaths(paths);
  form.show();
  QCoreApplication::processEvents();
  const double idleMs = idleGap();
  form.List1->reverseOrder();
  const auto [byTimeMs, timeBlockedMs] = sortInWindow(form, order::Key::Time);
  form.List1->reverseOrder();
  const auto [byNameMs, nameBlockedMs] = sortInWindow(form, order::Key::Name);

  std::printf("sort_taken_ms: %.1f\n", takenMs);
  if (exiftoolMs > 0) {
    std::printf("exiftool_date_ms: %.1f\n", exiftoolMs);
    std::printf("sort_taken_vs_exiftool_ratio: %.3f\n", takenMs / exiftoolMs);
  }
  std::printf("sort_by_time_ms: %.1f\n", byTimeMs);
  std::printf("sort_time_ui_blocked_ms: %.1f\n", timeBlockedMs);
  std::printf("sort_by_name_ms: %.1f\n", byNameMs);
  std::printf("sort_name_ui_blocked_ms: %.1f\n", nameBlockedMs);
  std::printf("idle_ui_gap_ms: %.1f\n", idleMs);
  return 0;
}
