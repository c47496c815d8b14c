#include "app/Form1.h"

#include "app/FileListBox.h"
#include "app/FileListIntake.h"
#include "app/PathHelpers.h"
#include "app/RenameRun.h"
#include "app/TwipsRect.h"
#include "platform/Colour.h"
#include "platform/Twips.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr std::uint32_t kTeal = 0x00808000;
constexpr std::uint32_t kLightCyan = 0x00FFFFC0;

void setColour(QWidget *widget, QPalette::ColorRole role, std::uint32_t value) {
  QPalette palette = widget->palette();
  palette.setColor(role, colour::toQColor(value));
  widget->setPalette(palette);
}

} // namespace

Form1::Form1(QWidget *parent) : QWidget(parent) {
  setWindowTitle(QStringLiteral("Form1"));
  m_messageHook = [this](const QString &text) {
    // A long failure list goes into the box's details so that the box fits on screen.
    QMessageBox box(QMessageBox::Information, QStringLiteral("seqrename"), text, QMessageBox::Ok,
                    this);
    const QStringList lines = text.split(QLatin1Char('\n'));
    constexpr int kShownLines = 20;
    if (lines.size() > kShownLines) {
      box.setText(lines.mid(0, kShownLines).join(QLatin1Char('\n')) + QStringLiteral("\n…"));
      box.setDetailedText(text);
    }
    box.exec();
  };

  Text1 = new QLineEdit(filelistintake::initialAddress(), this);
  setColour(Text1, QPalette::Text, 0x000000FF);
  placeTwips(Text1, 225, 750, 4740, 315);

  List1 = new FileListBox(this);
  setColour(List1, QPalette::Text, 0x00FF8080);
  placeTwips(List1, 225, 1125, 4740, 5100);
  connect(List1, &FileListBox::dropped, this, &Form1::List1_OLEDragDrop);

  RenameText1 = new QPlainTextEdit(this);
  setColour(RenameText1, QPalette::Text, 0x00008000);
  placeTwips(RenameText1, 5175, 1350, 1665, 540);

  Option3 = makeOption(this);
  Option3->setChecked(true);
  placeTwips(Option3, 5250, 3075, 180, 195);
  Label2 = makeLabel(this, QStringLiteral("十位增加数字\"0\""), kTeal);
  placeTwips(Label2, 5475, 3075, 1365, 240);
  Option4 = makeOption(this);
  placeTwips(Option4, 5250, 3375, 180, 195);
  Label3 = makeLabel(this, QStringLiteral("个位为单数字"), kTeal);
  placeTwips(Label3, 5475, 3375, 1140, 240);

  // The drop-mode pair lives in its own container so that it is a group of its own.
  Picture1 = new QWidget(this);
  placeTwips(Picture1, 5100, 3975, 1890, 915);
  Option1 = makeOption(Picture1);
  Option1->setChecked(true);
  placeTwips(Option1, 150, 165, 180, 195);
  Label5 = makeLabel(Picture1, QStringLiteral("拖入后清空列表"), kTeal);
  placeTwips(Label5, 375, 150, 1365, 240);
  Option2 = makeOption(Picture1);
  placeTwips(Option2, 150, 465, 180, 195);
  Label4 = makeLabel(Picture1, QStringLiteral("拖入后追加条目"), kTeal);
  placeTwips(Label4, 375, 450, 1290, 240);

  Label1 = makeLabel(this, filelistintake::countCaption(), 0x00808080);
  placeTwips(Label1, 5100, 5100, 1815, 240);

  ROButton2 = new QPushButton(QStringLiteral("改 名 ！"), this);
  placeTwips(ROButton2, 5100, 5550, 1740, 690);
  connect(ROButton2, &QPushButton::clicked, this, &Form1::RenameRun);

  resize(twips::toPixels(7170, logicalDpiX()), twips::toPixels(6690, logicalDpiY()));
}

void Form1::placeTwips(QWidget *child, int left, int top, int width, int height) {
  child->setGeometry(
      twipsRectToPixels(QRect(left, top, width, height), logicalDpiX(), logicalDpiY()));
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
  if (event->type() == QEvent::MouseButtonRelease) {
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
  const QFontMetricsF metrics(font());
  const double twipsPerPixel = twips::perPixel(logicalDpiX());
  const filelistintake::Intake intake = filelistintake::takeDrop(
      Option1->isChecked() ? filelistintake::DropMode::Replace : filelistintake::DropMode::Append,
      List1->count(), filelistintake::droppedPaths(data),
      [&](const QString &text) { return metrics.horizontalAdvance(text) * twipsPerPixel; });
  if (!intake.hasFiles)
    return;
  if (intake.clearFirst)
    List1->clear();
  List1->addEntries(intake.added);
  if (intake.extentPixels >= 0)
    List1->setHorizontalExtent(intake.extentPixels);
  Text1->setText(intake.addressText);
  Text1->setCursorPosition(0);
  Label1->setText(intake.countCaption);
  if (intake.notAdded > 0)
    showMessage(filelistintake::capMessage(intake.notAdded));
}

void Form1::RenameRun() {
  const int count = List1->count();
  if (count == 0)
    return;
  const QString baseName = RenameText1->toPlainText();
  const QString problem = renamerun::baseNameProblem(baseName);
  if (!problem.isEmpty()) {
    showMessage(problem);
    return;
  }
  const renamerun::Outcome outcome =
      renamerun::perform(renamerun::planRenames(List1->entries(), baseName, Option3->isChecked()));
  // Renamed entries show their new path, so that a second run finds them.
  List1->replaceEntries(outcome.paths);
  const QString report = renamerun::failureReport(outcome.failures, count);
  if (!report.isEmpty())
    showMessage(report);
}
