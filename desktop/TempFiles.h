#pragma once

#include <QString>
#include <cstdint>
#include <sys/types.h>

// Temporary files with Windows-like calls. The temporary folder is a private
// folder of this process (owner-only, made on first use) under the user's
// temporary folder, named "seqrename-<pid>-XXXXXX", and it is removed with
// everything in it when the program ends normally. Files are created exclusively with owner-only
// permissions and never through a symbolic link, so a name planted in advance cannot be hijacked.
namespace tempfiles {

using FileHandle = int;
constexpr FileHandle INVALID_HANDLE_VALUE = -1;
constexpr std::uint32_t GENERIC_WRITE = 0x40000000;
constexpr std::uint32_t CREATE_NEW = 1;

// Puts the temporary folder, ending in '/', into `buffer` and returns its length
// in characters. When it is bufferLength or longer, `buffer` is left alone and
// the length needed (counting a final NUL) comes back; 0 on failure.
std::uint32_t GetTempPathA(std::uint32_t bufferLength, QString &buffer);

// Makes the name <pathName>/<first three characters of prefix><hex number>.TMP.
// With unique 0 it picks a number whose file does not exist yet and creates that
// empty file exclusively, so the name is this caller's; otherwise it only forms
// the name with `unique`. Returns the number used, 0 on failure.
std::uint32_t GetTempFileNameA(const QString &pathName, const QString &prefixString,
                               std::uint32_t unique, QString &tempFileName);

// Opens a new file for writing. Only GENERIC_WRITE with CREATE_NEW is offered:
// the call fails when anything, a link included, already has the name.
FileHandle CreateFileA(const QString &fileName, std::uint32_t desiredAccess,
                       std::uint32_t creationDisposition);
// Writes all `count` bytes (retrying short writes); `written` gets the count written.
bool WriteFile(FileHandle file, const void *buffer, std::uint32_t count, std::uint32_t *written);
bool CloseHandle(FileHandle file);
bool DeleteFileA(const QString &fileName);

// Removes the private folders that earlier processes left in `parent` (the
// user's temporary folder) when they ended without clean-up, by a signal or a
// crash. Only folders named "seqrename-<pid>-XXXXXX", owned by `user`, not
// links, whose process no longer runs are removed with their contents; a
// folder whose pid runs is kept, whatever program that pid now is. Returns the
// number of folders removed.
int removeStaleFolders(const QString &parent, uid_t user);

} // namespace tempfiles
