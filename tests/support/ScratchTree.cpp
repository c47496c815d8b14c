/*
 * Creates, reads and removes the test tree with raw POSIX calls on byte paths, so names that are
 * not valid UTF-8 work. The two QTemporaryDir members pick the folders. file() and folder() build
 * inside the root, inventory() snapshots it through walk(), and the destructor empties it with
 * removeBelow().
 */
#include "support/ScratchTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void makeFolders(const QByteArray &path) {
  // Starts at 1 to skip the leading slash. Each ancestor is made in turn, and errors, such as one
  // already existing, are ignored.
  for (int p = 1; p < path.size(); ++p) {
    if (path.at(p) == '/')
      ::mkdir(path.left(p).constData(), 0755);
  }
  ::mkdir(path.constData(), 0755);
}

// The file's bytes, or "<missing>" when it cannot be read.
QByteArray contentOf(const QByteArray &full) {
  const int fd = ::open(full.constData(), O_RDONLY);
  if (fd < 0)
    return "<missing>";
  QByteArray content;
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
    content.append(buffer, n);
  ::close(fd);
  return content;
}

void walk(const QByteArray &folder, const QByteArray &prefix, QMap<QByteArray, QByteArray> *out) {
  DIR *dir = ::opendir(folder.constData());
  if (!dir)
    return;
  while (const dirent *entry = ::readdir(dir)) {
    const QByteArray name(entry->d_name);
    if (name == "." || name == "..")
      continue;
    const QByteArray full = folder + '/' + name;
    const QByteArray relative = prefix + name;
    struct stat st;
    // lstat keeps links from being followed into folders; an entry that cannot be examined is left
    // out.
    if (::lstat(full.constData(), &st) != 0)
      continue;
    if (S_ISDIR(st.st_mode)) {
      out->insert(relative, "<folder>");
      walk(full, relative + '/', out);
    } else {
      out->insert(relative, contentOf(full));
    }
  }
  ::closedir(dir);
}

void removeBelow(const QByteArray &folder) {
  DIR *dir = ::opendir(folder.constData());
  if (!dir)
    return;
  while (const dirent *entry = ::readdir(dir)) {
    const QByteArray name(entry->d_name);
    if (name == "." || name == "..")
      continue;
    const QByteArray full = folder + '/' + name;
    struct stat st;
    // Links, even links to folders, are unlinked rather than followed.
    if (::lstat(full.constData(), &st) == 0 && S_ISDIR(st.st_mode)) {
      removeBelow(full);
      ::rmdir(full.constData());
    } else {
      ::unlink(full.constData());
    }
  }
  ::closedir(dir);
}

// A temporary folder's template in the memory file system where there is one,
// else in the temporary folder.
QString memoryTemplate(const char *name) {
  static const QString shm = QStringLiteral("/dev/shm");
  const QString folder =
      QFileInfo(shm).isDir() && QFileInfo(shm).isWritable() ? shm : QDir::tempPath();
  // QTemporaryDir replaces the trailing XXXXXX with a unique suffix.
  return folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral("-XXXXXX");
}

} // namespace

// The state folder always goes to memory: the engine flushes its journal to
// disk, and the tests run many batches.
ScratchTree::ScratchTree(bool inMemory)
    : m_dir(inMemory ? memoryTemplate("seqrename-tree")
                     : QDir::tempPath() + "/seqrename-tree-XXXXXX"),
      m_state(memoryTemplate("seqrename-state")), m_root(QFile::encodeName(m_dir.path())) {}

ScratchTree::~ScratchTree() {
  // Only the contents go here; the emptied root itself is removed afterwards by m_dir's
  // destructor.
  removeBelow(m_root);
}

QByteArray ScratchTree::file(const QByteArray &relative, const QByteArray &content) {
  const QByteArray full = path(relative);
  const int cut = full.lastIndexOf('/');
  makeFolders(full.left(cut));
  const int fd = ::open(full.constData(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
  if (fd >= 0) {
    // A short write removes the file, so it exists only with its whole content. A failed open
    // creates nothing, yet the path is still returned.
    if (::write(fd, content.constData(), size_t(content.size())) != content.size())
      ::unlink(full.constData());
    ::close(fd);
  }
  return full;
}

QByteArray ScratchTree::folder(const QByteArray &relative) {
  const QByteArray full = path(relative);
  makeFolders(full);
  return full;
}

bool ScratchTree::exists(const QByteArray &relative) const {
  struct stat st;
  // Uses lstat, so a dangling link counts as existing.
  return ::lstat(path(relative).constData(), &st) == 0;
}

QByteArray ScratchTree::read(const QByteArray &relative) const {
  return contentOf(path(relative));
}

QMap<QByteArray, QByteArray> ScratchTree::inventory() const {
  QMap<QByteArray, QByteArray> out;
  // QMap sorts its keys, so the result does not depend on the order readdir gives: "a" comes
  // before "a/b".
  walk(m_root, QByteArray(), &out);
  return out;
}
