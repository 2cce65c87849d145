#include "instrument/link/link.h"
#include "instrument/records/file_names.h"
#include "platform/files.h"
#include "support/installed_suite.h"
#include "support/instruments/record_instrument.h"
#include "support/instruments/scripted_instrument.h"
#include "support/instruments/terminal_carrier.h"
#include "support/instruments/usb_carrier.h"

namespace selvanix::instrument {
namespace {

TEST(RealPrograms, FendraDownloadsFromCom2AndSaysSoWhenTheInstrumentIsGone) {
  InstalledSuite suite;
  const QString reply = suite.Programs().File(kSeldataFile);
  {
    // The end of this block takes the instrument off COM2, which is what the second run needs.
    SystemClock clock;
    ScriptedInstrument audiometer;
    audiometer.Answer(CommandFrame(0x25), QByteArray::fromHex("fe 1234 00 01 04 290e"));
    audiometer.Answer(CommandFrame(0x3A), QByteArray(2, '\0') + QByteArray(11, 0x14) + QByteArray(11, 0x0A));
    const TerminalCarrier com2(audiometer, clock, 2, suite.Settings());
    ASSERT_TRUE(suite.Start(kFendraProgram, {"0\""}).EndsWell());
  }
  // Numbers have their low byte first: 9600 is record kind 150, and 3412 the serial number. The
  // length 20 is needed because the text holds zero bytes, at which a plain C string would end.
  // 0x14 becomes 40 (2800) and 0x0A becomes 15 (0f00).
  EXPECT_EQ(ReadFile(reply),
            QByteArray::fromHex("9600 3412 05") + QByteArray("5/3/2014").leftJustified(20, '\0') +
                QByteArray("TDH39\0\0\0KX470\0\0\0\x41\0\3\7", 20) + QByteArray(20, ' ') +
                QByteArray::fromHex("2800").repeated(11) + QByteArray::fromHex("0f00").repeated(11));
  EXPECT_EQ(ReadFile(suite.Settings().File("selvanix.INI")), "[COMMS]\r\nPORT=2\r\n");

  ChildProcess& fendra = suite.Start(kFendraProgram, {"0 "});
  // The error dialog keeps the process alive until it is answered.
  suite.Desktop().PressKeys("Communication Error", {"Return"});
  ASSERT_TRUE(fendra.EndsWell());
  EXPECT_TRUE(ReadFile(reply).startsWith(QByteArray::fromHex("9700 02")));
}

TEST(RealPrograms, FendraFindsTheUsbLibraryByName) {
  SystemClock clock;
  const SimulatedUsb usb;
  RecordInstrument instrument;
  const UsbCarrier plugged(instrument, clock, usb, kRecordInstrumentSerialNumber);
  InstalledSuite suite;
  // A child gets its environment at its start, so this has to come first.
  suite.SetVariable("LD_LIBRARY_PATH", StandInUsbLibraryFolder());
  WriteFile(suite.Programs().File(kRegisterExchangeFile), "[MLT/5 Format]\r\n");

  ASSERT_TRUE(suite.Start(kFendraProgram, {"X "}).EndsWell());
  // The last bytes may reach the instrument after the process has ended.
  EXPECT_TRUE(WaitUntil([&] { return instrument.ImportedRegister() == "[MLT/5 Format]\r\n"; }));
}

}  // namespace
}  // namespace selvanix::instrument
