#include "desktop/Twips.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

QByteArray aboutBytes() {
  QFile file(QStringLiteral(":/assets/about.txt"));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The About window shows this text as it stands: 36 lines, each ending in
// CR LF, a small ASCII figure on top, rules and block rows between the parts.
TEST(AboutText, HasThirtySixCrLfLinesWithTheFigureOnTop) {
  const QByteArray bytes = aboutBytes();
  ASSERT_FALSE(bytes.isEmpty());
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8.decode(bytes);
  ASSERT_FALSE(utf8.hasError());

  ASSERT_TRUE(text.endsWith(QLatin1String("\r\n")));
  const QStringList lines = text.chopped(2).split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 36);
  for (const QString &line : lines)
    EXPECT_FALSE(line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n')))
        << line.toStdString();

  for (int i = 0; i < 5; ++i) {
    for (const QChar c : lines[i])
      EXPECT_LT(c.unicode(), 0x80) << "figure line " << i + 1;
  }
  EXPECT_TRUE(text.contains(QChar(0x2550)));                       // ═ rule
  EXPECT_TRUE(text.contains(QChar(0x2500)));                       // ─ rule
  EXPECT_TRUE(text.contains(QString(6, QChar(0x2593))));           // ▓ row
  EXPECT_TRUE(lines.last().startsWith(QString(6, QChar(0x2588)))); // █ row closes it
}

// The text must survive the Chinese code page the program's texts are kept
// in: every character representable in GBK.
TEST(AboutText, EveryCharacterIsRepresentableInGbk) {
  QStringEncoder gbk("GBK");
  if (!gbk.isValid())
    GTEST_SKIP() << "this Qt build has no GBK codec";
  const QString text = QString::fromUtf8(aboutBytes());
  for (const QChar c : text) {
    QStringEncoder one("GBK");
    one.encode(QString(c));
    EXPECT_FALSE(one.hasError()) << "U+" << QString::number(c.unicode(), 16).toStdString();
  }
  const QByteArray encoded = gbk.encode(text);
  EXPECT_FALSE(gbk.hasError());
  EXPECT_GT(encoded.size(), 700);
  EXPECT_LT(encoded.size(), 1400);
}

// Contact lines name no real site or address: every host name is one of the
// names reserved for examples.
TEST(AboutText, HostNamesAreReservedExampleNames) {
  const QString text = QString::fromUtf8(aboutBytes());
  const QRegularExpression host(QStringLiteral("[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)*\\.[A-Za-z]{2,}"));
  const QRegularExpression reserved(QStringLiteral("(^|\\.)example\\.(org|net|com)$"));
  int hosts = 0;
  for (auto it = host.globalMatch(text); it.hasNext(); ++hosts) {
    const QString name = it.next().captured();
    EXPECT_TRUE(reserved.match(name).hasMatch()) << name.toStdString();
  }
  EXPECT_GT(hosts, 0);
}

// Renders the text as the About window's disabled, borderless text box shows
// it, in the window's font at 8.25 pt (11 px at 96 DPI), and saves
// screenshots/about_text_preview.png in the build folder, to be looked at.
// The box has no scroll bars, so all 36 lines must fit its height.
TEST(AboutText, PreviewFitsTheTextBox) {
  QPlainTextEdit box;
  box.setFrameShape(QFrame::NoFrame);
  box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box.setLineWrapMode(QPlainTextEdit::NoWrap);
  box.setEnabled(false);
  QFont font = box.font();
  font.setPixelSize(11);
  box.setFont(font);
  box.setPlainText(QString::fromUtf8(aboutBytes()));
  box.resize(twips::toPixels(3765), twips::toPixels(7140));

  const QString path = testsupport::buildPath(QStringLiteral("screenshots/about_text_preview.png"));
  ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
  ASSERT_TRUE(box.grab().save(path));

  QTextDocument *document = box.document();
  qreal height = 2 * document->documentMargin();
  qreal width = 0;
  QTextBlock block = document->begin();
  for (int i = 0; i < 36 && block.isValid(); ++i, block = block.next()) {
    const QRectF rect = document->documentLayout()->blockBoundingRect(block);
    height += rect.height();
    width = std::max(width, block.layout()->maximumWidth());
  }
  EXPECT_LE(height, box.height());
  EXPECT_LE(width + 2 * document->documentMargin(), box.width());
}
