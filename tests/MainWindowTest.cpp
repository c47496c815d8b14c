/*
 * Drives the main window end to end on the offscreen platform. It checks its twip-based geometry,
 * the hover pictures that swap in pairs, dropping files into the list, copying a selection into
 * the rename box, running a rename batch, the About window, and the Web button's browser call.
 * Helpers turn twip rectangles into pixels with the form's own DPI, send a drag-enter and drop
 * pair to the list, and click skinned buttons on their face. Each test builds its own Form1. Where
 * a message hook is set, it collects what the window would tell the user, so a test can require
 * that nothing was reported.
 */
#include "app/FileListBox.h"
#include "app/Form1.h"
#include "app/Form2.h"
#include "app/ImageControl.h"
#include "app/TwipsRect.h"
#include "button/PictureBox.h"
#include "button/ROButton.h"
#include "gif/GifPlay.h"
#include "support/WindowSupport.h"

#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Stands in for the desktop's browser: records what the Web button opens.
class UrlCatcher : public QObject {
  Q_OBJECT
public:
  // Keeps the URLs in the order they were opened; the Web button test requires exactly one.
  QList<QUrl> opened;
public slots:
  // Must be a slot, because QDesktopServices::setUrlHandler invokes the handler by its method
  // name, "openUrl".
  void openUrl(const QUrl &url) { opened << url; }
};

// Both events go to the list's viewport, which is the widget a list view receives drag and drop
// on, with the enter first as in a real drag. The mime data lives on this stack frame, which is
// enough because sendEvent delivers each event before it returns.
void dropFiles(Form1 &form, const QStringList &paths) {
  QMimeData data;
  QList<QUrl> urls;
  for (const QString &path : paths)
    urls << QUrl::fromLocalFile(path);
  data.setUrls(urls);
  QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(form.List1->viewport(), &enter);
  QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(form.List1->viewport(), &drop);
}

// A left click on a skinned button's face, as the user makes it.
void clickButton(ROButton *button) {
  // The move before the click lets the button see the pointer arrive, as it would before a real
  // press. The click then lands on the centre of the face.
  QWidget *face = button->face();
  const QPoint middle = face->rect().center();
  QTest::mouseMove(face, middle);
  QTest::mouseClick(face, Qt::LeftButton, Qt::NoModifier, middle);
}

// Converts with the form's own logical DPI, so expectations follow whatever DPI the platform
// reports. At 96 DPI a pixel is 15 twips, so the 7170 x 6690 twip form is 478 x 446 pixels.
QRect twipsRect(const QWidget &form, int left, int top, int width, int height) {
  return twipsRectToPixels(QRect(left, top, width, height), form.logicalDpiX(), form.logicalDpiY());
}

} // namespace

// ImageBTN1 and ImageBTN2 share one rectangle and ImageBTN3 and ImageBTN4 share another; at rest
// only the first picture of each pair is shown.
TEST(MainWindow, StartsAtItsSizeWithTheImagePairsPlaced) {
  Form1 form;
  form.show();
  EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(form.size(), twipsRect(form, 0, 0, 7170, 6690).size());
  EXPECT_EQ(form.ImageBTN1->geometry(), twipsRect(form, 6450, 90, 150, 225));
  EXPECT_EQ(form.ImageBTN2->geometry(), twipsRect(form, 6450, 90, 150, 225));
  EXPECT_EQ(form.ImageBTN3->geometry(), twipsRect(form, 6910, 90, 150, 225));
  EXPECT_EQ(form.ImageBTN4->geometry(), twipsRect(form, 6910, 90, 150, 225));
  EXPECT_TRUE(form.ImageBTN1->isVisible());
  EXPECT_FALSE(form.ImageBTN2->isVisible());
  EXPECT_TRUE(form.ImageBTN3->isVisible());
  EXPECT_FALSE(form.ImageBTN4->isVisible());
  // pathText is on the form but below its visible area.
  EXPECT_GE(form.pathText->y(), form.height());
  EXPECT_EQ(form.ROButton2->caption(), QStringLiteral("改 名 ！"));
  // More than one frame shows that the animation loaded and can play.
  EXPECT_GT(form.GifPlay1->GetFrameNum(), 1);
}

TEST(MainWindow, HoverLooksFollowThePairsAndTheTitleStrip) {
  Form1 form;
  form.show();
  // Hovering swaps a pair's pictures, and each pair does so on its own, so both pairs can show
  // their hover pictures at the same time.
  QTest::mouseMove(form.ImageBTN1, QPoint(3, 3));
  EXPECT_FALSE(form.ImageBTN1->isVisible());
  EXPECT_TRUE(form.ImageBTN2->isVisible());
  QTest::mouseMove(form.ImageBTN3, QPoint(3, 3));
  EXPECT_TRUE(form.ImageBTN4->isVisible());
  // Leaving a pair keeps its hover look until the mouse crosses the title strip.
  QTest::mouseMove(form.Image2, QPoint(40, 10));
  EXPECT_TRUE(form.ImageBTN1->isVisible());
  EXPECT_FALSE(form.ImageBTN2->isVisible());
  EXPECT_TRUE(form.ImageBTN3->isVisible());
  EXPECT_FALSE(form.ImageBTN4->isVisible());
}

