#include "mirelton/core/journal_files.h"

#include <cerrno>
#include <sqlite3.h>

#include <QByteArrayView>
#include <QFile>
#include <QtGlobal>

#include "platform/error.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace selvanix::mirelton {
namespace {

constexpr char kJournalSuffix[] = "-journal";

sqlite3_vfs* SystemFiles() {
  static sqlite3_vfs* const system = sqlite3_vfs_find(nullptr);
  return system;
}

#ifdef Q_OS_UNIX
bool IsJournal(const char* name) { return name && QByteArrayView(name).endsWith(kJournalSuffix); }

// The program's own journal: a plain file of its user's, with no other name that another login could have
// given it.
bool IsOwn(const struct stat& status) {
  return S_ISREG(status.st_mode) && status.st_nlink == 1 && status.st_uid == ::geteuid();
}

// Whether the engine would take what stands at `name` for a journal of changes to play back, while it is not
// the program's own. The engine knows one by a first byte that is not zero; a link that leads to a file, or
// anything but a plain file, cannot be told apart from one without reading through it. A link that leads
// nowhere holds nothing.
bool HoldsOthersChanges(const char* name) {
  struct stat status {};
  if (::lstat(name, &status) != 0) return false;
  if (S_ISLNK(status.st_mode)) return ::stat(name, &status) == 0;
  const int file = ::open(name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (file < 0) return errno != ENOENT;
  char first = 0;
  const bool others = ::fstat(file, &status) != 0 || !S_ISREG(status.st_mode) ||
                      (!IsOwn(status) && ::read(file, &first, 1) != 0 && first != 0);
  ::close(file);
  return others;
}

// The engine opens a journal first only to read whether it holds changes, which it never does through a link
// here; one that it may not open, it takes for changes that it cannot undo, and opens the database no
// further. So only the program's own is ever played back.
bool MayOpen(const char* name, int flags) {
  struct stat status {};
  if (::lstat(name, &status) != 0) return true;
  return !S_ISLNK(status.st_mode) && (!(flags & SQLITE_OPEN_READWRITE) || IsOwn(status));
}

// A journal that the file needs has been played back by the time one is made for writing, so what stands
// at its name then can go.
int Open(sqlite3_vfs* /*ours*/, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  if (IsJournal(name) && (flags & SQLITE_OPEN_CREATE)) {
    if (::unlink(name) != 0 && errno != ENOENT) return SQLITE_CANTOPEN;
    flags |= SQLITE_OPEN_EXCLUSIVE;
  } else if (IsJournal(name) && !MayOpen(name, flags)) {
    return SQLITE_CANTOPEN;
  }
  return SystemFiles()->xOpen(SystemFiles(), name, file, flags, outFlags);
}
#endif

}  // namespace

QString JournalOf(const QString& path) { return path + kJournalSuffix; }

const char* OwnJournalFiles() {
  static const char* const name = [] {
    static sqlite3_vfs ours = *SystemFiles();
    ours.zName = "selvanix";
    ours.pNext = nullptr;
#ifdef Q_OS_UNIX
    ours.xOpen = &Open;
#endif
    sqlite3_vfs_register(&ours, 0);
    return ours.zName;
  }();
  return name;
}

void RequireOwnJournal([[maybe_unused]] const QString& path) {
#ifdef Q_OS_UNIX
  const QString journal = JournalOf(path);
  if (!HoldsOthersChanges(QFile::encodeName(journal).constData())) return;
  throw Error(ErrorNumber::FileAccess,
              "The file " + journal +
                  " stands where the database's journal would be, but it is not one that Mirelton made under "
                  "this login: it is a link, a second name of another file, or another login's file. It may "
                  "hold changes that were cut short, so nothing of it was played back and the database was "
                  "not opened. If the login that made it opens the database, its changes are played back; if "
                  "it is no journal, move it away. Then open the database again.");
#endif
}

}  // namespace selvanix::mirelton
