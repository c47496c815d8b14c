#include "app/AddressBox.h"

#include <QFocusEvent>

void AddressBox::focusOutEvent(QFocusEvent *event) {
  // QLineEdit deselects on every focus loss but a window or popup switch;
  // passing the loss on as a window switch keeps the selection and still
  // finishes the edit.
  QFocusEvent kept(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QLineEdit::focusOutEvent(&kept);
  event->accept();
}
