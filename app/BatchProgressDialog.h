#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// Shows how far a running batch is: the count of steps done and a Cancel
// button. Cancel (also Escape or the close box) does not close the dialog: it
// asks the batch to stop after its current step, and the holder closes the
// dialog when the batch has ended. Updating it never processes events.
class BatchProgressDialog : public QDialog {
  Q_OBJECT

public:
  explicit BatchProgressDialog(QWidget *parent);

  // Before the first step is reported: what is being done, no count yet.
  void showWaiting(const QString &text);
  // `done` of `total` steps.
  void showCount(int done, int total);
  bool cancelRequested() const { return m_cancelRequested; }

  QLabel *label = nullptr;
  QProgressBar *bar = nullptr;
  QPushButton *cancelButton = nullptr;

signals:
  void cancelClicked();

public slots:
  void reject() override;

private:
  bool m_cancelRequested = false;
};
