#pragma once

#include <functional>
#include <utility>

#include "instrument/link/link.h"
#include "instrument/link/usb_library.h"
#include "platform/serial_port.h"
#include "support/instruments/simulated_instrument.h"

// A simulated instrument without any device in between. It catches up with the clock whenever it is written
// to or looked at, so a test only moves its FakeClock.
namespace selvanix {

// A PC with one COM port, and the instrument on it.
class SimulatedSerialPort final : public SerialPort {
 public:
  SimulatedSerialPort(SimulatedInstrument& instrument, const Clock& clock, int comPort = 1)
      : instrument_(instrument), clock_(clock), comPort_(comPort) {}

  // Does what the event loop does for a real port: calls the receive handler when bytes are waiting.
  void Deliver();

  // From now on the port cannot be opened or written to.
  void Unplug() { unplugged_ = true; }

  // The instrument breaks the line, which the receive handler hears of at once.
  void BreakLine();

  // As the port was last opened.
  const LineSettings& Settings() const { return settings_; }

  bool Open(int comPort, const LineSettings& settings) override;
  void Close() override;
  bool IsOpen() const override { return isOpen_; }
  bool Write(QByteArrayView bytes) override;
  bool Drain() override { return isOpen_ && !unplugged_; }
  qsizetype BytesWaiting() override;
  QByteArray Read(qsizetype maxSize) override;
  void Purge() override;
  bool TakeLineBreak() override { return std::exchange(lineBreak_, false); }
  void SetReceiveHandler(std::function<void()> handler) override { receiveHandler_ = std::move(handler); }

 private:
  void Exchange(QByteArrayView fromPc = {});

  SimulatedInstrument& instrument_;
  const Clock& clock_;
  int comPort_;
  LineSettings settings_;
  bool isOpen_ = false;
  bool unplugged_ = false;
  bool lineBreak_ = false;
  QByteArray waiting_;
  std::function<void()> receiveHandler_;
};

// A link that is already open.
class SimulatedLink final : public instrument::Link {
 public:
  SimulatedLink(SimulatedInstrument& instrument, const Clock& clock) : port_(instrument, clock) {
    port_.Open(1, {});
  }

  void Unplug() { port_.Unplug(); }

  bool WriteLink(QByteArrayView bytes) override { return port_.Write(bytes); }
  QByteArray ReadLink(qsizetype count) override { return port_.Read(count); }
  qsizetype GetLinkRxCount() override { return port_.BytesWaiting(); }
  void PurgeLink() override { port_.Purge(); }

 private:
  SimulatedSerialPort port_;
};

// With a SimulatedSerialPort, this makes the InstrumentLink of a PC that has no USB driver.
class MissingUsbLibrary final : public instrument::UsbLibrary {
 public:
  bool Load() override { return false; }
  QFunctionPointer Resolve(const char* /*name*/) override { return nullptr; }
};

}  // namespace selvanix
