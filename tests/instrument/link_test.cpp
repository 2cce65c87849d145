/*
 * Tests how InstrumentLink opens a route to an instrument, by USB or by COM port, and how it
 * carries bytes over it. All tests but the first work on a Bench, where both routes lead to the
 * same scripted instrument; the first goes through the system's serial port. CheckCarriesBytes is
 * shared by the two routes. It needs a link that is already open, and leaves it closed.
 */
#include <list>

#include <QTest>

#include "instrument/link/instrument_link.h"
#include "support/fake_clock.h"
#include "support/instruments/in_process_carrier.h"
#include "support/instruments/scripted_instrument.h"
#include "support/instruments/terminal_carrier.h"
#include "support/instruments/usb_carrier.h"
#include "support/testing.h"

namespace selvanix::instrument {
namespace {

// A PC with the USB library and an instrument on COM2.
struct Bench {
  // Each serial number adds a USB device. With none given, only the COM port is left to open.
  explicit Bench(const QStringList& usbSerialNumbers = {}) {
    for (const QString& serialNumber : usbSerialNumbers)
      devices.emplace_back(instrument, clock, usb, serialNumber);
  }

  FakeClock clock;
  ScriptedInstrument instrument;
  SimulatedSerialPort port{instrument, clock, 2};
  SimulatedUsb usb;
  // A list keeps each carrier at its address while others are added or the last is taken away.
  std::list<UsbCarrier> devices;
  // Declared last and so destroyed first, while the port and the USB library it was given still
  // exist.
  InstrumentLink link{port, usb};
};

// Every byte value makes the journey both ways, and a purge and a closed link lose what was waiting.
void CheckCarriesBytes(InstrumentLink& link, ScriptedInstrument& instrument) {
  QByteArray allBytes;
  for (int byte = 0; byte < 256; ++byte) allBytes += static_cast<char>(byte);
  instrument.Answer(allBytes, allBytes);
  const auto ask = [&] {
    // Over a real port the answer arrives bit by bit, so this waits until all 256 bytes are there.
    return link.WriteLink(allBytes) && QTest::qWaitFor([&] { return link.GetLinkRxCount() == 256; });
  };

  ASSERT_TRUE(ask());
  EXPECT_EQ(link.ReadLink(6), allBytes.first(6));
  // Asking for 1000 gives the 250 bytes that are left after the first 6, and does not wait for
  // more.
  EXPECT_EQ(link.ReadLink(1000), allBytes.sliced(6));
  EXPECT_EQ(link.ReadLink(1), "");

  // The reads above have emptied the link, so it takes a new exchange to have something for the
  // purge to lose. The same goes for closing.
  ASSERT_TRUE(ask());
  link.PurgeLink();
  EXPECT_EQ(link.GetLinkRxCount(), 0);

  ASSERT_TRUE(ask());
  link.CloseLink();
  EXPECT_EQ(link.ReadWaiting(), "");
  EXPECT_FALSE(link.WriteLink("x"));
}

TEST(InstrumentLink, CarriesBytesOverARealSerialPort) {
  FakeClock clock;
  ScriptedInstrument instrument;
  const TerminalCarrier terminal(instrument, clock, 7);
  const auto port = MakeSystemSerialPort();
  MissingUsbLibrary noUsb;
  InstrumentLink link(*port, noUsb);

  // A COM port is named here too, but UsbOnly must not turn to it. The same link is then opened by
  // the other route, so a failed opening must not spoil it.
  EXPECT_FALSE(link.OpenLink(LinkRoute::UsbOnly, {.comPort = 7}));
  EXPECT_EQ(link.LastError(), LinkError::LibraryMissing);
  ASSERT_TRUE(link.OpenLink(LinkRoute::UsbThenComPort, {.comPort = 7, .comBaudRate = kAudiometerBaudRate}));
  CheckCarriesBytes(link, instrument);
}

TEST(InstrumentLink, CarriesBytesOverUsbAndTakesASingleDeviceUnchecked) {
  Bench bench({"ANYTHING"});
  ASSERT_TRUE(bench.link.OpenLink(LinkRoute::UsbThenComPort, {.comPort = 2}));
  EXPECT_EQ(bench.link.UsbSerialNumber(), "ANYTHING");
  EXPECT_EQ(bench.link.UsbDescription(), "Simulated instrument");
  CheckCarriesBytes(bench.link, bench.instrument);
}

TEST(InstrumentLink, NamesTheStepThatFailed) {
  const struct {
    const char* hidden;
    const char* broken;
    int error;
  } cases[] = {
      {"FT_SetTimeouts", "", 1},    {"FT_Read", "", 1},         {"", "FT_Open", 2},
      {"", "FT_GetDeviceInfo", 3},  {"", "FT_SetBaudRate", 4},  {"", "FT_SetDataCharacteristics", 5},
      {"", "FT_SetFlowControl", 6}, {"", "FT_SetRts", 7},       {"", "FT_ClrDtr", 8},
      {"FT_ListDevices", "", 11},   {"", "FT_ListDevices", 12}, {"FT_GetStatus", "", 18},
  };
  for (const auto& [hidden, broken, error] : cases) {
    // A new bench for each row, so that what is hidden or broken for one is whole again for the
    // next.
    Bench bench({"AASEL10"});
    bench.usb.Hide(hidden);
    bench.usb.Break(broken);
    EXPECT_FALSE(bench.link.OpenLink(LinkRoute::UsbOnly, {})) << error;
    EXPECT_EQ(static_cast<int>(bench.link.LastError()), error);
    // Only a failed search falls back to the COM port.
    EXPECT_EQ(bench.link.OpenLink(LinkRoute::UsbThenComPort, {.comPort = 2}), error > 10) << error;
  }
}

TEST(InstrumentLink, FallsBackToTheComPortWhenNoDeviceCanBeChosen) {
  const std::pair<QStringList, LinkError> cases[] = {
      {{}, LinkError::NoDevice},
      {{"AASEL10", "B", "C", "D", "E"}, LinkError::TooManyDevices},
      {{"AAXYZ10", "BBSEL61"}, LinkError::NoDeviceQualifies},
  };
  for (const auto& [serialNumbers, error] : cases) {
    Bench bench(serialNumbers);
    EXPECT_FALSE(bench.link.OpenLink(LinkRoute::UsbOnly, {.comPort = 2}));
    EXPECT_EQ(bench.link.LastError(), error);
    // The bench has its port on COM2, so with 3 both routes fail, and the error is that of the
    // last one tried.
    EXPECT_FALSE(bench.link.OpenLink(LinkRoute::UsbThenComPort, {.comPort = 3}));
    EXPECT_EQ(bench.link.LastError(), LinkError::ComPortUnavailable);
    EXPECT_TRUE(bench.link.OpenLink(LinkRoute::UsbThenComPort, {.comPort = 2, .comBaudRate = 1200}));
    // Only the baud rate was given, so the other line settings must have kept their defaults.
    EXPECT_EQ(bench.port.Settings(), LineSettings{.baudRate = 1200});
  }
}

TEST(InstrumentLink, ChoosesAmongSeveralDevicesBySerialNumber) {
  // The first device, A, is expected by no row, so simply taking the first one would fail.
  Bench bench({"A", "BBSEL63", "CCSEL52", "DDSEL30"});
  const std::pair<UnitSelector, const char*> cases[] = {
      {UnitSelector::Audiometer, "CCSEL52"}, {UnitSelector::RecordInstrument, "BBSEL63"},
      {UnitSelector::Unit1, "DDSEL30"},      {UnitSelector::Unit2, "CCSEL52"},
      {UnitSelector::Unit3, "BBSEL63"},
  };
  for (const auto& [unit, serialNumber] : cases) {
    // The link is not closed between rows, so each opening has to choose afresh.
    EXPECT_TRUE(bench.link.OpenLink(LinkRoute::UsbOnly, {.unit = unit}));
    EXPECT_EQ(bench.link.UsbSerialNumber(), serialNumber);
  }
}

TEST(InstrumentLink, OpensUsbForKX470OnlyWithExactlyOneDevice) {
  Bench bench({"AASEL10", "BBSEL10"});
  EXPECT_TRUE(bench.link.OpenKX470Link(LinkRoute::UsbThenComPort, {.comPort = 2}));
  EXPECT_EQ(bench.link.State(), LinkState::ComPort);
  // The opening succeeded, yet the error still tells why USB was passed over.
  EXPECT_EQ(bench.link.LastError(), LinkError::TooManyDevices);

  bench.devices.pop_back();
  // Without this function OpenLink gives error 18 and falls back to the COM port, but
  // OpenKX470Link must still open USB.
  bench.usb.Hide("FT_GetStatus");
  EXPECT_TRUE(bench.link.OpenKX470Link(LinkRoute::UsbThenComPort, {.comPort = 2}));
  EXPECT_EQ(bench.link.State(), LinkState::Usb);
  // The first opening had left the COM port open, so changing to USB has to close it.
  EXPECT_FALSE(bench.port.IsOpen());
}

}  // namespace
}  // namespace selvanix::instrument
