#pragma once

#include <QtGlobal>

namespace selvanix::mirelton {

// While it lives, one of the database engine's writes fails, to whichever file it goes.
class FailingDisk {
 public:
  struct Fault {
    int error;           // as errno
    bool persists;       // every later write fails too, those of a rollback included
    bool kills = false;  // the program is killed instead, just before that write
    // Only the writes of the database file itself count and fail, so that what a COMMIT began to write
    // there its journal can undo, once the disk works again.
    bool sparesJournal = false;
  };

  FailingDisk(int failingWrite, Fault fault);
  ~FailingDisk();
  Q_DISABLE_COPY_MOVE(FailingDisk)

  bool HasFailed() const { return writes_ >= failingWrite_; }

 private:
  static ssize_t Write(int descriptor, const void* bytes, size_t size, qint64 offset);
  static ssize_t WriteHere(int descriptor, const void* bytes, size_t size);
  bool Refuses(int descriptor);

  // The engine's hook carries no context.
  static inline FailingDisk* active_ = nullptr;

  const int failingWrite_;
  const Fault fault_;
  int writes_ = 0;
};

// While it lives, the engine's first sync of its journal that follows one of the database file fails: the
// last sync of a COMMIT, when the file holds the new pages already. Once, or with every sync after it; after
// as many COMMITs as `commitsBefore` says.
class FailingSync {
 public:
  explicit FailingSync(bool persists = false, int commitsBefore = 0);
  ~FailingSync();
  Q_DISABLE_COPY_MOVE(FailingSync)

  bool HasFailed() const { return failed_; }

  // Whether the sync of `descriptor` is to fail.
  static bool Refuses(int descriptor);

 private:
  static inline FailingSync* active_ = nullptr;

  const bool persists_;
  int passes_;
  bool fileSynced_ = false;
  bool failed_ = false;
};

}  // namespace selvanix::mirelton
