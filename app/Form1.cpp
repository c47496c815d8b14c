#include "app/Form1.h"

#include "app/AddressBox.h"
#include "app/BatchController.h"
#include "app/FileListBox.h"
#include "app/FileListIntake.h"
#include "app/Form2.h"
#include "app/ImageControl.h"
#include "app/ListSorter.h"
#include "app/LogoPath.h"
#include "app/PathHelpers.h"
#include "app/RenamePreview.h"
#include "app/StoredControl.h"
#include "app/TwipsRect.h"
#include "app/WindowMover.h"
#include "button/ROButton.h"
#include "desktop/AccessibleRole.h"
#include "desktop/Colour.h"
#include "desktop/FormDefinition.h"
#include "desktop/Twips.h"
#include "gif/GifPlay.h"

#include <QAction>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <iterator>
#include <utility>

namespace {

constexpr std::uint32_t kTeal = 0x00808000;
constexpr std::uint32_t kLightCyan = 0x00FFFFC0;

void setColour(QWidget *widget, QPalette::ColorRole role, std::uint32_t value) {
  QPalette palette = widget->palette();
  palette.setColor(role, colour::toQColor(value));
  widget->setPalette(palette);
}

} // namespace

Form1::Form1(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
  setWindowTitle(QStringLiteral("Form1"));
  setWindowIcon(QIcon(QStringLiteral(":/assets/window_icon.png")));
  m_background = Picture::fromAsset(QStringLiteral("window_background.jpg"));
  m_messageHook = [this](const QString &text) {
    // Window-modal and shown without a nested event loop: the handler that
    // reports returns at once and the box closes itself when answered.
    auto *box = new QMessageBox(QMessageBox::Information, QStringLiteral("seqrename"), text,
                                QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // A long failure list goes into the box's details so that the box fits on screen.
    const QStringList lines = text.split(QLatin1Char('\n'));
    constexpr int kShownLines = 20;
    if (lines.size() > kShownLines) {
      box->setText(lines.mid(0, kShownLines).join(QLatin1Char('\n')) + QStringLiteral("\n…"));
      box->setDetailedText(text);
    }
    box->open();
  };
  const FormDefinition definition = FormDefinition::load(QStringLiteral(":/assets/Form1.json"));

  Image2 = makeImage(this, QStringLiteral("window_title.jpg"));
  placeTwips(Image2, QRect(0, 0, 7170, 615));
  Image1 = makeImage(this, QStringLiteral("window_strip.jpg"));
  placeTwips(Image1, QRect(375, 6375, 6300, 165));
  // The small pictures lie above the title strip, so that they get the mouse
  // where they overlap it; the start-up places them.
  ImageBTN1 = makeImage(this, QStringLiteral("window_min.jpg"));
  ImageBTN2 = makeImage(this, QStringLiteral("window_min_hover.jpg"));
  ImageBTN3 = makeImage(this, QStringLiteral("window_close.jpg"));
  ImageBTN4 = makeImage(this, QStringLiteral("window_close_hover.jpg"));
  ImageBTN2->hide();
  ImageBTN4->hide();

  Text1 = new AddressBox(filelistintake::initialAddress(), this);
  setColour(Text1, QPalette::Text, 0x000000FF);
  placeTwips(Text1, QRect(225, 750, 4740, 315));

  List1 = new FileListBox(this);
  setColour(List1, QPalette::Text, 0x00FF8080);
  placeTwips(List1, QRect(225, 1125, 4740, 5100));
  connect(List1, &FileListBox::dropped, this, &Form1::List1_OLEDragDrop);
  connect(List1, &FileListBox::edited, this, &Form1::List1_edited);
  m_batch = new BatchController(this, List1, [this](const QString &text) { showMessage(text); });
  connect(m_batch, &BatchController::busyChanged, this, &Form1::lockInputs);
  m_sorter = new ListSorter(this, List1);
  connect(List1, &FileListBox::sortRequested, this, &Form1::sortList);
  connect(m_sorter, &ListSorter::busyChanged, this, [this](bool busy) {
    lockInputs(busy);
    // No batch (Ctrl+Z's undo) may move the entries whose order is being
    // worked out.
    if (busy)
      m_batch->undoAction()->setEnabled(false);
    else
      m_batch->refreshUndo();
  });
  connect(List1, &FileListBox::contextMenuAboutToShow, this, [this](QMenu *menu) {
    m_batch->refreshUndo();
    QAction *first = menu->actions().value(0);
    menu->insertAction(first, m_batch->undoAction());
    menu->insertSeparator(first);
  });

  ROButton1 = createStoredControl<ROButton>(this, definition, QStringLiteral("ROButton1"),
                                            QRect(5175, 900, 1665, 315));
  connect(ROButton1, &ROButton::Click, this, &Form1::ROButton1_Click);

  RenameText1 = new QPlainTextEdit(this);
  setColour(RenameText1, QPalette::Text, 0x00008000);
  placeTwips(RenameText1, QRect(5175, 1350, 1665, 540));

  GifPlay1 = createStoredControl<GifPlay>(this, definition, QStringLiteral("GifPlay1"),
                                          QRect(5625, 2175, 1330, 465));

  AboutButton2 = createStoredControl<ROButton>(this, definition, QStringLiteral("AboutButton2"),
                                               QRect(5100, 2250, 465, 165));
  connect(AboutButton2, &ROButton::Click, this, &Form1::AboutButton2_Click);

  AboutButton1 = createStoredControl<ROButton>(this, definition, QStringLiteral("AboutButton1"),
                                               QRect(5100, 2475, 465, 165));
  connect(AboutButton1, &ROButton::Click, this, &Form1::AboutButton1_Click);

  Option3 = makeOption(this);
  Option3->setChecked(true);
  placeTwips(Option3, QRect(5250, 3075, 180, 195));
  Label2 = makeLabel(this, QStringLiteral("十位增加数字\"0\""), kTeal);
  placeTwips(Label2, QRect(5475, 3075, 1365, 240));
  Option4 = makeOption(this);
  placeTwips(Option4, QRect(5250, 3375, 180, 195));
  Label3 = makeLabel(this, QStringLiteral("个位为单数字"), kTeal);
  placeTwips(Label3, QRect(5475, 3375, 1140, 240));

  // The drop-mode pair lives in its own container so that it is a group of its own.
  Picture1 = makeImage(this, QStringLiteral("window_panel.jpg"));
  placeTwips(Picture1, QRect(5100, 3975, 1890, 915));
  Option1 = makeOption(Picture1);
  Option1->setChecked(true);
  placeTwips(Option1, QRect(150, 165, 180, 195));
  Label5 = makeLabel(Picture1, QStringLiteral("拖入后清空列表"), kTeal);
  placeTwips(Label5, QRect(375, 150, 1365, 240));
  Option2 = makeOption(Picture1);
  placeTwips(Option2, QRect(150, 465, 180, 195));
  Label4 = makeLabel(Picture1, QStringLiteral("拖入后追加条目"), kTeal);
  placeTwips(Label4, QRect(375, 450, 1290, 240));

  // Each pair is a group of its own for the keyboard too (Qt would otherwise
  // count the drop pair, a grandchild, into the numbering pair): Tab stops
  // once in each pair, and the arrow keys move within it.
  for (const auto &pair : {std::pair(Option3, Option4), std::pair(Option1, Option2)}) {
    auto *group = new QButtonGroup(this);
    group->addButton(pair.first);
    group->addButton(pair.second);
  }

  // The count label reaches the window's right edge (7170 twips) rather than
  // 1815 twips: at that width a five-digit count would be cut to three digits.
  // Nothing else lies to its right.
  Label1 = makeLabel(this, filelistintake::countCaption(), 0x00808080);
  placeTwips(Label1, QRect(5100, 5100, 7170 - 5100, 240));

  ROButton2 = createStoredControl<ROButton>(this, definition, QStringLiteral("ROButton2"),
                                            QRect(5100, 5550, 1740, 690));
  connect(ROButton2, &ROButton::Click, this, &Form1::RenameRun);

  // The preview: each tooltip is worked out from the list and the settings of
  // the moment it shows, so it follows every change and costs nothing before.
  List1->setToolTipSource([this](int row) {
    return renamepreview::entryText(List1->nativePaths().at(row), row, RenameText1->toPlainText(),
                                    Option3->isChecked());
  });
  ROButton2->setToolTipSource([this] {
    return renamepreview::batchText(List1->nativePaths(), RenameText1->toPlainText(),
                                    Option3->isChecked());
  });

  // Designed on the form but below its visible area; it has no role.
  pathText = new QLineEdit(QStringLiteral("Text1"), this);
  placeTwips(pathText, QRect(5925, 6900, 3765, 390));

  makeFrameLines();
  for (ImageControl *image : {ImageBTN1, ImageBTN2, ImageBTN3, ImageBTN4})
    image->raise();
  // Each pair is one button to assistive technologies, whichever look shows.
  for (ImageControl *image : {ImageBTN1, ImageBTN2})
    accessiblerole::setRole(image, QAccessible::Button, tr("minimise"));
  for (ImageControl *image : {ImageBTN3, ImageBTN4})
    accessiblerole::setRole(image, QAccessible::Button, tr("close"));
  setKeyboardOrder();

  m_mover = new WindowMover(this);
  connect(Image2, &ImageControl::MouseDown, this, &Form1::Image2_MouseDown);
  connect(Image2, &ImageControl::MouseMove, this, &Form1::Image2_MouseMove);
  connect(ImageBTN1, &ImageControl::MouseMove, this, &Form1::ImageBTN1_MouseMove);
  connect(ImageBTN3, &ImageControl::MouseMove, this, &Form1::ImageBTN3_MouseMove);
  connect(ImageBTN2, &ImageControl::Click, this, [this] { setWindowState(Qt::WindowMinimized); });
  connect(ImageBTN4, &ImageControl::Click, this, [] { QCoreApplication::exit(0); });

  Form_Load();
}

void Form1::Form_Load() {
  // The list takes drops from here on (FileListBox accepts file lists only).
  List1->setAcceptDrops(true);
  GifPlay1->Play(logoPath(), true);
  resize(width(), twips::toPixels(6690, logicalDpiY()));
  resize(twips::toPixels(7170, logicalDpiX()), height());
  placeTwips(ImageBTN1, QRect(6450, 90, 150, 225));
  placeTwips(ImageBTN2, QRect(6450, 90, 150, 225));
  placeTwips(ImageBTN3, QRect(6910, 90, 150, 225));
  placeTwips(ImageBTN4, QRect(6910, 90, 150, 225));
}

void Form1::setKeyboardOrder() {
  // Tab follows the workflow: fill the list, pick a piece of its path, copy
  // it, edit the base name, choose the numbering and the drop mode, rename;
  // then the Me and Web buttons. A tab typed into the base name moves on, as
  // a base name cannot hold one, and the unused pathText takes no focus.
  RenameText1->setTabChangesFocus(true);
  pathText->setFocusPolicy(Qt::NoFocus);
  QWidget *const order[] = {List1,   Text1,   ROButton1, RenameText1,  Option3,     Option4,
                            Option1, Option2, ROButton2, AboutButton2, AboutButton1};
  for (std::size_t i = 1; i < std::size(order); ++i)
    setTabOrder(order[i - 1], order[i]);
}

void Form1::makeFrameLines() {
  // Three raised frames of one-pixel lines: white top and left edges, grey
  // bottom and right ones, the right edge 15 twips inside the horizontal ends.
  struct Line {
    const char *name;
    bool inPicture1;
    int x1, y1, x2, y2;
    std::uint32_t colour;
  };
  constexpr std::uint32_t kWhite = 0x00FFFFFF, kGrey = 0x00808080;
  static const Line lines[] = {
      {"Line11", false, 5100, 750, 6975, 750, kWhite},
      {"Line12", false, 5100, 750, 5100, 2025, kWhite},
      {"Line9", false, 5100, 2025, 6975, 2025, kGrey},
      {"Line10", false, 6960, 750, 6960, 2025, kGrey},
      {"Line3", false, 5100, 2925, 6975, 2925, kWhite},
      {"Line4", false, 5100, 2925, 5100, 3675, kWhite},
      {"Line1", false, 5100, 3675, 6975, 3675, kGrey},
      {"Line2", false, 6960, 2925, 6960, 3675, kGrey},
      {"Line7", true, 0, 0, 1875, 0, kWhite},
      {"Line8", true, 0, 0, 0, 825, kWhite},
      {"Line5", true, 0, 825, 1875, 825, kGrey},
      {"Line6", true, 1860, 0, 1860, 825, kGrey},
  };
  const double dpiX = logicalDpiX(), dpiY = logicalDpiY();
  for (const Line &edge : lines) {
    auto *line = new QWidget(edge.inPicture1 ? static_cast<QWidget *>(Picture1) : this);
    line->setObjectName(QLatin1String(edge.name));
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->setAutoFillBackground(true);
    setColour(line, QPalette::Window, edge.colour);
    const int left = twips::toPixels(edge.x1, dpiX), top = twips::toPixels(edge.y1, dpiY);
    line->setGeometry(left, top, std::max(1, twips::toPixels(edge.x2, dpiX) - left + 1),
                      std::max(1, twips::toPixels(edge.y2, dpiY) - top + 1));
  }
}

void Form1::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.drawImage(0, 0, m_background.forRatio(devicePixelRatioF()));
}