TEST(MainWindow, DropCopySelectionRenameAndAboutEndToEnd) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QStringList paths;
  // The five names cover two shared extensions, a plain one, none at all and a double one; writing
  // each name as the file's contents makes no file empty.
  for (const char *name : {"a.jpg", "b.jpg", "c.txt", "d", "e.tar.gz"}) {
    QFile file(dir.filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(name);
    paths << file.fileName();
  }

  Form1 form;
  QStringList messages;
  form.setMessageHook([&](const QString &text) { messages << text; });
  form.move(120, 70);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

  dropFiles(form, paths);
  EXPECT_EQ(form.List1->count(), 5);
  // The address box shows the first dropped path.
  EXPECT_EQ(form.Text1->text(), paths.first());

  // Select the folder's last name in the address box and copy it.
  const QString folderName = QDir(dir.path()).dirName();
  form.Text1->setFocus();
  // The selection starts where the folder's name first appears in that path and covers exactly its
  // length.
  form.Text1->setSelection(paths.first().indexOf(folderName), folderName.size());
  clickButton(form.ROButton1);
  EXPECT_EQ(form.RenameText1->toPlainText(), folderName);

  clickButton(form.ROButton2);
  ASSERT_TRUE(testsupport::waitForBatch(form));
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
  const QDir folder(dir.path());
  // A new name is the base name, "_", a two-digit position and the last extension. For example,
  // "e.tar.gz" at position 5 becomes "<folder>_05.gz", and "d" at position 4 gets no extension.
  for (const char *name : {"_01.jpg", "_02.jpg", "_03.txt", "_04", "_05.gz"})
    EXPECT_TRUE(folder.exists(folderName + QLatin1String(name))) << name;

  // The About window opens on the main window's corner, closes by Exit and
  // opens again with a logo of its own.
  clickButton(form.AboutButton2);
  // The QPointer becomes null once the window is deleted, which is what the check after Exit
  // relies on.
  QPointer<Form2> first = form.aboutWindow();
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->isVisible());
  EXPECT_TRUE(first->isModal());
  EXPECT_EQ(first->pos(), form.pos());
  EXPECT_GT(first->GifPlay1->GetFrameNum(), 1);
  clickButton(first->Abtton1);
  // Runs the pending deferred deletions now, so a window deleted with deleteLater after Exit is
  // really gone before the checks.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull());
  EXPECT_EQ(form.aboutWindow(), nullptr);

  // Moving the form first shows that the second window takes the form's position at the moment it
  // opens.
  form.move(300, 200);
  clickButton(form.AboutButton2);
  QPointer<Form2> second = form.aboutWindow();
  ASSERT_TRUE(second);
  EXPECT_EQ(second->pos(), QPoint(300, 200));
  EXPECT_GT(second->GifPlay1->GetFrameNum(), 1);
  second->close();
}

TEST(MainWindow, WebButtonOpensTheHomePage) {
  UrlCatcher catcher;
  // Routes https links to the catcher instead of a browser. The handler is removed straight after
  // the click so that later tests use the platform default again.
  QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "openUrl");
  Form1 form;
  QStringList messages;
  form.setMessageHook([&](const QString &text) { messages << text; });
  form.show();
  clickButton(form.AboutButton1);
  QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
  ASSERT_EQ(catcher.opened.size(), 1);
  // Only the host is compared, so the path and query of the home page address do not matter.
  EXPECT_EQ(catcher.opened.first().host(), QStringLiteral(SEQ_HOME_PAGE));
  EXPECT_TRUE(messages.isEmpty());
}

TEST(MainWindow, WebButtonTellsTheUserWhenNoBrowserOpens) {
  // The offscreen platform has no desktop services: opening any page fails.
  Form1 form;
  QStringList messages;
  form.setMessageHook([&](const QString &text) { messages << text; });
  form.show();
  clickButton(form.AboutButton1);
  ASSERT_EQ(messages.size(), 1);
  // The message carries the page address, so the user can still reach it by hand.
  EXPECT_TRUE(messages.first().contains(QStringLiteral(SEQ_HOME_PAGE)));
}

TEST(MainWindow, MinimisePictureMinimisesTheWindow) {
  Form1 form;
  form.show();
  // The hover brings up ImageBTN2, the picture that takes the minimise click.
  QTest::mouseMove(form.ImageBTN1, QPoint(3, 3));
  QTest::mouseClick(form.ImageBTN2, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
  EXPECT_TRUE(form.windowState().testFlag(Qt::WindowMinimized));
}

#include "MainWindowTest.moc"
