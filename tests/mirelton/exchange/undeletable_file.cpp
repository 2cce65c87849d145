/*
 * Makes the deletion of files with one chosen name fail: this unlink takes the place of the
 * library's, asks IsHeld about the live object, and passes other paths on.
 */
#include "undeletable_file.h"

#include <cerrno>
#include <dlfcn.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

// Stands in front of the system's own call, for the whole test program.
extern "C" int unlink(const char* path) noexcept {
  // RTLD_NEXT finds the definition behind this one; calling unlink by name would come back here.
  static const auto system = reinterpret_cast<int (*)(const char*)>(dlsym(RTLD_NEXT, "unlink"));
  if (selvanix::mirelton::UndeletableFile::IsHeld(path)) {
    errno = EBUSY;
    return -1;
  }
  return system(path);
}

namespace selvanix::mirelton {

UndeletableFile::UndeletableFile(const QString& name) : name_(name) { active_ = this; }

UndeletableFile::~UndeletableFile() { active_ = nullptr; }

bool UndeletableFile::IsHeld(const char* path) {
  return active_ &&
         QFileInfo(QFile::decodeName(path)).fileName().compare(active_->name_, Qt::CaseInsensitive) == 0;
}

}  // namespace selvanix::mirelton
