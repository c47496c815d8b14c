#pragma once

#include "batch/Preflight.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;

// The one dialog that lists every problem the preflight found before a batch:
// each entry with its new name and the reason in plain words. The user renames
// the rest, skipping these entries ("accepted"), or cancels the whole batch
// ("rejected", also by Escape or the close box). Nothing is touched while it
// is open; the holder shows it with open() and acts on its signals.
class ProblemsDialog : public QDialog {
  Q_OBJECT

public:
  // `problems` as the preflight found them (entry problems only); `total` is
  // the number of entries of the batch.
  ProblemsDialog(const QVector<batch::Problem> &problems, int total, QWidget *parent);

  QLabel *summary = nullptr;
  // One row per problem: entry, new name, reason.
  QTreeWidget *table = nullptr;
  // Disabled when no entry is left to rename.
  QPushButton *renameRestButton = nullptr;
  QPushButton *cancelButton = nullptr;
};
