#include "platform/Translation.h"
#include "app/FileListBox.h"
#include "app/FileListIntake.h"
#include "app/Form1.h"
#include "button/ROButton.h"
#include "platform/NoReplaceRename.h"

#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cerrno>
#include <gtest/gtest.h>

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

// The window's captions are fixed texts: the same in every locale.
void expectFixedCaptions(const Form1 &form) {
  EXPECT_EQ(form.Label1->text(), QStringLiteral("列表中共有文件："));
  EXPECT_EQ(form.Label2->text(), QStringLiteral("十位增加数字\"0\""));
  EXPECT_EQ(form.Label3->text(), QStringLiteral("个位为单数字"));
  EXPECT_EQ(form.Label4->text(), QStringLiteral("拖入后追加条目"));
  EXPECT_EQ(form.Label5->text(), QStringLiteral("拖入后清空列表"));
  EXPECT_EQ(form.ROButton1->caption(), QStringLiteral("拷贝 选择文字"));
  EXPECT_EQ(form.ROButton2->caption(), QStringLiteral("改 名 ！"));
  EXPECT_EQ(form.AboutButton1->caption(), QStringLiteral(" Web"));
  EXPECT_EQ(form.AboutButton2->caption(), QStringLiteral("  Me"));
  EXPECT_EQ(form.Text1->text(), QStringLiteral("[Address]"));
}

TEST(Translation, MessagesFollowTheLocaleCaptionsDoNot) {
  const QString chineseCap =
      QStringLiteral("列表最多容纳 32767 个条目，拖入的路径中有 5 个未添加。");
  const QString chineseTab =
      QStringLiteral("基础名称含有制表符，文件名中不能出现该字符。未改名任何文件。");
  const struct {
    const char *locale;
    QString capMessage, baseNameMessage, targetExists, okButton;
  } cases[] = {
      {"zh_CN", chineseCap, chineseTab, QStringLiteral("目标已存在"), QStringLiteral("确定")},
      // No French translation: French users read the window's language.
      {"fr_FR", chineseCap, chineseTab, QStringLiteral("目标已存在"), QStringLiteral("确定")},
      {"en_US",
       QStringLiteral("The list holds at most 32767 entries. 5 dropped path(s) were not added."),
       QStringLiteral("The base name holds a tab, which file names cannot hold. "
                      "Nothing was renamed."),
       QStringLiteral("target exists"), QStringLiteral("OK")},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.locale);
    const Translation translation{QLocale(QString::fromLatin1(c.locale))};
    EXPECT_EQ(filelistintake::capMessage(5), c.capMessage);
    EXPECT_EQ(fsReason(EEXIST), c.targetExists);
    QMessageBox box(QMessageBox::Information, QString(), QString(), QMessageBox::Ok);
    EXPECT_EQ(box.button(QMessageBox::Ok)->text(), c.okButton);

    // A message the window itself shows, built after the language was chosen.
    Form1 form;
    QStringList shown;
    form.setMessageHook([&](const QString &text) { shown << text; });
    form.List1->addEntries({QDir::temp().filePath(QStringLiteral("seqrename-absent.txt"))});
    form.RenameText1->setPlainText(QStringLiteral("a\tb"));
    form.RenameRun();
    EXPECT_EQ(shown, QStringList{c.baseNameMessage});
    expectFixedCaptions(form);
  }
}

namespace {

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
      messages.back().translation =
          xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    }
  }
  EXPECT_FALSE(xml.hasError()) << qPrintable(path) << ": " << qPrintable(xml.errorString());
  return messages;
}

QSet<QString> placeholders(const QString &text) {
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
    ASSERT_TRUE(QFile::copy(translations.filePath(name), copy));
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(SEQ_LUPDATE),
                  {QStringLiteral("-locations"), QStringLiteral("none"),
                   QStringLiteral("@" SEQ_BINARY_DIR "/translations/lupdate-sources.lst"),
                   QStringLiteral("-ts"), copy});
    ASSERT_TRUE(lupdate.waitForFinished(120000)) << qPrintable(lupdate.errorString());
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAll().constData();

    const QVector<Message> messages = readCatalogue(copy);
    EXPECT_FALSE(messages.isEmpty());
    for (const Message &m : messages) {
      if (m.type == QLatin1String("vanished") || m.type == QLatin1String("obsolete"))
        continue; // no longer in the sources
      const QString where = m.context + QStringLiteral(": ") + m.source;
      if (m.type == QLatin1String("unfinished") || m.translation.isEmpty()) {
        ADD_FAILURE() << "not translated: " << qPrintable(where);
        continue;
      }
      EXPECT_EQ(placeholders(m.translation), placeholders(m.source))
          << "placeholders differ: " << qPrintable(where);
    }
  }
}
