#pragma once

#include "mirelton/core/services.h"
#include "mirelton/core/settings.h"

namespace selvanix::mirelton {

// Where the KX470 audiometer is plugged in. The choice is kept twice: in our settings, and in the "PORT="
// line of the instrument program's own kx470.ini, whose number holds when the two differ.
class Kx470Port {
 public:
  // The port text that stands for USB; any other is a COM port's number.
  static constexpr char kUsb[] = "-";

  Kx470Port(const Services& services, Settings& settings);

  const QString& Text() const { return text_; }

  // What Fendra is told: instrument::kUsbOnly, or the number.
  int ComPort() const;

  // Looks at the settings and the file again.
  void Refresh();

  // Throws Error when kx470.ini cannot be rewritten, and nothing has then changed. The file is never created.
  void SavePortSetting(const QString& portText);

 private:
  QString GetKX470Port() const;

  const Services services_;
  Settings& settings_;
  QString text_ = kUsb;
};

}  // namespace selvanix::mirelton
