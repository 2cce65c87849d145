// A library with the D2XX entry points that the link asks for, whose devices are simulated instruments.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <sys/ioctl.h>
#include <unistd.h>
#include <vector>

#include "instrument/link/d2xx.h"
#include "support/instruments/d2xx/bus.h"

using namespace selvanix;
using namespace selvanix::instrument::d2xx;

namespace {

constexpr Status kFailed = 4;

// What a Handle points to. FT_Open allocates it and FT_Close frees it, so a handle must not be
// used after that.
struct Device {
  int socket;
  std::string serialNumber;
};

Device& DeviceOf(Handle handle) { return *static_cast<Device*>(handle); }

// Asked anew at each call, and compared with the full name of the entry point: the value FT_Write
// makes FT_Write fail and leaves FT_Read working.
bool IsBroken(std::string_view call) {
  const char* broken = std::getenv(kBrokenUsbCallVariable);
  return broken && call == broken;
}

Status Outcome(std::string_view call, bool succeeded = true) {
  return succeeded && !IsBroken(call) ? kOk : kFailed;
}

// The folder is read afresh each time, so devices may come and go while the program runs.
std::vector<std::filesystem::path> AttachedDevices() {
  const char* bus = std::getenv(kUsbBusVariable);
  if (!bus) return {};
  // With an error code, a folder that cannot be opened gives an empty list instead of an
  // exception.
  std::error_code missing;
  std::vector<std::filesystem::path> devices(std::filesystem::directory_iterator(bus, missing), {});
  // A folder is listed in no particular order. Sorting gives a device the same index in
  // FT_ListDevices and FT_Open as long as the folder does not change.
  std::ranges::sort(devices);
  return devices;
}

// The destination must have room for kTextSize bytes. A longer text is cut, and the closing null
// is always written.
void CopyText(void* destination, const std::string& text) {
  std::snprintf(static_cast<char*>(destination), kTextSize, "%s", text.c_str());
}

}  // namespace

extern "C" {

Status FT_ListDevices(void* first, void* second, std::uint32_t request) {
  const auto devices = AttachedDevices();
  if (request == kListCount) {
    *static_cast<Count*>(first) = devices.size();
    return Outcome(__func__);
  }
  // For this request the first argument is not a pointer to read but the index itself.
  const auto index = reinterpret_cast<std::uintptr_t>(first);
  if (request != kListSerialNumberAt || index >= devices.size()) return kFailed;
  CopyText(second, devices[index].filename());
  return Outcome(__func__);
}

Status FT_Open(int index, Handle* handle) {
  const auto devices = AttachedDevices();
  if (IsBroken(__func__) || index < 0 || index >= std::ssize(devices)) return kFailed;
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const UsbDeviceAddress address(devices[index]);
  // The connection fails when no instrument listens on the socket any more, and the program then
  // sees a device that is listed but cannot be opened.
  if (::connect(socket, address.Get(), address.kSize) != 0) {
    ::close(socket);
    return kFailed;
  }
  *handle = new Device{socket, devices[index].filename()};
  return kOk;
}

Status FT_Close(Handle handle) {
  ::close(DeviceOf(handle).socket);
  delete &DeviceOf(handle);
  return kOk;
}

Status FT_GetDeviceInfo(Handle handle, std::uint32_t* /*type*/, std::uint32_t* /*id*/, char* serialNumber,
                        char* description, void* /*reserved*/) {
  CopyText(serialNumber, DeviceOf(handle).serialNumber);
  CopyText(description, "Simulated instrument");
  return Outcome(__func__);
}

Status FT_Write(Handle handle, void* bytes, Count wanted, Count* done) {
  // Asked before sending, so that a broken write delivers nothing to the instrument.
  if (IsBroken(__func__)) return kFailed;
  // If the instrument has gone, MSG_NOSIGNAL turns what would be a fatal SIGPIPE into a failed
  // status.
  const ssize_t sent = ::send(DeviceOf(handle).socket, bytes, wanted, MSG_NOSIGNAL);
  *done = std::max<ssize_t>(sent, 0);
  return Outcome(__func__, sent >= 0);
}

// Like the real call, this waits for bytes that have not arrived.
Status FT_Read(Handle handle, void* bytes, Count wanted, Count* done) {
  // When the instrument closes its end, the wait ends with fewer bytes than wanted. That still
  // counts as success, so the caller must look at the count.
  const ssize_t received = ::recv(DeviceOf(handle).socket, bytes, wanted, MSG_WAITALL);
  *done = std::max<ssize_t>(received, 0);
  return Outcome(__func__, received >= 0);
}

Status FT_GetQueueStatus(Handle handle, Count* waiting) {
  return Outcome(__func__, ::ioctl(DeviceOf(handle).socket, FIONREAD, waiting) == 0);
}

Status FT_GetStatus(Handle handle, Count* waiting, Count* unsent, std::uint32_t* events) {
  *unsent = 0;
  *events = 0;
  // Naming FT_GetQueueStatus as the broken call therefore makes this one fail too.
  return FT_GetQueueStatus(handle, waiting);
}

Status FT_Purge(Handle handle, std::uint32_t queues) {
  char discarded[256];
  // MSG_DONTWAIT ends the loop once the socket is empty, where a plain recv would block.
  while ((queues & kPurgeReceived) &&
         ::recv(DeviceOf(handle).socket, discarded, sizeof discarded, MSG_DONTWAIT) > 0) {
  }
  return Outcome(__func__);
}

// Other rates are refused, so a program that sets up the line wrongly fails here and not later
// with garbled bytes.
Status FT_SetBaudRate(Handle, std::uint32_t baudRate) { return Outcome(__func__, baudRate == 9600); }

Status FT_SetDataCharacteristics(Handle, std::uint8_t dataBits, std::uint8_t stopBits, std::uint8_t parity) {
  return Outcome(__func__, dataBits == kEightDataBits && stopBits == kOneStopBit && parity == kNoParity);
}

// This and the following setters accept any values, because a socket has no such lines or timers.
Status FT_SetFlowControl(Handle, std::uint16_t, std::uint8_t, std::uint8_t) { return Outcome(__func__); }
Status FT_SetRts(Handle) { return Outcome(__func__); }
Status FT_ClrDtr(Handle) { return Outcome(__func__); }
Status FT_ResetDevice(Handle) { return Outcome(__func__); }
Status FT_SetTimeouts(Handle, std::uint32_t, std::uint32_t) { return Outcome(__func__); }
Status FT_OpenEx(void*, std::uint32_t, Handle*) { return kFailed; }

}  // extern "C"