void Form1::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  // A batch that did not end is offered for recovery once the window is up.
  if (!m_shownOnce) {
    m_shownOnce = true;
    QTimer::singleShot(0, m_batch, &BatchController::checkJournal);
  }
}

void Form1::changeEvent(QEvent *event) {
  QWidget::changeEvent(event);
  // Another program (the command line) may have completed or undone a batch.
  if (event->type() == QEvent::ActivationChange && m_batch && isActiveWindow() &&
      !m_batch->busy() && !m_sorter->busy())
    m_batch->refreshUndo();
}

void Form1::lockInputs(bool locked) {
  // Every control but the logo, which keeps playing. Separate windows (the
  // About window, the batch's dialogs) are not controls of this one.
  if (locked) {
    m_lockedFocus = focusWidget();
    for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
      if (child == GifPlay1 || child->isWindow() || !child->isEnabled())
        continue;
      child->setEnabled(false);
      m_locked.append(child);
    }
    return;
  }
  for (const QPointer<QWidget> &child : std::as_const(m_locked)) {
    if (child)
      child->setEnabled(true);
  }
  m_locked.clear();
  if (m_lockedFocus)
    m_lockedFocus->setFocus();
  m_lockedFocus = nullptr;
}

ImageControl *Form1::makeImage(QWidget *parent, const QString &asset) {
  auto *image = new ImageControl(parent);
  image->setPicture(Picture::fromAsset(asset));
  return image;
}

