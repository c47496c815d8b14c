#include "app/FileListBox.h"
#include "app/FileListIntake.h"
#include "app/Form1.h"
#include "button/ROButton.h"
#include "platform/Translation.h"

#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

// The window's side of the language choice (platform/Translation.h): its
// messages and Qt's standard buttons follow the locale, its captions do not.

namespace {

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

} // namespace

TEST(WindowLanguage, MessagesFollowTheLocaleCaptionsDoNot) {
  const QString chineseCap =
      QStringLiteral("列表最多容纳 32767 个条目，拖入的路径中有 5 个未添加。");
  const QString chineseTab =
      QStringLiteral("基础名称含有制表符，文件名中不能出现该字符。未改名任何文件。");
  const struct {
    const char *locale;
    QString capMessage, baseNameMessage, okButton;
  } cases[] = {
      {"zh_CN", chineseCap, chineseTab, QStringLiteral("确定")},
      // No French translation: French users read the window's language.
      {"fr_FR", chineseCap, chineseTab, QStringLiteral("确定")},
      {"en_US",
       QStringLiteral("The list holds at most 32767 entries. 5 dropped path(s) were not added."),
       QStringLiteral("The base name holds a tab, which file names cannot hold. "
                      "Nothing was renamed."),
       QStringLiteral("OK")},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.locale);
    const Translation translation{QLocale(QString::fromLatin1(c.locale))};
    EXPECT_EQ(filelistintake::capMessage(5), c.capMessage);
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
