#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

class FileListBox;
class QLabel;
class QLineEdit;
class QMimeData;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// The main window: the file list and its address box, the drop-mode pair, the
// base-name box, the numbering pair and the rename button. Every control is a
// child owned by the window; the pointers below stay valid for its lifetime.
class Form1 : public QWidget {
  Q_OBJECT

public:
  explicit Form1(QWidget *parent = nullptr);

  // The path helpers with the platform's separators.
  QString ParsePath(const QString &sPathIn) const;
  QString ParseFileName(const QString &sFileIn) const;
  QString GetFileExt(const QString &sfilename) const;

  // Every message to the user goes through this hook; by default a modal
  // message box. Tests replace it so that nothing blocks.
  using MessageHook = std::function<void(const QString &text)>;
  void setMessageHook(MessageHook hook) { m_messageHook = std::move(hook); }

  // The rename run over the whole list, as the rename button starts it.
  void RenameRun();

  FileListBox *List1 = nullptr;
  QLineEdit *Text1 = nullptr;
  QLabel *Label1 = nullptr;
  QWidget *Picture1 = nullptr;
  QRadioButton *Option1 = nullptr;
  QRadioButton *Option2 = nullptr;
  QLabel *Label4 = nullptr;
  QLabel *Label5 = nullptr;
  QPlainTextEdit *RenameText1 = nullptr;
  QRadioButton *Option3 = nullptr;
  QRadioButton *Option4 = nullptr;
  QLabel *Label2 = nullptr;
  QLabel *Label3 = nullptr;
  QPushButton *ROButton2 = nullptr;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  // Places `child` at (left, top) with the given size, all in twips relative
  // to its parent, at the window's logical DPI.
  void placeTwips(QWidget *child, int left, int top, int width, int height);
  QLabel *makeLabel(QWidget *parent, const QString &caption, std::uint32_t textColour);
  QRadioButton *makeOption(QWidget *parent);
  void List1_OLEDragDrop(const QMimeData *data);
  void showMessage(const QString &text);

  MessageHook m_messageHook;
};
