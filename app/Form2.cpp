/*
 * Builds the About dialog from three parts: a text read from the resources into a borderless,
 * disabled text box, a logo player and an Exit button, the last two placed from the stored form
 * definition. The window size is fixed in twips converted at the screen's DPI. The logo starts
 * playing in the constructor. Exit calls close(), and because of the delete-on-close attribute
 * that destroys the whole dialog.
 */
#include "app/Form2.h"

#include "app/LogoPath.h"
#include "app/StoredControl.h"
#include "app/TwipsRect.h"
#include "button/ROButton.h"
#include "desktop/FormDefinition.h"
#include "gif/GifPlay.h"

#include <QFile>
#include <QIcon>
#include <QPlainTextEdit>

namespace {

// Returns an empty text when the resource cannot be opened, so the box then stays blank. Windows
// line ends become "\n", so each break counts as one line.
QString aboutText() {
  QFile file(QStringLiteral(":/assets/about.txt"));
  if (!file.open(QIODevice::ReadOnly))
    return QString();
  QString text = QString::fromUtf8(file.readAll());
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  // The last line's break would leave an empty line below the text.
  if (text.endsWith(QLatin1Char('\n')))
    text.chop(1);
  return text;
}

} // namespace

Form2::Form2(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  // With this attribute, close() deletes the dialog, so a QPointer held to it, such as Form1's
  // m_about, turns null.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("关于我和我的霁岚网站"));
  setWindowIcon(QIcon(QStringLiteral(":/assets/window_icon.png")));
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);

  Text1 = new QPlainTextEdit(this);
  Text1->setFrameShape(QFrame::NoFrame);
  Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
  // 36 lines must fit the box without scroll bars: the buttons' 8.25 pt.
  QFont textFont = Text1->font();
  textFont.setPointSizeF(8.25);
  Text1->setFont(textFont);
  Text1->setPlainText(aboutText());
  // Disabled, so the text takes no clicks, selection or typing; the palette below keeps it
  // readable.
  Text1->setEnabled(false);
  // Disabled, but on the window's white and dark enough to read.
  QPalette textPalette = Text1->palette();
  textPalette.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
  textPalette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x6d, 0x6d, 0x6d));
  Text1->setPalette(textPalette);
  // The box starts 150 twips from the left edge and spans 3765 by 7140 twips, ending just above
  // the logo at 7275.
  placeTwips(Text1, QRect(150, 0, 3765, 7140));

  const FormDefinition definition = FormDefinition::load(QStringLiteral(":/assets/Form2.json"));

  GifPlay1 = createStoredControl<GifPlay>(this, definition, QStringLiteral("GifPlay1"),
                                          QRect(1200, 7275, 1335, 465));

  Abtton1 = createStoredControl<ROButton>(this, definition, QStringLiteral("Abtton1"),
                                          QRect(3450, 7500, 465, 240));
  connect(Abtton1, &ROButton::Click, this, &Form2::Abtton1_Click);

  // Twips become pixels at the logical DPI: at 96 DPI (15 twips per pixel), 4035 by 7875 twips is
  // 269 by 525 pixels.
  setFixedSize(twips::toPixels(4035, logicalDpiX()), twips::toPixels(7875, logicalDpiY()));

  // Load: the logo starts before the window is first shown.
  GifPlay1->Play(logoPath(), true);
}

// close() sends the usual close event; the delete-on-close attribute then deletes the dialog.
void Form2::Abtton1_Click() {
  close();
}