QLabel *Form1::makeLabel(QWidget *parent, const QString &caption, std::uint32_t textColour) {
  auto *label = new QLabel(caption, parent);
  setColour(label, QPalette::WindowText, textColour);
  label->installEventFilter(this);
  return label;
}

QRadioButton *Form1::makeOption(QWidget *parent) {
  auto *option = new QRadioButton(parent);
  setColour(option, option->backgroundRole(), kLightCyan);
  option->setAutoFillBackground(true);
  return option;
}

bool Form1::eventFilter(QObject *watched, QEvent *event) {
  // Filters see events before a disabled label drops them: a locked window
  // changes no option.
  if (event->type() == QEvent::MouseButtonRelease && static_cast<QWidget *>(watched)->isEnabled()) {
    QRadioButton *target = watched == Label2   ? Option3
                           : watched == Label3 ? Option4
                           : watched == Label5 ? Option1
                           : watched == Label4 ? Option2
                                               : nullptr;
    if (target)
      target->setChecked(true);
  }
  return QWidget::eventFilter(watched, event);
}

QString Form1::ParsePath(const QString &sPathIn) const {
  return pathhelpers::ParsePath(sPathIn);
}

QString Form1::ParseFileName(const QString &sFileIn) const {
  return pathhelpers::ParseFileName(sFileIn);
}

