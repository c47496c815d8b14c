#include "cli/Report.h"

#include "cli/Utf8.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstring>

#include <unistd.h>

namespace cli {

namespace {

// Appends a path for a line of text to `text`: its bytes as they are, but on a
// terminal every control byte (a newline or an escape sequence in a file name)
// becomes "?".
void appendVisible(QByteArray *text, const QByteArray &path, bool terminal) {
  const qsizetype start = text->size();
  text->append(path);
  if (!terminal)
    return;
  for (qsizetype i = start; i < text->size(); ++i) {
    const char c = text->at(i);
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
      (*text)[i] = '?';
  }
}

bool is(const char *code, const char *other) {
  return std::strcmp(code, other) == 0;
}

// A path in JSON: text, with undecodable bytes as U+FFFD; when the path is not
// valid UTF-8 its exact bytes follow in base64 under `key` + "_bytes".
void putPath(QJsonObject *object, const char *key, const QByteArray &path) {
  if (path.isNull())
    return;
  object->insert(QLatin1String(key), QString::fromUtf8(path));
  if (!isValidUtf8(path))
    object->insert(QLatin1String(key) + QLatin1String("_bytes"),
                   QString::fromLatin1(path.toBase64()));
}

// The key an entry was sorted by: which key, its value (an instant as ISO
// 8601 text in UTC, a size in bytes, a name), and why it is not the one asked
// for when it is not.
QJsonObject sortKeyJson(const order::SortKey &key, const QByteArray &path) {
  QJsonObject object;
  object.insert(QLatin1String("key"), QLatin1String(order::keyName(key.key)));
  QJsonValue value;
  switch (key.key) {
  case order::Key::Name:
    value = QString::fromUtf8(path.mid(path.lastIndexOf('/') + 1));
    break;
  case order::Key::Time:
  case order::Key::Taken:
    if (key.value)
      value = order::instantText(*key.value);
    break;
  case order::Key::Size:
    if (key.value)
      value = double(*key.value);
    break;
  }
  object.insert(QLatin1String("value"), value);
  if (key.reason != order::Reason::None) {
    object.insert(QLatin1String("reason"), QLatin1String(order::reasonCode(key.reason)));
    object.insert(QLatin1String("message"), order::reasonText(key));
  }
  return object;
}

QString label(const char *outcome) {
  if (is(outcome, "skipped"))
    return QCoreApplication::translate("cli", "skipped");
  if (is(outcome, "failed"))
    return QCoreApplication::translate("cli", "failed");
  return QCoreApplication::translate("cli", "not done");
}

} // namespace

Report::Report(const char *mode, bool dryRun) : mode_(mode), dryRun_(dryRun) {}

void Report::setOrder(std::optional<order::Key> key, bool reverse, QVector<order::SortKey> keys) {
  sortKey_ = key;
  reverse_ = reverse;
  keys_ = std::move(keys);
}

QByteArray Report::orderNotes(bool terminal) const {
  QByteArray text;
  int byTime = 0;
  for (int i = 0; i < keys_.size() && i < entries_.size(); ++i) {
    const order::SortKey &key = keys_.at(i);
    switch (key.reason) {
    case order::Reason::None:
      continue;
    case order::Reason::NoDate:
    case order::Reason::UnknownFormat:
    case order::Reason::NotAFile:
      if (key.key == order::Key::Time)
        ++byTime;
      continue;
    case order::Reason::DamagedMetadata:
    case order::Reason::DamagedMovie:
    case order::Reason::Unreadable:
      break;
    }
    // Worth a line of its own: the file may be damaged.
    text += QCoreApplication::translate("cli", "sort").toUtf8() + ": ";
    appendVisible(&text, shown_(i, entries_.at(i).oldPath), terminal);
    text += ": " + order::reasonText(key).toUtf8() + '\n';
  }
  if (byTime > 0)
    text += QCoreApplication::translate("cli",
                                        "Entries without a date taken, sorted by their "
                                        "modification time among the others: %n.",
                                        nullptr, byTime)
                .toUtf8() +
            '\n';
  return text;
}

void Report::setError(const char *code, const QString &text) {
  errorCode_ = code;
  errorText_ = text;
}

void Report::write(FILE *out, FILE *err, bool json, int status) const {
  const bool outTerminal = ::isatty(::fileno(out));
  const bool errTerminal = ::isatty(::fileno(err));
  QByteArray outText;
  QByteArray errText = orderNotes(errTerminal);
  if (!json)
    outText.reserve(entries_.size() * 64);
  for (int i = 0; i < entries_.size(); ++i) {
    const ReportEntry &e = entries_.at(i);
    const bool shownAsDone = is(e.outcome, "renamed") || is(e.outcome, "planned") ||
                             (dryRun_ && is(e.outcome, "already-named"));
    // Done: where it is (or will be) now; not done: the name it did not get.
    const QByteArray &target = shownAsDone || e.newPath.isNull()
                                   ? (e.finalPath.isNull() ? e.newPath : e.finalPath)
                                   : e.newPath;
    if (shownAsDone && json)
      continue;
    const QByteArray to = shown_(i, target);
    const QByteArray from = e.oldPath.isNull() ? QByteArray() : shown_(i, e.oldPath);
    if (shownAsDone) {
      // A rolled-back entry is back where it started: its path alone.
      if (!from.isNull() && from != to) {
        appendVisible(&outText, from, outTerminal);
        outText += " -> ";
      }
      appendVisible(&outText, to, outTerminal);
      outText += '\n';
    } else if (!is(e.outcome, "already-named") && !is(e.reason, "held-back")) {
      errText += label(e.outcome).toUtf8() + ": ";
      if (!from.isNull()) {
        appendVisible(&errText, from, errTerminal);
        errText += " -> ";
      }
      appendVisible(&errText, to, errTerminal);
      errText += ": " + e.text.toUtf8() + '\n';
    }
  }
  if (!errorText_.isEmpty())
    errText += "seqrename: " + errorText_.toUtf8() + '\n';
  if (!summary_.isEmpty())
    errText += summary_.toUtf8() + '\n';
  if (json)
    outText = jsonText(status);
  std::fwrite(outText.constData(), 1, size_t(outText.size()), out);
  std::fflush(out);
  std::fwrite(errText.constData(), 1, size_t(errText.size()), err);
  std::fflush(err);
}

QByteArray Report::jsonText(int status) const {
  QJsonObject root;
  root.insert(QLatin1String("mode"), QString::fromLatin1(mode_));
  root.insert(QLatin1String("dry_run"), dryRun_);
  root.insert(QLatin1String("status"), status);
  if (!errorCode_.isEmpty()) {
    QJsonObject error;
    error.insert(QLatin1String("code"), QString::fromLatin1(errorCode_));
    error.insert(QLatin1String("message"), errorText_);
    root.insert(QLatin1String("error"), error);
  }
  root.insert(QLatin1String("sort"),
              sortKey_ ? QJsonValue(QLatin1String(order::keyName(*sortKey_))) : QJsonValue());
  root.insert(QLatin1String("reverse"), reverse_);
  QJsonObject counts;
  QJsonArray entries;
  for (int i = 0; i < entries_.size(); ++i) {
    const ReportEntry &e = entries_.at(i);
    QJsonObject entry;
    putPath(&entry, "old", e.oldPath);
    putPath(&entry, "new", e.newPath);
    putPath(&entry, "final", e.finalPath);
    const QString outcome = QString::fromLatin1(e.outcome);
    entry.insert(QLatin1String("outcome"), outcome);
    if (*e.reason) {
      entry.insert(QLatin1String("reason"), QString::fromLatin1(e.reason));
      entry.insert(QLatin1String("message"), e.text);
    }
    if (i < keys_.size())
      entry.insert(QLatin1String("sort"), sortKeyJson(keys_.at(i), e.oldPath));
    entries.append(entry);
    counts.insert(outcome, counts.value(outcome).toInt() + 1);
  }
  root.insert(QLatin1String("counts"), counts);
  root.insert(QLatin1String("entries"), entries);
  return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

} // namespace cli
