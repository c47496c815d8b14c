// A stand-in for a file manager in the real X server tests: a small window
// that, when the mouse is pressed on it and dragged, offers local files to
// whatever window the pointer is released over, through the desktop's own
// drag-and-drop protocol (a real drag between two processes).
//
//   DragSource LIST_FILE X Y
//
// LIST_FILE holds the paths to offer, one a line, UTF-8; it is read anew at
// the start of every drag, so one running source serves many drops. The
// window sits at (X, Y) on the screen, 120 x 90 pixels. Copy, Move and Link
// are offered with Move as the source's own choice, and a drop taken as Move
// is honoured as a file manager does: the files and folders are deleted.
// Standard output tells how each drag goes, one line at a time: "started"
// once the drag has the pointer, "offered ACTION" whenever the window under
// the pointer says which action it would take, and at the end "taken ACTION",
// the action the target took; ACTION is "copy", "move", "link" or "none".
#include <QApplication>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>
#include <cstdio>
#include <optional>

class DragSource : public QWidget {
public:
  explicit DragSource(const QString &listFile) : m_listFile(listFile) {
    setWindowTitle(QStringLiteral("dragsource"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(40, 120, 200));
    setPalette(palette);
    setAutoFillBackground(true);
    setFixedSize(120, 90);
  }

protected:
  void mousePressEvent(QMouseEvent *event) override { m_pressedAt = event->position().toPoint(); }

  void mouseMoveEvent(QMouseEvent *event) override {
    if (!(event->buttons() & Qt::LeftButton) ||
        (event->position().toPoint() - m_pressedAt).manhattanLength() <
            QApplication::startDragDistance())
      return;
    const QStringList paths = offeredPaths();
    QList<QUrl> urls;
    for (const QString &path : paths)
      urls << QUrl::fromLocalFile(path);
    auto *data = new QMimeData;
    data->setUrls(urls);
    // On the heap: the target asks for the data after exec() has returned,
    // and Qt deletes the drag once the desktop is done with it.
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    connect(drag, &QDrag::actionChanged, this,
            [](Qt::DropAction action) { say("offered ", action); });
    // Queued: it runs inside exec(), once the drag has taken the pointer.
    QMetaObject::invokeMethod(
        this, [] { say("started"); }, Qt::QueuedConnection);
    const Qt::DropAction taken =
        drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::MoveAction);
    if (taken == Qt::MoveAction)
      removeAll(paths);
    say("taken ", taken);
  }

private:
  static void say(const char *what, std::optional<Qt::DropAction> action = std::nullopt) {
    const char *name = !action                     ? ""
                       : *action == Qt::CopyAction ? "copy"
                       : *action == Qt::MoveAction ? "move"
                       : *action == Qt::LinkAction ? "link"
                                                   : "none";
    std::printf("%s%s\n", what, name);
    std::fflush(stdout);
  }

  QStringList offeredPaths() const {
    QFile file(m_listFile);
    if (!file.open(QIODevice::ReadOnly))
      return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

  static void removeAll(const QStringList &paths) {
    for (const QString &path : paths) {
      if (QFileInfo(path).isDir())
        QDir(path).removeRecursively();
      else
        QFile::remove(path);
    }
  }

  QString m_listFile;
  QPoint m_pressedAt;
};

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  if (argc != 4) {
    std::fprintf(stderr, "usage: DragSource LIST_FILE X Y\n");
    return 2;
  }
  DragSource source(QString::fromLocal8Bit(argv[1]));
  source.move(QString::fromLatin1(argv[2]).toInt(), QString::fromLatin1(argv[3]).toInt());
  source.show();
  return app.exec();
}
