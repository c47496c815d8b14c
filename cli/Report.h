#pragma once

#include "order/SortKey.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <cstdio>
#include <functional>
#include <optional>

// What a command-line batch did, entry by entry, written either as lines for
// people (renamed entries on standard output, problems and failures on
// standard error) or as one JSON object for scripts. Codes (outcomes, reasons,
// errors) are machine-readable and never translated; texts are.
namespace cli {

// Entry `index`'s `path` as the user would write it on a line of text. The
// result may share `path`'s bytes, so it is valid only while `path` is.
using ShownPath = std::function<QByteArray(int index, const QByteArray &path)>;

struct ReportEntry {
  // Absolute paths (those of the journal for a recovery); a null one is
  // unknown.
  QByteArray oldPath;
  QByteArray newPath;
  QByteArray finalPath;
  // "renamed", "already-named", "skipped", "failed", "not-done", and in a dry
  // run "planned" (would be renamed). Codes are static strings, not owned.
  const char *outcome = "";
  const char *reason = ""; // reason code, empty when none
  QString text;            // the reason in plain words
};

class Report {
public:
  // `mode`: "rename", "undo", "recover-finish", "recover-rollback" or
  // "recover-discard".
  Report(const char *mode, bool dryRun);

  // How lines for people show paths (JSON holds them absolute); by default
  // as they are.
  void setShownPath(ShownPath shown) { shown_ = std::move(shown); }

  void add(ReportEntry entry) { entries_.push_back(std::move(entry)); }
  void reserve(int count) { entries_.reserve(count); }
  // Why the batch did not run at all (nothing touched).
  void setError(const char *code, const QString &text);
  // The last line for people: what the batch came to, when it is worth saying.
  void setSummary(const QString &text) { summary_ = text; }
  // How the entries were put in order: by `key` (nothing: as given),
  // `reverse`d, with `keys` the key each entry was sorted by, in the order of
  // the entries added (empty when they were not sorted). JSON carries each
  // key; lines for people name the entries that could not be read for it.
  void setOrder(std::optional<order::Key> key, bool reverse, QVector<order::SortKey> keys);

  // Writes the report: with `json` one object on `out`, else the lines of
  // renamed entries on `out`; in both forms the problems, the error and the
  // summary as lines on `err`. Control bytes in paths are shown as "?" where
  // the stream is a terminal, so a file name cannot drive the terminal.
  void write(FILE *out, FILE *err, bool json, int status) const;

private:
  QByteArray jsonText(int status) const;
  QByteArray orderNotes(bool terminal) const;

  QByteArray mode_;
  bool dryRun_;
  ShownPath shown_ = [](int, const QByteArray &path) { return path; };
  QVector<ReportEntry> entries_;
  QByteArray errorCode_;
  QString errorText_;
  QString summary_;
  std::optional<order::Key> sortKey_;
  bool reverse_ = false;
  QVector<order::SortKey> keys_;
};

} // namespace cli