QString Form1::GetFileExt(const QString &sfilename) const {
  return pathhelpers::GetFileExt(sfilename);
}

void Form1::showMessage(const QString &text) {
  if (m_messageHook)
    m_messageHook(text);
}

void Form1::List1_OLEDragDrop(const QMimeData *data) {
  takeIntoList(Option1->isChecked(), filelistintake::droppedPaths(data));
}

void Form1::openPaths(const QList<QByteArray> &paths) {
  takeIntoList(true, paths);
}

void Form1::takeIntoList(bool replace, const QList<QByteArray> &paths) {
  const QFontMetricsF metrics(font());
  const double twipsPerPixel = twips::perPixel(logicalDpiX());
  const filelistintake::Intake intake = filelistintake::takeDrop(
      replace ? filelistintake::DropMode::Replace : filelistintake::DropMode::Append,
      List1->count(), paths,
      [&](const QString &text) { return metrics.horizontalAdvance(text) * twipsPerPixel; });
  if (!intake.hasFiles)
    return;
  if (intake.clearFirst)
    List1->clear();
  List1->addNativePaths(intake.added);
  if (intake.extentPixels >= 0)
    List1->setHorizontalExtent(intake.extentPixels);
  Text1->setText(intake.addressText);
  Text1->setCursorPosition(0);
  Label1->setText(intake.countCaption);
  if (intake.notAdded > 0)
    showMessage(filelistintake::capMessage(intake.notAdded));
}

