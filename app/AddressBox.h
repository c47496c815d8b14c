#pragma once

#include <QLineEdit>

// The one-line address box. Unlike a plain QLineEdit it keeps its selection
// when it loses the focus: the user selects a piece of the path and then
// clicks the copy button, which takes the focus, and the copy must still find
// the selected text.
class AddressBox : public QLineEdit {
  Q_OBJECT

public:
  using QLineEdit::QLineEdit;

protected:
  void focusOutEvent(QFocusEvent *event) override;
};
