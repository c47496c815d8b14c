/*
 * Checks the language choice and the translation catalogues. English locales get English and every
 * other locale gets Simplified Chinese, and status texts follow the locale while a Translation is
 * alive. Each .ts file is copied, refreshed with lupdate from the current sources, parsed, and
 * each live message is required to have a finished translation whose placeholders match its
 * source.
 */
#include "platform/Translation.h"
#include "platform/NoReplaceRename.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cerrno>
#include <gtest/gtest.h>

// Other Chinese variants and the "C" locale also fall through to Simplified Chinese.
TEST(Translation, EnglishForEnglishLocalesSimplifiedChineseForEveryOther) {
  const struct {
    const char *locale;
    const char *language;
  } cases[] = {
      {"en_US", "en"},    {"en_GB", "en"},    {"zh_CN", "zh_CN"}, {"zh_TW", "zh_CN"},
      {"fr_FR", "zh_CN"}, {"de_DE", "zh_CN"}, {"ja_JP", "zh_CN"}, {"C", "zh_CN"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(Translation::languageFor(QLocale(QString::fromLatin1(c.locale))),
              QString::fromLatin1(c.language))
        << c.locale;
}

TEST(Translation, MessagesFollowTheLocale) {
  const struct {
    const char *locale;
    QString targetExists;
  } cases[] = {
      {"zh_CN", QStringLiteral("目标已存在")},
      // No French translation: French users read the window's language.
      {"fr_FR", QStringLiteral("目标已存在")},
      {"en_US", QStringLiteral("target exists")},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.locale);
    // A new Translation is built on each pass, and statusText is read while it exists.
    const Translation translation{QLocale(QString::fromLatin1(c.locale))};
    EXPECT_EQ(statusText(Status::fromErrno(EEXIST)), c.targetExists);
  }
}

namespace {

// Holds one catalogue entry. The type is the translation's type attribute, which is empty when
// none is given.
struct Message {
  QString context, source, translation, type;
};

// The messages of a .ts file, in file order.
QVector<Message> readCatalogue(const QString &path) {
  QVector<Message> messages;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "cannot read " << qPrintable(path);
    return messages;
  }
  QXmlStreamReader xml(&file);
  QString context;
  // Only start elements are acted on. A <name> sets the context that is recorded for each message
  // that follows it.
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement)
      continue;
    const auto name = xml.name();
    if (name == QLatin1String("name")) {
      context = xml.readElementText();
    } else if (name == QLatin1String("message")) {
      messages.push_back({context, {}, {}, {}});
    } else if (name == QLatin1String("source") && !messages.isEmpty()) {
      messages.back().source = xml.readElementText();
    } else if (name == QLatin1String("translation") && !messages.isEmpty()) {
      messages.back().type = xml.attributes().value(QLatin1String("type")).toString();
      // IncludeChildElements collects text from nested elements, such as plural forms, instead of
      // failing on them.
      messages.back().translation =
          xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    }
  }
  EXPECT_FALSE(xml.hasError()) << qPrintable(path) << ": " << qPrintable(xml.errorString());
  return messages;
}

QSet<QString> placeholders(const QString &text) {
  // Matches numbered markers such as %1 or %12, and %n. Comparing as sets ignores order and
  // repeats, so "%1 of %2" matches "%2 / %1".
  static const QRegularExpression marker(QStringLiteral("%(?:\\d+|n)"));
  QSet<QString> found;
  for (auto it = marker.globalMatch(text); it.hasNext();)
    found.insert(it.next().captured());
  return found;
}

} // namespace

// Refreshes a copy of each .ts file from the program's sources, as the
// update_translations target does, so that a message added to the sources
// without a translation fails here instead of showing in English.
TEST(Translation, EveryMessageInTheSourcesHasAFinishedTranslationWithItsPlaceholders) {
  const QDir translations(QStringLiteral(SEQ_SOURCE_DIR "/translations"));
  const QStringList tsFiles = translations.entryList({QStringLiteral("*.ts")}, QDir::Files);
  ASSERT_FALSE(tsFiles.isEmpty());
  QTemporaryDir work;
  ASSERT_TRUE(work.isValid());
  for (const QString &name : tsFiles) {
    SCOPED_TRACE(qPrintable(name));
    const QString copy = work.filePath(name);
    // lupdate runs on a copy, so the .ts files in the source tree are never rewritten.
    ASSERT_TRUE(QFile::copy(translations.filePath(name), copy));
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    // -locations none leaves source positions out, and the @ argument reads the list of sources
    // from a file in the build tree.
    lupdate.start(QStringLiteral(SEQ_LUPDATE),
                  {QStringLiteral("-locations"), QStringLiteral("none"),
                   QStringLiteral("@" SEQ_BINARY_DIR "/translations/lupdate-sources.lst"),
                   QStringLiteral("-ts"), copy});
    // Waits up to 120000 ms, that is two minutes.
    ASSERT_TRUE(lupdate.waitForFinished(120000)) << qPrintable(lupdate.errorString());
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAll().constData();

    const QVector<Message> messages = readCatalogue(copy);
    EXPECT_FALSE(messages.isEmpty());
    for (const Message &m : messages) {
      if (m.type == QLatin1String("vanished") || m.type == QLatin1String("obsolete"))
        continue; // no longer in the sources
      const QString where = m.context + QStringLiteral(": ") + m.source;
      // A message counts as untranslated when it is marked unfinished or its text is empty.
      if (m.type == QLatin1String("unfinished") || m.translation.isEmpty()) {
        ADD_FAILURE() << "not translated: " << qPrintable(where);
        continue;
      }
      EXPECT_EQ(placeholders(m.translation), placeholders(m.source))
          << "placeholders differ: " << qPrintable(where);
    }
  }
}
