/*
 * Makes a chosen write or sync of SQLite fail. Writes are caught by swapping the engine's system
 * calls for static hooks, which ask the live FailingDisk whether to refuse and otherwise pass the
 * call on. Syncs are caught by defining fdatasync and fsync for the whole program; these ask
 * FailingSync, which refuses nothing while no object of it lives.
 */
#include "failing_disk.h"

#include <cerrno>
#include <csignal>
#include <sqlite3.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QFileInfo>

namespace selvanix::mirelton {
namespace {

// Which of the calls the engine uses depends on how it was built. Null restores the system's own.
void ReplaceWrites(sqlite3_syscall_ptr atOffset, sqlite3_syscall_ptr here) {
  sqlite3_vfs* system = sqlite3_vfs_find(nullptr);
  for (const auto& [name, call] : {std::pair("pwrite", atOffset), {"pwrite64", atOffset}, {"write", here}}) {
    // A call that this build of the engine lacks comes back null and is left alone.
    if (system->xGetSystemCall(system, name)) system->xSetSystemCall(system, name, call);
  }
}

bool IsJournal(int descriptor) {
  return QFileInfo(QString("/proc/self/fd/%1").arg(descriptor)).symLinkTarget().endsWith("-journal");
}

}  // namespace

FailingDisk::FailingDisk(int failingWrite, Fault fault) : failingWrite_(failingWrite), fault_(fault) {
  // The hooks use active_ unchecked, so it is set before they go in and cleared after they come
  // out.
  active_ = this;
  ReplaceWrites(reinterpret_cast<sqlite3_syscall_ptr>(&Write),
                reinterpret_cast<sqlite3_syscall_ptr>(&WriteHere));
}

FailingDisk::~FailingDisk() {
  ReplaceWrites(nullptr, nullptr);
  active_ = nullptr;
}

ssize_t FailingDisk::Write(int descriptor, const void* bytes, size_t size, qint64 offset) {
  return active_->Refuses(descriptor) ? -1 : ::pwrite(descriptor, bytes, size, offset);
}

ssize_t FailingDisk::WriteHere(int descriptor, const void* bytes, size_t size) {
  return active_->Refuses(descriptor) ? -1 : ::write(descriptor, bytes, size);
}

// With failingWrite_ 3, writes 1 and 2 pass and the third is refused; the fourth passes again
// unless the fault persists.
bool FailingDisk::Refuses(int descriptor) {
  if (fault_.sparesJournal && IsJournal(descriptor)) return false;
  ++writes_;
  if (fault_.kills && writes_ == failingWrite_) ::raise(SIGKILL);
  errno = fault_.error;
  return fault_.persists ? HasFailed() : writes_ == failingWrite_;
}

FailingSync::FailingSync(bool persists, int commitsBefore) : persists_(persists), passes_(commitsBefore) {
  active_ = this;
}

FailingSync::~FailingSync() { active_ = nullptr; }

// Waits for a journal sync straight after one of the database file, which fileSynced_ remembers.
// With commitsBefore 1, the first such sync takes passes_ from 1 to 0 and goes through, and the
// second finds 0 and fails. The order of the && keeps other syncs from using up passes_.
bool FailingSync::Refuses(int descriptor) {
  if (!active_) return false;
  errno = EIO;
  if (active_->failed_) return active_->persists_;
  const QString path = QFileInfo(QString("/proc/self/fd/%1").arg(descriptor)).symLinkTarget();
  if (path.endsWith("-journal") && active_->fileSynced_ && active_->passes_-- == 0)
    return active_->failed_ = true;
  // A database file has its journal beside it while it is being committed.
  active_->fileSynced_ = QFileInfo::exists(path + "-journal");
  return false;
}

}  // namespace selvanix::mirelton

// The engine's own calls, which its hooks do not reach.
extern "C" int fdatasync(int descriptor) {
  // Goes to the kernel by number, since a call of fdatasync here would come back to this function.
  return selvanix::mirelton::FailingSync::Refuses(descriptor)
             ? -1
             : static_cast<int>(::syscall(SYS_fdatasync, descriptor));
}

extern "C" int fsync(int descriptor) {
  return selvanix::mirelton::FailingSync::Refuses(descriptor)
             ? -1
             : static_cast<int>(::syscall(SYS_fsync, descriptor));
}
