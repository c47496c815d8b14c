#pragma once

#include <QDialog>

class GifPlay;
class QPlainTextEdit;
class ROButton;

// The About window: the fixed text, the logo and the Exit button. It deletes
// itself when closed (by Exit or by the close box), so every opening builds it
// afresh and starts a new logo with a new decoder.
class Form2 : public QDialog {
  Q_OBJECT

public:
  explicit Form2(QWidget *parent = nullptr);

  QPlainTextEdit *Text1 = nullptr;
  GifPlay *GifPlay1 = nullptr;
  ROButton *Abtton1 = nullptr;

private:
  void Abtton1_Click();
};
