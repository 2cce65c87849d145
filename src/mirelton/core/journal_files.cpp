#include "mirelton/core/journal_files.h"

#include <cerrno>
#include <cstring>
#include <sqlite3.h>

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace selvanix::mirelton {
namespace {

sqlite3_vfs* SystemFiles() {
  static sqlite3_vfs* const system = sqlite3_vfs_find(nullptr);
  return system;
}

#ifdef Q_OS_UNIX
bool IsJournal(const char* name) {
  constexpr char kSuffix[] = "-journal";
  const size_t length = name ? std::strlen(name) : 0;
  return length >= sizeof kSuffix - 1 && std::strcmp(name + length - (sizeof kSuffix - 1), kSuffix) == 0;
}

bool IsLink(const char* name) {
  struct stat status {};
  return ::lstat(name, &status) == 0 && S_ISLNK(status.st_mode);
}

// A journal that the file needs has been played back by the time one is made for writing, so what stands
// at its name then can go.
int Open(sqlite3_vfs* /*ours*/, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  if (IsJournal(name) && (flags & SQLITE_OPEN_CREATE)) {
    if (::unlink(name) != 0 && errno != ENOENT) return SQLITE_CANTOPEN;
    flags |= SQLITE_OPEN_EXCLUSIVE;
  } else if (IsJournal(name) && IsLink(name)) {
    return SQLITE_CANTOPEN;
  }
  return SystemFiles()->xOpen(SystemFiles(), name, file, flags, outFlags);
}

// A link at a journal's name is no journal, so that it is never played back.
int Access(sqlite3_vfs* /*ours*/, const char* name, int flags, int* result) {
  const int outcome = SystemFiles()->xAccess(SystemFiles(), name, flags, result);
  if (outcome == SQLITE_OK && flags == SQLITE_ACCESS_EXISTS && IsJournal(name) && IsLink(name)) *result = 0;
  return outcome;
}
#endif

}  // namespace

const char* OwnJournalFiles() {
  static const char* const name = [] {
    static sqlite3_vfs ours = *SystemFiles();
    ours.zName = "selvanix";
    ours.pNext = nullptr;
#ifdef Q_OS_UNIX
    ours.xOpen = &Open;
    ours.xAccess = &Access;
#endif
    sqlite3_vfs_register(&ours, 0);
    return ours.zName;
  }();
  return name;
}

}  // namespace selvanix::mirelton
