#pragma once

#include <string>
#include <sys/socket.h>
#include <sys/un.h>

// How the stand-in D2XX library finds its devices. The bus is a folder, and a device is a socket in it that
// is named by its serial number.
namespace selvanix {

inline constexpr char kUsbBusVariable[] = "SIMULATED_USB_BUS";
inline constexpr char kBrokenUsbCallVariable[] = "SIMULATED_USB_BROKEN_CALL";

class UsbDeviceAddress {
 public:
  static constexpr socklen_t kSize = sizeof(sockaddr_un);

  explicit UsbDeviceAddress(const std::string& path) {
    path.copy(address_.sun_path, sizeof address_.sun_path - 1);
  }

  const sockaddr* Get() const { return reinterpret_cast<const sockaddr*>(&address_); }

 private:
  sockaddr_un address_{.sun_family = AF_UNIX};
};

}  // namespace selvanix
