#include "failing_disk.h"

#include <cerrno>
#include <csignal>
#include <sqlite3.h>
#include <unistd.h>

namespace selvanix::mirelton {
namespace {

// Which of the calls the engine uses depends on how it was built. Null restores the system's own.
void ReplaceWrites(sqlite3_syscall_ptr atOffset, sqlite3_syscall_ptr here) {
  sqlite3_vfs* system = sqlite3_vfs_find(nullptr);
  for (const auto& [name, call] : {std::pair("pwrite", atOffset), {"pwrite64", atOffset}, {"write", here}}) {
    if (system->xGetSystemCall(system, name)) system->xSetSystemCall(system, name, call);
  }
}

}  // namespace

FailingDisk::FailingDisk(int failingWrite, Fault fault) : failingWrite_(failingWrite), fault_(fault) {
  active_ = this;
  ReplaceWrites(reinterpret_cast<sqlite3_syscall_ptr>(&Write),
                reinterpret_cast<sqlite3_syscall_ptr>(&WriteHere));
}

FailingDisk::~FailingDisk() {
  ReplaceWrites(nullptr, nullptr);
  active_ = nullptr;
}

ssize_t FailingDisk::Write(int descriptor, const void* bytes, size_t size, qint64 offset) {
  return active_->Refuses() ? -1 : ::pwrite(descriptor, bytes, size, offset);
}

ssize_t FailingDisk::WriteHere(int descriptor, const void* bytes, size_t size) {
  return active_->Refuses() ? -1 : ::write(descriptor, bytes, size);
}

bool FailingDisk::Refuses() {
  ++writes_;
  if (fault_.kills && writes_ == failingWrite_) ::raise(SIGKILL);
  errno = fault_.error;
  return fault_.persists ? HasFailed() : writes_ == failingWrite_;
}

}  // namespace selvanix::mirelton
