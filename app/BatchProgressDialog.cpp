/*
 * Builds a window-modal label, progress bar and Cancel button. Every rejection, whether by Cancel,
 * Escape or the close box, becomes a one-time stop request instead of a close.
 */
#include "app/BatchProgressDialog.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

BatchProgressDialog::BatchProgressDialog(QWidget *parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("seqrename"));
  setWindowModality(Qt::WindowModal);
  label = new QLabel(this);
  bar = new QProgressBar(this);
  cancelButton = new QPushButton(tr("Cancel"), this);
  // Cancel takes the same reject() path as Escape and the close box.
  connect(cancelButton, &QPushButton::clicked, this, &BatchProgressDialog::reject);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(bar);
  layout->addWidget(cancelButton, 0, Qt::AlignRight);
  setMinimumWidth(320);
}

void BatchProgressDialog::showWaiting(const QString &text) {
  // After a cancel, later updates are ignored so the stopping text stays.
  if (m_cancelRequested)
    return;
  label->setText(text);
  // A range of 0 to 0 makes the bar busy, with no count.
  bar->setRange(0, 0); // a busy bar until a count arrives
}

void BatchProgressDialog::showCount(int done, int total) {
  if (m_cancelRequested)
    return;
  label->setText(tr("%1 of %2 done").arg(done).arg(total));
  bar->setRange(0, total);
  bar->setValue(done);
}

void BatchProgressDialog::reject() {
  // Stays open: the batch ends its current step first, then the holder closes it.
  if (m_cancelRequested)
    return;
  // Set first, so a second reject emits no second cancelClicked.
  m_cancelRequested = true;
  cancelButton->setEnabled(false);
  label->setText(tr("Stopping after the current step…"));
  emit cancelClicked();
}
