#pragma once

#include <optional>

#include <QByteArrayList>

#include "instrument/link/d2xx.h"
#include "instrument/link/link.h"
#include "instrument/link/link_error.h"
#include "instrument/link/usb_library.h"

namespace selvanix::instrument {

// The USB half of InstrumentLink: the attached D2XX devices, one of which can be open.
class UsbDevice final : public Link {
 public:
  explicit UsbDevice(UsbLibrary& library) : library_(library) {}
  ~UsbDevice() override { Close(); }
  Q_DISABLE_COPY_MOVE(UsbDevice)

  // Loads the library as far as listing needs it. The other calls may follow once this has succeeded.
  [[nodiscard]] LinkError LoadLibraryForListing();
  bool HasStatusEntryPoint();

  // Nothing when the library refuses the question.
  std::optional<int> CountDevices();
  std::optional<QByteArrayList> ListSerialNumbers(int deviceCount);

  [[nodiscard]] LinkError ResolveEntryPoints();

  // Opens the device for 8N1 without flow control, with RTS on and DTR off. A failure leaves it closed.
  [[nodiscard]] LinkError Open(int index, int baudRate);
  void Close();

  // As the open device reported them.
  const QByteArray& SerialNumber() const { return serialNumber_; }
  const QByteArray& Description() const { return description_; }

  bool WriteLink(QByteArrayView bytes) override;
  QByteArray ReadLink(qsizetype count) override;
  qsizetype GetLinkRxCount() override;
  void PurgeLink() override;

 private:
  struct EntryPoints {
    d2xx::ListDevices* listDevices;
    d2xx::Open* open;
    d2xx::GetDeviceInfo* getDeviceInfo;
    d2xx::SetBaudRate* setBaudRate;
    d2xx::SetDataCharacteristics* setDataCharacteristics;
    d2xx::SetFlowControl* setFlowControl;
    d2xx::Action* setRts;
    d2xx::Action* clearDtr;
    d2xx::Transfer* write;
    d2xx::Transfer* read;
    d2xx::GetQueueStatus* getQueueStatus;
    d2xx::Purge* purge;
    d2xx::Action* close;
  };

  template <typename Function>
  bool Bind(Function*& entryPoint, const char* name);

  bool ReadDeviceInfo();
  LinkError Configure(int baudRate);

  UsbLibrary& library_;
  EntryPoints calls_{};
  d2xx::Handle handle_ = nullptr;
  QByteArray serialNumber_;
  QByteArray description_;
};

}  // namespace selvanix::instrument
