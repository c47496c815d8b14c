#pragma once

#include <QByteArray>
#include <QString>

// The outcome of a fallible call as a value: what went wrong (a code), the
// errno the system gave (0 when the failure is not the system's) and the path
// the call was about. Every fallible call of the engine and of this platform
// layer returns one; the compiler warns when a caller drops it. Words for the
// user are made only at the edge (the window, the command line) from the code,
// the errno and the path, in the user's language: statusText(). JSON output
// names the code with statusCode(), which is never translated.
class [[nodiscard]] Status {
public:
  enum class Code : quint8 {
    Ok,
    Exists,       // the name is taken (EEXIST, ENOTEMPTY)
    NotFound,     // nothing at the path, or a folder on it missing (ENOENT)
    Denied,       // no permission (EACCES, EPERM)
    ReadOnly,     // a read-only file system (EROFS)
    Busy,         // in use (EBUSY), or another process holds the state folder
    CrossDevice,  // the target is on another file system (EXDEV)
    NameTooLong,  // ENAMETOOLONG
    NotAFolder,   // a part of the path is not a folder (ENOTDIR)
    IsAFolder,    // the target is a folder (EISDIR)
    Invalid,      // EINVAL: e.g. a folder into itself
    NoSpace,      // the disk is full (ENOSPC, EDQUOT)
    Unsupported,  // the file system cannot do this without risking a name
    Damaged,      // a state file is truncated, damaged or not a regular file
    OtherVersion, // a state file written by another version of the program
    System,       // any other errno; statusText() gives the system's words
  };

  Status() = default; // Ok
  static Status ok() { return Status(); }
  // The code that `errnum` means, with the path; errnum 0 gives Ok.
  static Status fromErrno(int errnum, const QByteArray &path = QByteArray());
  static Status error(Code code, const QByteArray &path = QByteArray(), int errnum = 0);

  bool isOk() const { return m_code == Code::Ok; }
  Code code() const { return m_code; }
  int errnum() const { return m_errnum; }
  const QByteArray &path() const { return m_path; }

  bool operator==(const Status &o) const {
    return m_code == o.m_code && m_errnum == o.m_errnum && m_path == o.m_path;
  }
  bool operator!=(const Status &o) const { return !(*this == o); }

private:
  Code m_code = Code::Ok;
  int m_errnum = 0;
  QByteArray m_path;
};

// "exists", "not-found", ...; "" for Ok. Stable: scripts read them.
const char *statusCode(Status::Code code);

// What went wrong in plain words, in the language of the installed
// translator, without the path ("target exists", "read-only file system").
QString statusText(const Status &status);
