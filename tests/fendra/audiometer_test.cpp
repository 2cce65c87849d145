/*
 * Runs Fendra against a scripted audiometer on COM2 or USB and checks what each run leaves behind:
 * the Seldata record, the dialogs, the started program and the bytes sent. Teach stores the
 * instrument's answers, so it comes before RunFendra, which makes one whole run. Reply then
 * decodes the Seldata file, and Head builds the part of it that tests expect. The last test puts a
 * simulated audiometer in place of the scripted one.
 */
#include <QDir>

#include "fendra/fendra_bench.h"
#include "fendra/last_result.h"
#include "platform/ini_file.h"
#include "support/instruments/scripted_instrument.h"
#include "support/instruments/simulated_audiometer.h"

namespace selvanix::fendra {
namespace {

using namespace instrument;
using namespace std::chrono_literals;
using AudiometerBench = Bench<ScriptedInstrument>;

// fromHex skips characters that are not hex digits, so the spaces in these strings only set fields
// apart.
QByteArray Hex(const QByteArray& text) { return QByteArray::fromHex(text); }

// Serial number 0x1234, a TDH39 in the high nibble, calibrated on 5 March 2014.
QByteArray Identity(const QByteArray& modelCode) { return "fe 1234 08 15" + modelCode + "290e"; }

// The commands 0x3A and 0x79 get the same result bytes, so a test that cares which one Fendra
// chose has to look at Received(). An empty string becomes an empty answer, which the failure
// cases use for silence.
void Teach(AudiometerBench& bench, bool onUsb, const QByteArray& identity, const QByteArray& result = {}) {
  if (onUsb) bench.PlugIntoUsb(kAudiometerUsbSerialNumber);
  bench.device.Answer(CommandFrame(0x25), Hex(identity));
  bench.device.Answer(CommandFrame(0x3A), Hex(result));
  bench.device.Answer(CommandFrame(0x79), Hex(result));
}

SeldataHead Head(RecordStatus status, const QString& model, quint8 capability,
                 const QString& date = "5/3/2014") {
  return {0x1234, status, date, "TDH39", model, capability, 0x08};
}

// On the serial link 04 and c4 both name KX470, and bytes before fe or after the date are ignored.
// On USB, model 20 is asked with 0x3A as well, unlike model 04 in the next test.
TEST(Fendra, DownloadsTheLastResultInTheSerialFormat) {
  const struct {
    bool onUsb;
    QByteArray identity;
    const char* model;
  } cases[] = {{false, Identity("04"), "KX470"},
               {false, "00" + Identity("c4") + "9999", "KX470"},
               {true, Identity("20"), "TR60"}};
  for (const auto& [onUsb, identity, model] : cases) {
    AudiometerBench bench;
    Teach(bench, onUsb, identity, "0000 3c 00 01 14 54 94 3b 3f 04 06 08  0a 0c 0e 10 12 14 16 18 1a 1c 1e");
    bench.device.Answer(CommandFrame(0xBF), "noise");
    bench.RunFendra("0\"");

    // The low six bits count steps of 2.5 from -10, rounded down: 14 is 20, so 50 - 10 = 40, and
    // 01 gives 2 - 10 = -8. 3b still reads 137, while 3c and 3f mean no threshold. Bit 0x40 adds
    // 256, so 54 reads 296; bit 0x80 changes nothing.
    const RecordThresholds thresholds{{std::nullopt, -10, -8, 40, 296, 40, 137, std::nullopt, 0, 5, 10},
                                      {15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65}};
    EXPECT_EQ(bench.Reply(),
              SeldataRecord(SeldataResult{Head(RecordStatus::FromInstrument, model, 0x41), thresholds}));
    EXPECT_EQ(bench.device.Received(), Hex("ff0024 ff00bf ff0025 ff003a"));
    EXPECT_GE(bench.clock.Elapsed(), 600ms);
    EXPECT_EQ(bench.port.Settings().baudRate, onUsb ? 9600 : 1200);
  }
}

TEST(Fendra, DownloadsAShortUsbResultWithoutInventingValues) {
  AudiometerBench bench;
  Teach(bench, true, Identity("04"), "0003 14 18 1c ffff");
  bench.RunFendra("X ");
  // The count 0003 covers 14 18 1c, which alternate left, right, left: 40, 50, 60. The ffff after
  // them is ignored. Each of the 22 further values that did not come is ecff, which is -20 with
  // the low byte first.
  const SeldataResult expected{
      Head(RecordStatus::FromInstrument, "230-E", 0x3F), {{40, 60}, {50}}, Hex("ecff").repeated(22)};
  EXPECT_EQ(bench.Reply(), SeldataRecord(expected));
  EXPECT_TRUE(bench.device.Received().endsWith(CommandFrame(0x79)));
}

TEST(Fendra, LaysOutTheFurtherValuesOfALongUsbResult) {
  const InstrumentIdentity identity{.dataFormat = DataFormat::Usb};
  const QByteArray result = Hex("0406").repeated(11) + Hex("080a").repeated(11) + Hex("0c0e").repeated(11) +
                            Hex("1001 1202  14fe 1603  18");
  const auto both = [](const char* left, const char* right) {
    return Hex(left).repeated(11) + Hex(right).repeated(11);
  };
  const QByteArray unused = Hex("ecff fe");
  EXPECT_EQ(DecodeLastResult(identity, result.first(44)).furtherValues, both("0a00", "0f00"));
  // The first 22 bytes are thresholds and do not appear here. The next two blocks arrive
  // alternating by ear and come out sorted by ear: 08 becomes 10 (0a00) and 0a becomes 15 (0f00).
  // The rest are pairs of a value and a second byte: 10 01 becomes 1e00 01. The pair 14 fe counts
  // as unused, and so does the last 18, which has no partner. Each ear is filled up to twelve
  // entries.
  EXPECT_EQ(DecodeLastResult(identity, result).furtherValues,
            both("0a00", "0f00") + both("1400", "1900") + Hex("1e00 01") + unused.repeated(11) +
                Hex("2300 02 2d00 03") + unused.repeated(10));
}

TEST(Fendra, OnlyIdentifiesInModeW) {
  AudiometerBench bench;
  Teach(bench, false, "fe 1234 00 1c 50 0000");
  bench.RunFendra("W\"");
  // The date bytes hold day, month and year in 5, 4 and 7 bits, with the month counted from 0:
  // 0000 reads 0/1/2000, and 290e reads 5, 2 + 1 and 14.
  const SeldataHead head{0x1234, RecordStatus::FromInstrument, "0/1/2000", "unknown ", "QT24 ", 0x1F, 0};
  EXPECT_EQ(bench.Reply(), SeldataRecord(SeldataStatus{head}));
  EXPECT_TRUE(bench.device.Received().endsWith(CommandFrame(0x25)));
}

TEST(Fendra, HandsTheInstrumentToItsProgram) {
  const struct {
    QString commandLine;
    bool onUsb;
    QByteArray identity;
    const char* program;
    const char* date;
  } cases[] = {{"S\"", false, Identity("04"), "KX470", "5/3/2014"},
               {"U $(x); " + QString(60, 'y'), true, Identity("03"), "Vesquor", "5/3/2014"},
               {"S\"", false, "fe 1234 08 15", "KX470", "\\2???"},
               {"S ", true, "fe 1234 08 15", "KX470", "\\2???"}};
  for (const auto& test : cases) {
    AudiometerBench bench;
    Teach(bench, test.onUsb, test.identity);
    // This runs inside RunFendra when the program would start, so it shows that the record is on
    // disk before the program runs.
    bench.instrumentProgram = [&] {
      const SeldataHead head = Head(RecordStatus::ProgramStarted, test.program, 0x41, test.date);
      EXPECT_EQ(bench.Reply(), SeldataRecord(SeldataProgramStarted{head}));
      WriteFile(bench.folder.File(kSeldataFile), "result");
      return true;
    };
    bench.RunFendra(test.commandLine);
    EXPECT_EQ(bench.launched, (QStringList{bench.folder.Program(test.program), test.commandLine.left(45)}));
    EXPECT_TRUE(bench.device.Received().endsWith(CommandFrame(0x2C)));
    // The program's own record has to survive, so Fendra must not write this file again after a
    // successful run.
    EXPECT_EQ(ReadFile(bench.folder.File(kSeldataFile)), "result");
  }
}

TEST(Fendra, ReportsEachFailureWithItsCodeAndDetail) {
  // The unknown model, 5 on serial, becomes 0x15 on USB, but 32 comes without that mark. An empty
  // dialog list goes with a cleared flag in the record. A reply of nullopt means no Seldata file
  // at all. Code 3 arises because the bench's program does not start by default.
  const struct {
    const char* commandLine;
    bool onUsb;
    QByteArray identity;
    QByteArray result;
    std::optional<SeldataRecord> reply;
    QStringList dialog;
  } cases[] = {
      {"0 ", false, "", "", ErrorRecord(2, 13), {"Instrument not found"}},
      {"0!", false, "", "", ErrorRecord(2, 9), {"Instrument not found"}},
      {"X A", false, "", "", ErrorRecord(2, 13, false), {}},
      {"0\"", false, "fe", "", ErrorRecord(1, 1), {"No reply from Instrument"}},
      {"0 ", true, "", "", ErrorRecord(0x11, 0), {"USB instrument does not reply"}},
      {"U\"", false, "fe 1234 08 15", "", ErrorRecord(1, 4), {"No reply from Instrument"}},
      {"S\"", false, "fe 1234 08 15 04", "", ErrorRecord(1, 5), {"No reply from Instrument"}},
      {"0\"", false, Identity("84"), "", ErrorRecord(5, 0x84), {"Unknown model"}},
      {"0 ", true, Identity("c4"), "", ErrorRecord(0x15, 0xC4), {"Unknown Error!"}},
      {"0 ", true, Identity("03"), "", ErrorRecord(0x14, 0), {"Function not available"}},
      {"0\"", false, Identity("04"), "0000 14", ErrorRecord(6, 43, false), {}},
      {"0 ", true, Identity("84"), "002c 141414", ErrorRecord(0x16, 3, false), {}},
      {"S ", true, Identity("01"), "", ErrorRecord(32, 9), {"Instrument is not automatic"}},
      {"S\"", false, Identity("04"), "", ErrorRecord(3, 0), {"System error"}},
      {"P ", true, "", "", std::nullopt, {"Wrong instrument type!"}},
  };
  for (const auto& test : cases) {
    // test must stay a reference, since the subtraction gives an index only for an element of
    // cases itself.
    SCOPED_TRACE(testing::Message() << "case " << &test - cases);
    AudiometerBench bench;
    Teach(bench, test.onUsb, test.identity, test.result);
    bench.RunFendra(test.commandLine);
    EXPECT_EQ(bench.Reply(), test.reply);
    EXPECT_EQ(bench.errors, test.dialog);
    // This is the fake clock's time, so it limits Fendra's waits and not the speed of the test.
    EXPECT_LT(bench.clock.Elapsed(), 5s);
  }
}

TEST(Fendra, StartsNoTestWhoseRecordItCannotWrite) {
  AudiometerBench bench;
  Teach(bench, false, Identity("04"));
  // A folder under the record's name makes opening the file fail, which happens twice in this run,
  // hence the two prompts.
  QDir().mkdir(bench.folder.File(kSeldataFile));
  bench.prompts.Expect("Error  opening Seldata.tmp.");
  bench.prompts.Expect("Error  opening Seldata.tmp.");
  bench.RunFendra("S\"");
  EXPECT_EQ(bench.errors, QStringList{"System error"});
  EXPECT_TRUE(bench.launched.isEmpty());
}

// No instrument answers here, so the file is created whether or not one is found.
TEST(Fendra, CreatesThePreviousFileOnlyWhenAskedAndMissing) {
  AudiometerBench bench;
  const QString path = bench.folder.File(kPreviousTestFile);
  bench.RunFendra("S A");
  EXPECT_FALSE(CheckFileExists(path));
  bench.RunFendra("S C");
  EXPECT_EQ(ReadFile(path), "");
  WriteFile(path, "25,");
  bench.RunFendra("S B");
  EXPECT_EQ(ReadFile(path), "25,");
}

TEST(Fendra, KeepsTheLastPortAsItsDefaultBesideTheInstrumentProgramsSettings) {
  AudiometerBench bench;
  Teach(bench, false, Identity("04"));
  const QString path = bench.settings.File("selvanix.INI");
  // 258 is 0x102, and its low byte, 2, is the port. The command line S names none, so this default
  // applies.
  WriteFile(path, "[comms]\r\nport=258\r\n");
  bench.instrumentProgram = [&] {
    // The settings change while Fendra waits. Saving a copy read before the start would lose this
    // section.
    AppendToFile(path, "[Vesquor]\r\nTest=1\r\n");
    return true;
  };
  bench.RunFendra("S");
  EXPECT_FALSE(bench.launched.isEmpty());
  EXPECT_EQ(IniFile::Load(path).Text("COMMS", "PORT"), "2");
  EXPECT_EQ(IniFile::Load(path).Text("Vesquor", "Test"), "1");

  // The second character gives the port as its distance from a space: a quotation mark is 2 and
  // the space itself 0.
  bench.RunFendra("0 ");
  EXPECT_EQ(IniFile::Load(path).Text("COMMS", "PORT"), "0");
}

TEST(Fendra, DownloadsFromTheSimulatedAudiometerOnEitherLink) {
  for (const bool onUsb : {false, true}) {
    Bench<SimulatedAudiometer> bench;
    bench.device.onUsb = onUsb;
    bench.device.readings = FlatThresholds(15, 60);
    if (onUsb) bench.PlugIntoUsb(kAudiometerUsbSerialNumber);
    bench.RunFendra("0\"");

    const auto result = std::get<SeldataResult>(bench.Reply().value());
    EXPECT_EQ(result.head.model, "KX470");
    EXPECT_EQ(result.thresholds, bench.device.readings);
  }
}

}  // namespace
}  // namespace selvanix::fendra
