#pragma once

#include "desktop/Picture.h"
#include "order/SortKey.h"

#include <QByteArray>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "app/AddressBox.h"
class BatchController;
class FileListBox;
#include "app/Form2.h"
class ListSorter;
class GifPlay;
class ImageControl;
class QLabel;
class QLineEdit;
class QMimeData;
class QPlainTextEdit;
class QRadioButton;
class ROButton;
class WindowMover;

// The main window: borderless and skinned, dragged by its title strip, with
// minimise and close pictures that change on hover. It holds the file list and
// its address box, the drop-mode pair, the base-name box, the numbering pair,
// the copy, rename, Web and Me buttons and the logo. Every control is a child
// owned by the window; the pointers below stay valid for its lifetime.
class Form1 : public QWidget {
  Q_OBJECT

public:
  explicit Form1(QWidget *parent = nullptr);

  // The path helpers of app/PathHelpers.h.
  QString ParsePath(const QString &sPathIn) const;
  QString ParseFileName(const QString &sFileIn) const;
  QString GetFileExt(const QString &sfilename) const;

  // Every message to the user goes through this hook; by default a message
  // box, window-modal and shown with open(), so that the caller goes on at
  // once. Tests replace it to collect the texts.
  using MessageHook = std::function<void(const QString &text)>;
  void setMessageHook(MessageHook hook) { m_messageHook = std::move(hook); }

  // The rename run over the whole list, as the rename button starts it. The
  // batch is checked and run on a worker thread (see BatchController): this
  // returns at once, the window's inputs stay locked until the batch has ended,
  // and the list then shows each entry's final path.
  void RenameRun();

  // The batches of the window: rename run, undo, recovery at start-up.
  BatchController *batchController() const { return m_batch; }
  // The list's sorts, which read their keys on a worker thread with the
  // window's inputs locked, as during a batch.
  ListSorter *listSorter() const { return m_sorter; }

  // Fills the list with `paths` (native form) as a drop in replace mode
  // would, whichever drop mode is selected: the program's "Open with".
  void openPaths(const QList<QByteArray> &paths);

  // The About window while it is open, else null.
  Form2 *aboutWindow() const { return m_about; }

  ImageControl *Image2 = nullptr; // title strip
  ImageControl *Image1 = nullptr; // decorative strip
  ImageControl *ImageBTN1 = nullptr;
  ImageControl *ImageBTN2 = nullptr;
  ImageControl *ImageBTN3 = nullptr;
  ImageControl *ImageBTN4 = nullptr;
  AddressBox *Text1 = nullptr;
  FileListBox *List1 = nullptr;
  ROButton *ROButton1 = nullptr;
  QPlainTextEdit *RenameText1 = nullptr;
  GifPlay *GifPlay1 = nullptr;
  ROButton *AboutButton2 = nullptr;
  ROButton *AboutButton1 = nullptr;
  QRadioButton *Option3 = nullptr;
  QLabel *Label2 = nullptr;
  QRadioButton *Option4 = nullptr;
  QLabel *Label3 = nullptr;
  ImageControl *Picture1 = nullptr;
  QRadioButton *Option1 = nullptr;
  QLabel *Label5 = nullptr;
  QRadioButton *Option2 = nullptr;
  QLabel *Label4 = nullptr;
  QLabel *Label1 = nullptr;
  ROButton *ROButton2 = nullptr;
  QLineEdit *pathText = nullptr;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  QLabel *makeLabel(QWidget *parent, const QString &caption, std::uint32_t textColour);
  QRadioButton *makeOption(QWidget *parent);
  ImageControl *makeImage(QWidget *parent, const QString &asset);
  void makeFrameLines();
  void setKeyboardOrder();
  void Form_Load();

  void Image2_MouseDown(int button, int shift, float x, float y);
  void Image2_MouseMove();
  void ImageBTN1_MouseMove();
  void ImageBTN3_MouseMove();
  void ROButton1_Click();
  void AboutButton1_Click();
  void AboutButton2_Click();
  void List1_OLEDragDrop(const QMimeData *data);
  void takeIntoList(bool replace, const QList<QByteArray> &paths);
  void List1_edited();
  void showMessage(const QString &text);
  void lockInputs(bool locked);
  void sortList(order::Key key);

  Picture m_background;
  WindowMover *m_mover = nullptr;
  QPointer<Form2> m_about;
  MessageHook m_messageHook;
  BatchController *m_batch = nullptr;
  ListSorter *m_sorter = nullptr;
  bool m_shownOnce = false;
  // What lockInputs() disabled, and the focus it took away.
  QList<QPointer<QWidget>> m_locked;
  QPointer<QWidget> m_lockedFocus;
};
