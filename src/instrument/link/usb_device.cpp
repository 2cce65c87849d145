/*
 * Talks to a D2XX device through function pointers looked up by name at run time. The calls build
 * on each other: LoadLibraryForListing binds what counting and listing need, ResolveEntryPoints
 * binds the rest, and only then may Open run. handle_ is null whenever no device is open, and the
 * reading, writing and purging calls test it before they touch a pointer.
 */
#include "instrument/link/usb_device.h"

#include <algorithm>
#include <array>
#include <utility>

namespace selvanix::instrument {
namespace {

// One byte longer than the library may fill, so that the text always has its terminator.
using TextBuffer = std::array<char, d2xx::kTextSize + 1>;

// The link makes no use of these, but a library without them is too old or not the D2XX library at all.
constexpr std::array kOtherEntryPoints{"FT_OpenEx", "FT_ResetDevice", "FT_SetTimeouts"};

}  // namespace

template <typename Function>
bool UsbDevice::Bind(Function*& entryPoint, const char* name) {
  // The result is stored even when it is null, so a pointer may be called only after Bind has
  // returned true.
  entryPoint = reinterpret_cast<Function*>(library_.Resolve(name));
  return entryPoint != nullptr;
}

LinkError UsbDevice::LoadLibraryForListing() {
  if (!library_.Load()) return LinkError::LibraryMissing;
  return Bind(calls_.listDevices, "FT_ListDevices") ? LinkError::None : LinkError::ListEntryPointMissing;
}

bool UsbDevice::HasStatusEntryPoint() { return library_.Resolve("FT_GetStatus") != nullptr; }

std::optional<int> UsbDevice::CountDevices() {
  d2xx::Count count = 0;
  if (calls_.listDevices(&count, nullptr, d2xx::kListCount) != d2xx::kOk) return std::nullopt;
  return static_cast<int>(count);
}

std::optional<QByteArrayList> UsbDevice::ListSerialNumbers(int deviceCount) {
  QByteArrayList serialNumbers;
  for (std::intptr_t index = 0; index < deviceCount; ++index) {
    TextBuffer text{};
    // This request takes the index itself in the place of a pointer.
    const d2xx::Status status =
        calls_.listDevices(reinterpret_cast<void*>(index), text.data(), d2xx::kListSerialNumberAt);
    // A device that another program holds keeps its serial number to itself; the others still count.
    serialNumbers << (status == d2xx::kOk ? QByteArray(text.data()) : QByteArray());
  }
  // Null marks a failed request, while a device with a blank serial number gives an empty array
  // that is not null. So this fails only when no device answered. The null entries stay in the
  // list because a position in it is the index that Open takes.
  if (std::ranges::all_of(serialNumbers, &QByteArray::isNull)) return std::nullopt;
  return serialNumbers;
}

LinkError UsbDevice::ResolveEntryPoints() {
  // The chain stops at the first missing name and leaves the later pointers as they were, so Open
  // must not follow a failure.
  const bool complete =
      Bind(calls_.write, "FT_Write") && Bind(calls_.read, "FT_Read") && Bind(calls_.open, "FT_Open") &&
      Bind(calls_.close, "FT_Close") && Bind(calls_.purge, "FT_Purge") &&
      Bind(calls_.getQueueStatus, "FT_GetQueueStatus") && Bind(calls_.getDeviceInfo, "FT_GetDeviceInfo") &&
      Bind(calls_.setBaudRate, "FT_SetBaudRate") &&
      Bind(calls_.setDataCharacteristics, "FT_SetDataCharacteristics") &&
      Bind(calls_.setFlowControl, "FT_SetFlowControl") && Bind(calls_.setRts, "FT_SetRts") &&
      Bind(calls_.clearDtr, "FT_ClrDtr") && std::ranges::all_of(kOtherEntryPoints, [this](const char* name) {
        return library_.Resolve(name) != nullptr;
      });
  return complete ? LinkError::None : LinkError::EntryPointMissing;
}

LinkError UsbDevice::Open(int index, int baudRate) {
  Close();
  d2xx::Handle handle = nullptr;
  if (calls_.open(index, &handle) != d2xx::kOk) return LinkError::DeviceOpenFailed;
  // Set before the next steps, because ReadDeviceInfo and Configure work on handle_ and Close
  // needs it to release the device if they fail.
  handle_ = handle;
  const LinkError error = ReadDeviceInfo() ? Configure(baudRate) : LinkError::DeviceInfoFailed;
  // Also clears the serial number and description that ReadDeviceInfo may already have stored.
  if (error != LinkError::None) Close();
  return error;
}

bool UsbDevice::ReadDeviceInfo() {
  std::uint32_t type = 0;
  std::uint32_t id = 0;
  TextBuffer serialNumber{};
  TextBuffer description{};
  if (calls_.getDeviceInfo(handle_, &type, &id, serialNumber.data(), description.data(), nullptr) !=
      d2xx::kOk) {
    return false;
  }
  serialNumber_ = serialNumber.data();
  description_ = description.data();
  return true;
}

LinkError UsbDevice::Configure(int baudRate) {
  using namespace d2xx;
  // Each setting has its own error, and the first refusal ends the sequence, so the error names
  // the step that failed.
  if (calls_.setBaudRate(handle_, baudRate) != kOk) return LinkError::BaudRateRefused;
  if (calls_.setDataCharacteristics(handle_, kEightDataBits, kOneStopBit, kNoParity) != kOk) {
    return LinkError::DataFormatRefused;
  }
  if (calls_.setFlowControl(handle_, kNoFlowControl, 0, 0) != kOk) return LinkError::FlowControlRefused;
  if (calls_.setRts(handle_) != kOk) return LinkError::RtsRefused;
  if (calls_.clearDtr(handle_) != kOk) return LinkError::DtrRefused;
  return LinkError::None;
}

void UsbDevice::Close() {
  // handle_ is null before the library is called, so closing again, as the destructor may, does
  // nothing.
  if (handle_) calls_.close(std::exchange(handle_, nullptr));
  serialNumber_.clear();
  description_.clear();
}

bool UsbDevice::WriteLink(QByteArrayView bytes) {
  // The library's write takes a pointer to non-const bytes, so it gets a copy.
  QByteArray buffer = bytes.toByteArray();
  const auto size = static_cast<d2xx::Count>(buffer.size());
  d2xx::Count written = 0;
  // A partial write counts as a failure even when the library reports success: 3 of 5 bytes give
  // false.
  return handle_ && calls_.write(handle_, buffer.data(), size, &written) == d2xx::kOk && written == size;
}

QByteArray UsbDevice::ReadLink(qsizetype count) {
  // FT_Read would wait for ever for bytes that have not arrived.
  const qsizetype wanted = std::min(count, GetLinkRxCount());
  // A closed device has a count of 0 and so ends here, before the read pointer is used. With 4
  // bytes waiting, a request for 10 goes on with 4.
  if (wanted <= 0) return {};
  QByteArray bytes(wanted, '\0');
  d2xx::Count read = 0;
  if (calls_.read(handle_, bytes.data(), static_cast<d2xx::Count>(wanted), &read) != d2xx::kOk) return {};
  // Cuts off the zero bytes that the library did not fill.
  return bytes.left(read);
}

qsizetype UsbDevice::GetLinkRxCount() {
  d2xx::Count waiting = 0;
  // A failed query looks the same as an empty queue.
  return handle_ && calls_.getQueueStatus(handle_, &waiting) == d2xx::kOk ? waiting : 0;
}

void UsbDevice::PurgeLink() {
  if (handle_) calls_.purge(handle_, d2xx::kPurgeReceived | d2xx::kPurgeUnsent);
}

}  // namespace selvanix::instrument
