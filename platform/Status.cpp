/*
 * Maps errno values to Status codes and turns codes into stable script names and translated
 * messages. fromErrno folds related errnos into one code and hands the code, raw errno and path to
 * error(). statusCode gives the names scripts read, and statusText gives the user's words. The raw
 * errno reaches the user only for System, through strerror.
 */
#include "platform/Status.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstring>

Status Status::fromErrno(int errnum, const QByteArray &path) {
  Code code = Code::System;
  switch (errnum) {
  // No error: a plain Status(), carrying neither path nor errno.
  case 0:
    return Status();
  case EEXIST:
  // ENOTEMPTY counts as Exists: a rename onto a folder that is not empty, such as a filled
  // reservation, means something already holds the target.
  case ENOTEMPTY:
    code = Code::Exists;
    break;
  case ENOENT:
    code = Code::NotFound;
    break;
  case EACCES:
  case EPERM:
    code = Code::Denied;
    break;
  case EROFS:
    code = Code::ReadOnly;
    break;
  case EBUSY:
    code = Code::Busy;
    break;
  case EXDEV:
    code = Code::CrossDevice;
    break;
  case ENAMETOOLONG:
    code = Code::NameTooLong;
    break;
  case ENOTDIR:
    code = Code::NotAFolder;
    break;
  case EISDIR:
    code = Code::IsAFolder;
    break;
  case EINVAL:
    code = Code::Invalid;
    break;
  case ENOSPC:
  case EDQUOT:
    code = Code::NoSpace;
    break;
  // Any other errno stays System, so statusText shows the C library's own message for it.
  default:
    break;
  }
  return error(code, path, errnum);
}

// errnum is stored as given, so a code chosen by the caller, like NotAFolder for ENOENT, still
// keeps the system's number.
Status Status::error(Code code, const QByteArray &path, int errnum) {
  Status status;
  status.m_code = code;
  status.m_errnum = errnum;
  status.m_path = path;
  return status;
}

// Scripts read these names, and Ok maps to the empty string.
const char *statusCode(Status::Code code) {
  switch (code) {
  case Status::Code::Ok:
    return "";
  case Status::Code::Exists:
    return "exists";
  case Status::Code::NotFound:
    return "not-found";
  case Status::Code::Denied:
    return "denied";
  case Status::Code::ReadOnly:
    return "read-only";
  case Status::Code::Busy:
    return "busy";
  case Status::Code::CrossDevice:
    return "cross-device";
  case Status::Code::NameTooLong:
    return "name-too-long";
  case Status::Code::NotAFolder:
    return "not-a-folder";
  case Status::Code::IsAFolder:
    return "is-a-folder";
  case Status::Code::Invalid:
    return "invalid";
  case Status::Code::NoSpace:
    return "no-space";
  case Status::Code::Unsupported:
    return "unsupported";
  case Status::Code::Damaged:
    return "damaged";
  case Status::Code::OtherVersion:
    return "other-version";
  case Status::Code::System:
    return "system";
  }
  // Reached only for a value outside the enumerators.
  return "";
}

// Each code but System has its own translated phrase, so the text does not depend on the errno.
QString statusText(const Status &status) {
  switch (status.code()) {
  case Status::Code::Ok:
    return QCoreApplication::translate("Status", "done");
  case Status::Code::Exists:
    return QCoreApplication::translate("Status", "target exists");
  case Status::Code::NotFound:
    return QCoreApplication::translate("Status", "no such file or folder");
  case Status::Code::Denied:
    return QCoreApplication::translate("Status", "permission denied");
  case Status::Code::ReadOnly:
    return QCoreApplication::translate("Status", "read-only file system");
  case Status::Code::Busy:
    return QCoreApplication::translate("Status", "in use");
  case Status::Code::CrossDevice:
    return QCoreApplication::translate("Status", "target is on another file system");
  case Status::Code::NameTooLong:
    return QCoreApplication::translate("Status", "name too long");
  case Status::Code::NotAFolder:
    return QCoreApplication::translate("Status",
                                       "a folder on the path is missing or not a folder");
  case Status::Code::IsAFolder:
    return QCoreApplication::translate("Status", "target is a folder");
  case Status::Code::Invalid:
    return QCoreApplication::translate("Status",
                                       "invalid target (a folder cannot move into itself)");
  case Status::Code::NoSpace:
    return QCoreApplication::translate("Status", "disk full");
  case Status::Code::Unsupported:
    return QCoreApplication::translate("Status", "this file system cannot do it without risk of "
                                                 "replacing the target");
  case Status::Code::Damaged:
    return QCoreApplication::translate("Status", "the file is truncated or damaged");
  case Status::Code::OtherVersion:
    return QCoreApplication::translate("Status", "the file was written by another version of "
                                                 "this program");
  case Status::Code::System:
    break;
  }
  // The C library's message is decoded from the local 8-bit encoding.
  return QString::fromLocal8Bit(std::strerror(status.errnum()));
}
