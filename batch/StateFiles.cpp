/*
 * Keeps the three state files in one folder through plain POSIX calls. lock() comes first and
 * holds an exclusive flock on "lock" for the object's life. Writing the journal goes through a
 * temporary file, fsync, rename and a folder fsync. Reading loads a whole file and hands it to
 * decodeJournal.
 */
#include "batch/StateFiles.h"

#include "batch/StateFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <unistd.h>

namespace batch {

namespace {

QString systemReason() {
  return QString::fromLocal8Bit(std::strerror(errno));
}

// write may accept only part of the buffer, so this loops until every byte is out; EINTR is
// retried, while any other error or a zero-byte write returns false.
bool writeAll(int fd, const QByteArray &bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    done += n;
  }
  return true;
}

// Appends to *bytes. Only a read that ends at end of file counts as success, so an error part-way
// returns false even after some bytes were appended.
bool readFile(const QByteArray &path, QByteArray *bytes) {
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return false;
  char buffer[65536];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)) {
    if (n > 0)
      bytes->append(buffer, n);
  }
  const bool ok = n == 0;
  ::close(fd);
  return ok;
}

// Keeps the two failure kinds apart: a file that cannot be read gets a "cannot read" reason with
// the system's text, while bad contents get decodeJournal's own reason.
bool readRecord(const QByteArray &path, Journal *journal, QString *error) {
  QByteArray bytes;
  if (!readFile(path, &bytes)) {
    *error = QCoreApplication::translate("batch", "cannot read %1: %2")
                 .arg(QFile::decodeName(path), systemReason());
    return false;
  }
  return decodeJournal(bytes, journal, error);
}

} // namespace

StateFiles::StateFiles(const QString &dir)
    : m_dir(QFile::encodeName(dir.isEmpty() ? stateFolder() : dir)) {}

StateFiles::~StateFiles() {
  if (m_lockFd >= 0)
    ::close(m_lockFd);
}

QByteArray StateFiles::file(const char *name) const {
  return m_dir + '/' + name;
}

StateFiles::Lock StateFiles::lock() {
  m_error = ensureStateFolder(QFile::decodeName(m_dir));
  if (!m_error.isEmpty())
    return Lock::Failed;
  m_lockFd = ::open(file("lock").constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (m_lockFd < 0) {
    m_error = QCoreApplication::translate("batch", "cannot open the lock file in %1: %2")
                  .arg(QFile::decodeName(m_dir), systemReason());
    return Lock::Failed;
  }
  // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK, reported as Busy; any other
  // flock error is Failed.
  if (::flock(m_lockFd, LOCK_EX | LOCK_NB) != 0) {
    const bool busy = errno == EWOULDBLOCK;
    m_error = busy ? QCoreApplication::translate("batch", "Another batch is running.")
                   : QCoreApplication::translate("batch", "cannot lock %1: %2")
                         .arg(QFile::decodeName(file("lock")), systemReason());
    ::close(m_lockFd);
    // Reset so that the destructor does not close this descriptor a second time.
    m_lockFd = -1;
    return busy ? Lock::Busy : Lock::Failed;
  }
  return Lock::Taken;
}

bool StateFiles::journalExists() const {
  return ::access(file("journal").constData(), F_OK) == 0;
}

bool StateFiles::undoExists() const {
  return ::access(file("undo").constData(), F_OK) == 0;
}

bool StateFiles::writeJournal(const Journal &journal) {
  const QByteArray temporary = file("journal.new");
  const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  bool ok = fd >= 0 && writeAll(fd, encodeJournal(journal)) && ::fsync(fd) == 0;
  // The reason is captured before close, which could change errno.
  const QString reason = ok ? QString() : systemReason();
  if (fd >= 0)
    ::close(fd);
  if (ok && ::rename(temporary.constData(), file("journal").constData()) != 0)
    ok = false;
  if (ok) {
    // The rename is durable only once the folder is flushed too.
    const int dirFd = ::open(m_dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ok = dirFd >= 0 && ::fsync(dirFd) == 0;
    if (dirFd >= 0)
      ::close(dirFd);
  }
  // On any failure both the temporary file and the existing journal are unlinked, so a failed
  // write leaves no journal at all, not even one written earlier.
  if (!ok) {
    m_error = QCoreApplication::translate("batch", "cannot write the journal in %1: %2")
                  .arg(QFile::decodeName(m_dir), reason.isEmpty() ? systemReason() : reason);
    ::unlink(temporary.constData());
    ::unlink(file("journal").constData());
  }
  return ok;
}

bool StateFiles::readJournal(Journal *journal, QString *error) const {
  return readRecord(file("journal"), journal, error);
}

bool StateFiles::readUndo(Journal *journal, QString *error) const {
  return readRecord(file("undo"), journal, error);
}

void StateFiles::keepJournalAsUndo() {
  ::rename(file("journal").constData(), file("undo").constData());
}

void StateFiles::removeJournal() {
  ::unlink(file("journal").constData());
}

void StateFiles::removeUndo() {
  ::unlink(file("undo").constData());
}

} // namespace batch
