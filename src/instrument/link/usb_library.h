#pragma once

#include <QLibrary>
#include <QString>

namespace selvanix::instrument {

// Where the entry points of the D2XX library come from.
class UsbLibrary {
 public:
  virtual ~UsbLibrary() = default;

  // False when the library is not installed.
  [[nodiscard]] virtual bool Load() = 0;

  // Null when the library has no entry point of that name.
  virtual QFunctionPointer Resolve(const char* name) = 0;
};

// The library as the system finds it by name. Once loaded it stays until the program ends.
class SystemUsbLibrary : public UsbLibrary {
 public:
  explicit SystemUsbLibrary(const QString& name = "ftd2xx") : library_(name) {}

  bool Load() override { return library_.load(); }
  QFunctionPointer Resolve(const char* name) override { return library_.resolve(name); }

 private:
  QLibrary library_;
};

}  // namespace selvanix::instrument
