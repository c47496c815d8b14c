/*
 * Lists the preflight's problems before a batch in a three-column table: entry, new name, reason.
 * The summary counts distinct entries, not problems. Two buttons lead to accepted or rejected.
 * Cancel is the default button, and "Rename the rest" is disabled when no entry would be left.
 */
#include "app/ProblemsDialog.h"

#include "batch/Naming.h"
#include "platform/NativePath.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// What the entry will be called: the new path from the entry's own folder on
// (a base name with "/" adds a subfolder), or the whole new path when it lies
// elsewhere.
QString shownNewName(const batch::Problem &problem) {
  // When the new path starts with the old path's folder part, that prefix is cut off. With folder
  // "/a/", the new path "/a/x/p_1.jpg" shows as "x/p_1.jpg".
  const QByteArray folder = batch::folderPart(problem.oldPath);
  const QByteArray name =
      problem.newPath.startsWith(folder) ? problem.newPath.mid(folder.size()) : problem.newPath;
  return nativepath::toDisplay(name);
}

} // namespace

ProblemsDialog::ProblemsDialog(const QVector<batch::Problem> &problems, int total, QWidget *parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("seqrename"));
  setWindowModality(Qt::WindowModal);

  // One entry can have several problems, so distinct indices are counted. Three problems on 2 of
  // 10 entries read "2 of 10 … the other 8".
  QSet<int> skipped;
  for (const batch::Problem &problem : problems)
    skipped.insert(problem.index);
  const int rest = total - int(skipped.size());

  summary = new QLabel(tr("%1 of %2 entries cannot be renamed as planned. Rename the other %3 "
                          "and leave these as they are, or cancel and rename nothing?")
                           .arg(skipped.size())
                           .arg(total)
                           .arg(rest),
                       this);
  summary->setWordWrap(true);

  table = new QTreeWidget(this);
  table->setRootIsDecorated(false);
  table->setUniformRowHeights(true);
  table->setHeaderLabels({tr("Entry"), tr("New name"), tr("Reason")});
  QList<QTreeWidgetItem *> rows;
  rows.reserve(problems.size());
  for (const batch::Problem &problem : problems) {
    auto *row = new QTreeWidgetItem(
        {nativepath::toDisplay(problem.oldPath), shownNewName(problem), problem.text});
    // Tooltips give the full path and reason where the column cuts the text short.
    row->setToolTip(0, row->text(0));
    row->setToolTip(2, row->text(2));
    rows.append(row);
  }
  table->addTopLevelItems(rows);
  // Users can drag the widths; the reason column takes whatever space is left.
  table->header()->setSectionResizeMode(QHeaderView::Interactive);
  table->setColumnWidth(0, 280);
  table->setColumnWidth(1, 140);

  auto *buttons = new QDialogButtonBox(this);
  renameRestButton = buttons->addButton(tr("Rename the rest"), QDialogButtonBox::AcceptRole);
  cancelButton = buttons->addButton(QDialogButtonBox::Cancel);
  cancelButton->setText(tr("Cancel"));
  // rest is 0 when every entry has a problem, and then only Cancel can be chosen.
  renameRestButton->setEnabled(rest > 0);
  // Enter then cancels rather than starting a partial batch.
  cancelButton->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(summary);
  layout->addWidget(table, 1);
  layout->addWidget(buttons);
  resize(760, 360);
}