void Form1::List1_edited() {
  // The same text as after a drop, so that the label always tells the count.
  Label1->setText(filelistintake::countCaption(List1->count()));
}

void Form1::sortList(order::Key key) {
  if (!m_batch->busy())
    m_sorter->sort(key);
}

void Form1::RenameRun() {
  if (m_sorter->busy())
    return;
  m_batch->renameList(RenameText1->toPlainText(), Option3->isChecked());
}

void Form1::Image2_MouseDown(int, int, float x, float y) {
  const QPointF local(twips::toPixelsF(x, logicalDpiX()), twips::toPixelsF(y, logicalDpiY()));
  m_mover->begin(Image2->mapToGlobal(local));
}

void Form1::Image2_MouseMove() {
  ImageBTN1->show();
  ImageBTN3->show();
  ImageBTN2->hide();
  ImageBTN4->hide();
}

void Form1::ImageBTN1_MouseMove() {
  ImageBTN1->hide();
  ImageBTN2->show();
}

void Form1::ImageBTN3_MouseMove() {
  ImageBTN3->hide();
  ImageBTN4->show();
}

void Form1::ROButton1_Click() {
  RenameText1->setPlainText(Text1->selectedText());
}

void Form1::AboutButton1_Click() {
  const QUrl home(QStringLiteral("https://") + QStringLiteral(SEQ_HOME_PAGE) + QLatin1Char('/'));
  if (!QDesktopServices::openUrl(home))
    showMessage(tr("Could not open %1 in a web browser.").arg(home.toString()));
}

void Form1::AboutButton2_Click() {
  if (!m_about)
    m_about = new Form2(this);
  // Both windows' top-left corners on one spot of the screen.
  m_about->move(pos());
  m_about->setWindowModality(Qt::ApplicationModal);
  m_about->show();
}
