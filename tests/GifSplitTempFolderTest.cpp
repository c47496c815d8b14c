#include "support/GifPeek.h"
#include "support/GifWriter.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

// An executable of its own: the private temporary folder is made once per
// process, under the temporary folder named when it is first needed, so this
// test must be the first to need it.

using namespace testsupport;

namespace {

// Every file and folder under `root`, relative to it.
QStringList everythingUnder(const QString &root) {
  QStringList result;
  QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext())
    result << QDir(root).relativeFilePath(it.next());
  result.sort();
  return result;
}

} // namespace

TEST(GifSplitTempFolder, FrameFilesStayInThePrivateFolderOrTheSplitFails) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString work = root.filePath(QStringLiteral("work"));
  ASSERT_TRUE(QDir().mkpath(work));
  // Three nested folders of 100 characters: a temporary folder of over 300.
  QString longFolder = root.path();
  for (char letter : {'a', 'b', 'c'})
    longFolder += QLatin1Char('/') + QString(100, QLatin1Char(letter));
  ASSERT_TRUE(QDir().mkpath(longFolder));
  ASSERT_GE(longFolder.size(), 300);

  const QByteArray gif = GifWriter(2, 1, {{0, 0, 0}, {255, 255, 255}})
                             .image(0, 0, 2, 1, {0, 1})
                             .image(0, 0, 2, 1, {1, 0})
                             .trailer()
                             .bytes();
  const QByteArray oldTmpdir = qgetenv("TMPDIR");
  const QString oldCurrent = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(work));

  // A temporary folder that does not exist: no private folder can be made, so
  // no frame file is written, neither there nor in the current folder.
  {
    GifPeek gifs;
    qputenv("TMPDIR", QFile::encodeName(root.filePath(QStringLiteral("missing"))));
    gifs.split(gif);
    EXPECT_TRUE(gifs.frameFileNames.isEmpty());
    EXPECT_TRUE(gifs.m_Pictures.empty());
  }
  EXPECT_FALSE(QFileInfo::exists(root.filePath(QStringLiteral("missing"))));

  // A temporary folder of 300 characters and more: the frames are written in
  // the private folder made under it, and loaded.
  {
    GifPeek gifs;
    qputenv("TMPDIR", QFile::encodeName(longFolder));
    gifs.split(gif);
    ASSERT_EQ(gifs.frameFileNames.size(), 2);
    EXPECT_EQ(gifs.m_Pictures.size(), 2u);
    const QRegularExpression privateFolder(QStringLiteral("^%1/seqrename-%2-[A-Za-z0-9]{6}$")
                                               .arg(QRegularExpression::escape(longFolder))
                                               .arg(getpid()));
    for (const QString &name : gifs.frameFileNames)
      EXPECT_TRUE(privateFolder.match(QFileInfo(name).absolutePath()).hasMatch())
          << qPrintable(name);
  }

  ASSERT_TRUE(QDir::setCurrent(oldCurrent));
  qputenv("TMPDIR", oldTmpdir);
  // Nothing written anywhere else: only the folders made above and the empty
  // private folder are left.
  const QString a = QString(100, QLatin1Char('a')), b = QString(100, QLatin1Char('b')),
                c = QString(100, QLatin1Char('c'));
  const QStringList left = everythingUnder(root.path());
  ASSERT_EQ(left.size(), 5) << qPrintable(left.join('\n'));
  EXPECT_EQ(left[0], a);
  EXPECT_EQ(left[1], a + '/' + b);
  EXPECT_EQ(left[2], a + '/' + b + '/' + c);
  EXPECT_TRUE(left[3].startsWith(left[2] + QStringLiteral("/seqrename-"))) << qPrintable(left[3]);
  EXPECT_EQ(left[4], QStringLiteral("work"));
}
