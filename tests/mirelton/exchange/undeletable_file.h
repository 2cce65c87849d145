#pragma once

#include <QString>

namespace selvanix::mirelton {

// While it lives, no file of this name can be deleted, in whatever folder and letter case, as when another
// program still holds it open.
class UndeletableFile {
 public:
  explicit UndeletableFile(const QString& name);
  ~UndeletableFile();
  Q_DISABLE_COPY_MOVE(UndeletableFile)

  static bool IsHeld(const char* path);

 private:
  // The system's call carries no context.
  static inline const UndeletableFile* active_ = nullptr;

  const QString name_;
};

}  // namespace selvanix::mirelton
