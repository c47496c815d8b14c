/*
 * Reads one entry's sort key from the file system and turns keys and reasons into stable codes and
 * the user's words. readKey stats the entry once, following a link but falling back to a dangling
 * link itself. It then fills the value by key: the modification time, the size of a regular file,
 * or photodate::read's date taken, with the modification time as the fallback. keyName and
 * keyFromName map keys to names both ways, and reasonCode gives the script codes. reasonText and
 * instantText build the displayed text from a SortKey's reason, detail, status and value.
 */
#include "order/SortKey.h"

#include "order/PhotoDate.h"

#include <QCoreApplication>
#include <QDateTime>
#include <cerrno>

#include <sys/stat.h>

namespace order {

namespace {

QString tr(const char *text) {
  return QCoreApplication::translate("order", text);
}

constexpr std::int64_t kNanosPerSecond = 1000000000;

// What stat() says of the entry, following a symbolic link; a dangling link
// gives its own facts (its time: when it was made).
bool statEntry(const QByteArray &path, struct stat *info, int *error) {
  // stat() follows a link; `error` stays 0 only when it succeeds, so the caller can tell a
  // followed entry from a dangling link.
  if (::stat(path.constData(), info) == 0)
    return true;
  *error = errno;
  // lstat() succeeds for a dangling link, returning true with `error` set; when it fails too, the
  // caller reports stat()'s errno.
  return ::lstat(path.constData(), info) == 0;
}

std::int64_t modificationNanos(const struct stat &info) {
  // Seconds and nanoseconds are combined, so tv_sec 2 with tv_nsec 500 gives 2000000500.
  return std::int64_t(info.st_mtim.tv_sec) * kNanosPerSecond + info.st_mtim.tv_nsec;
}

} // namespace

const char *keyName(Key key) {
  switch (key) {
  case Key::Name:
    return "name";
  case Key::Time:
    return "time";
  case Key::Taken:
    return "taken";
  case Key::Size:
    return "size";
  }
  // Reached only for a value outside the enumerators.
  return "";
}

std::optional<Key> keyFromName(QByteArrayView name) {
  // Each name is compared byte for byte, so "Name" or "NAME" gives nothing.
  for (const Key key : {Key::Name, Key::Time, Key::Taken, Key::Size})
    if (name == keyName(key))
      return key;
  return std::nullopt;
}

SortKey readKey(const QByteArray &path, Key key) {
  SortKey result;
  result.key = key;
  // Name needs no system call: the value stays empty and the reason None.
  if (key == Key::Name)
    return result;
  struct stat info = {};
  int error = 0;
  // Both stat() and lstat() failed: no value, so the entry sorts last.
  if (!statEntry(path, &info, &error)) {
    result.reason = Reason::Unreadable;
    result.status = Status::fromErrno(error, path);
    return result;
  }
  // A nonzero error means stat() failed but lstat() worked, so `info` describes the link itself.
  const bool dangling = error != 0;
  const bool regular = !dangling && S_ISREG(info.st_mode);
  switch (key) {
  case Key::Name:
    break;
  case Key::Time:
    // For a dangling link this is the link's own modification time.
    result.value = modificationNanos(info);
    break;
  case Key::Size:
    if (regular) {
      result.value = std::int64_t(info.st_size);
    } else if (dangling) {
      result.reason = Reason::Unreadable;
      result.status = Status::fromErrno(error, path);
    } else {
      result.reason = Reason::NotAFile;
    }
    break;
  case Key::Taken: {
    photodate::TakenDate taken;
    // Only regular files are opened for metadata.
    if (regular) {
      taken = photodate::read(path);
    } else if (dangling) {
      taken.reason = Reason::Unreadable;
      taken.status = Status::fromErrno(error, path);
    } else {
      taken.reason = Reason::NotAFile;
    }
    if (taken.instant) {
      result.value = taken.instant;
      break;
    }
    // Sorted among the others by the time it was last changed.
    result.key = Key::Time;
    result.value = modificationNanos(info);
    result.reason = taken.reason;
    result.detail = taken.detail;
    result.status = taken.status;
    break;
  }
  }
  return result;
}

const char *reasonCode(Reason reason) {
  switch (reason) {
  case Reason::None:
    return "";
  case Reason::NoDate:
    return "no-date";
  case Reason::DamagedMetadata:
    return "damaged-metadata";
  case Reason::DamagedMovie:
    return "damaged-movie";
  case Reason::UnknownFormat:
    return "unknown-format";
  case Reason::NotAFile:
    return "not-a-file";
  case Reason::Unreadable:
    return "unreadable";
  }
  return "";
}

QString reasonText(const SortKey &key) {
  QString text;
  switch (key.reason) {
  case Reason::None:
    return QString();
  case Reason::NoDate:
    text = tr("No date taken in its metadata.");
    // A non-empty detail means a date field held text that is no date, so this message replaces
    // the plain one.
    if (!key.detail.isEmpty())
      text = tr("Its date taken is not a date: \"%1\".").arg(key.detail);
    break;
  case Reason::DamagedMetadata:
    text = tr("Its metadata is damaged and was skipped.");
    break;
  case Reason::DamagedMovie:
    text = tr("Its movie header is damaged and was skipped.");
    break;
  case Reason::UnknownFormat:
    text = tr("Not a photo or video whose date taken can be read.");
    break;
  case Reason::NotAFile:
    // A Taken key that fell back arrives here as Time, so every key but Size gets the date-taken
    // wording.
    text = key.key == Key::Size ? tr("Not a file: it has no size of its own.")
                                : tr("Not a file: it has no date taken.");
    break;
  case Reason::Unreadable:
    text = tr("It cannot be read: %1.").arg(statusText(key.status));
    break;
  }
  if (key.reason == Reason::DamagedMetadata || key.reason == Reason::DamagedMovie) {
    if (!key.detail.isEmpty())
      text += QLatin1Char(' ') + tr("(%1)").arg(key.detail);
  }
  // Each fallback from Taken has key Time and a value. A Size without a value ends "Sorted last",
  // so a folder reads "Not a file: it has no size of its own. Sorted last."
  if (key.key == Key::Time && key.value)
    text += QLatin1Char(' ') + tr("Sorted by its modification time.");
  else if (!key.value)
    text += QLatin1Char(' ') + tr("Sorted last.");
  return text;
}

QString instantText(std::int64_t nanoseconds) {
  // Division truncates toward zero: -1 ns gives seconds 0 and fraction -1. The step below turns
  // that into seconds -1 and fraction 999999999, shown as 1969-12-31T23:59:59.999999999Z.
  std::int64_t seconds = nanoseconds / kNanosPerSecond;
  std::int64_t fraction = nanoseconds % kNanosPerSecond;
  if (fraction < 0) { // before 1970: the fraction counts forward from a whole second
    fraction += kNanosPerSecond;
    --seconds;
  }
  QString text = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC)
                     .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
  if (fraction != 0) {
    // Padding comes before trimming, so fraction 5 becomes "000000005" and keeps its leading
    // zeros, while 123000000 trims to "123".
    QString digits = QString::number(fraction).rightJustified(9, QLatin1Char('0'));
    while (digits.endsWith(QLatin1Char('0')))
      digits.chop(1);
    text += QLatin1Char('.') + digits;
  }
  return text + QLatin1Char('Z');
}

} // namespace order
