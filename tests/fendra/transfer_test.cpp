/*
 * Runs Fendra with a record instrument on USB and checks its transfers: records saved as files,
 * and a register sent or received. The bench drives each transfer tick by tick and cancels it
 * after cancelAfterTicks, so tick counts are exact and a cancel can fall in mid-transfer. The
 * fixture plugs the instrument in before each of its tests. Record builds the raw records and
 * Files lists what a run left in the folder.
 */
#include <QDir>

#include "fendra/fendra_bench.h"
#include "fendra/raw_record.h"
#include "fendra/register_receive.h"
#include "support/instruments/record_instrument.h"
#include "support/instruments/scripted_instrument.h"

namespace selvanix::fendra {
namespace {

using namespace instrument;

constexpr char kRecordFile[] = "JDS_20140309_0805.KDR";

// The fields from 34 on are minute, hour, day, month from 0 and year from 1900, so 2 and 114 give
// March 2014 as in kRecordFile. The filler DF is also the byte that ends a transfer, which shows
// that it does not count inside a record. The size must be at least 43 for the last field to fit.
QByteArray Record(const QByteArray& initials, qsizetype size = 60, char filler = '\xDF', char type = 8) {
  QByteArray record(size, filler);
  const std::pair<int, char> fields[] = {{0, type},         {22, initials[0]}, {24, initials[1]},
                                         {26, initials[2]}, {34, 5},           {36, 8},
                                         {38, 9},           {40, 2},           {42, 114}};
  for (const auto& [offset, value] : fields) record[offset] = value;
  return record;
}

// Hidden files are listed too, so a leftover of that kind would fail a test. The list is sorted by
// name.
QStringList Files(const Folder& folder) { return QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden); }

SeldataHead Head(RecordStatus status, const QString& date) { return {0, status, date, "unknown ", "RB470"}; }

class FendraTransfer : public testing::Test {
 protected:
  FendraTransfer() { bench.PlugIntoUsb(kRecordInstrumentSerialNumber); }

  QString RegisterFile() const { return bench.folder.File(kRegisterExchangeFile); }

  Bench<RecordInstrument> bench;
};

TEST_F(FendraTransfer, SavesEveryRecordAndNeverOneOverAnother) {
  const QByteArrayList records{Record("JDS", 528), Record("JDS", 528, 'b', 48), Record("JDS", 528, 'c')};
  bench.device.records = records.first(2);
  bench.RunFendra("P ");
  EXPECT_EQ(bench.view.heading, "Start Import");
  // The counter is one ahead of the two records saved.
  EXPECT_EQ(bench.view.recordCounter, "No. 3  ");
  EXPECT_LT(bench.ticks, 20);

  // records[1] is offered again here, yet it must not get a second file; only records[2] is new.
  bench.device.records = records.last(2);
  bench.RunFendra("R ");
  const QStringList names{kRecordFile, "JDS_20140309_0805_2.KDR", "JDS_20140309_0805_3.KDR"};
  ASSERT_EQ(Files(bench.folder), names);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ReadFile(bench.folder.File(names[i])), records[i]);
  EXPECT_EQ(bench.device.Received(), "\x5A\x5C");
  EXPECT_TRUE(bench.errors.isEmpty());
}

TEST(FendraRecords, EndAsASuccessOnlyBetweenRecords) {
  // The size is split over the bytes at 2 and 4, low part first: 3c and 00 make 60, ff and ff make
  // 65535.
  const QByteArray header = QByteArray::fromHex("de 00 3c 00 00 00");
  const QByteArray twenty = header + Record("JDS").repeated(20);
  // Without a header a record is 2820 bytes long, so one byte less is an error. Silence ends a
  // transfer only after some fifty ticks, but DF ends it at once, and twenty whole records end it
  // on the next tick. One byte more starts another record and waits out the silence. Records saved
  // before a wrong type are kept.
  const struct {
    QByteArray bytes;
    int files;
    int ticks;
    QStringList dialog;
  } cases[] = {
      {"", 0, 51, {"No reply from Instrument"}},
      {"\xDF", 0, 1, {"No records found!"}},
      {Record("JDS", 2820), 1, 52, {}},
      {Record("JDS", 2819), 0, 52, {"Error reading records!"}},
      {header.first(3), 0, 52, {"Error reading records!"}},
      {twenty, 20, 2, {}},
      {twenty + "\x08", 20, 52, {"Error reading records!"}},
      {header + Record("JDS", 60, 'a', 7), 0, 1, {"Wrong record type!"}},
      {header + Record("JDS") + Record("JDS", 60, 'a', 49) + Record("ABC"), 1, 1, {"Wrong record type!"}},
      {QByteArray::fromHex("de 00 ff 00 ff 00") + Record("JDS", 65535) + '\xDF', 1, 1, {}},
      {QByteArray::fromHex("de 00 01 00 00 00 08 df"), 1, 1, {}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(testing::Message() << "case " << &test - cases);
    Bench<RecordInstrument> bench;
    bench.PlugIntoUsb(kRecordInstrumentSerialNumber);
    // The bytes of each case alone decide how the transfer ends.
    bench.device.marksEndOfRecords = false;
    bench.device.Send(test.bytes);
    bench.RunFendra("P ");
    EXPECT_EQ(Files(bench.folder).size(), test.files);
    EXPECT_EQ(bench.ticks, test.ticks);
    EXPECT_EQ(bench.errors, test.dialog);
  }
}

TEST(FendraRecords, CannotNameAFileOutsideTheFolder) {
  // Path characters and leading dots become underscores, while a dot after a letter stays. The
  // fourth underscore is the usual separator.
  EXPECT_EQ(RawRecordName(Record("../")), "____20140309_0805");
  EXPECT_EQ(RawRecordName(Record(QByteArray("\\\0:", 3))), "____20140309_0805");
  QByteArray record = Record("\xC4.\n");
  // 90 stands for 1990, which the pattern 20 plus two digits cannot show; the name gets 20_0
  // there.
  record[42] = 90;
  EXPECT_EQ(RawRecordName(record), "Ä.__20_00309_0805");
}

TEST_F(FendraTransfer, EndsAtARecordThatCannotBeSaved) {
  // A folder takes the first record's name, so that record cannot be opened for writing. The
  // second one has a free name but must not be saved either.
  QDir().mkdir(bench.folder.File(kRecordFile));
  bench.device.records = {Record("JDS"), Record("ABC")};
  bench.prompts.Expect(QString("Error  opening %1.").arg(kRecordFile));
  bench.RunFendra("P ");
  EXPECT_EQ(bench.errors, QStringList{"System error"});
  EXPECT_TRUE(Files(bench.folder).isEmpty());
}

TEST_F(FendraTransfer, AsksFirstInModeQAndSendsTheStopByteOnlyInTheOthers) {
  ScriptedInstrument audiometer;
  // A second instrument on the bus, which must not be taken for the record instrument.
  const UsbCarrier listedFirst(audiometer, bench.clock, bench.usb, "AASEL11");
  bench.device.records = {Record("JDS", 2820)};
  bench.cancelAfterTicks = 2;
  bench.prompts.Expect("Download tympanograms?", Answer::No);
  bench.RunFendra("Q ");
  EXPECT_EQ(bench.device.Received(), "");

  bench.prompts.Expect("Download tympanograms?", Answer::Yes);
  bench.RunFendra("Q ");
  EXPECT_EQ(bench.view.progressMarks, ">>>>>>");
  bench.RunFendra("P ");
  EXPECT_EQ(bench.view.progressMarks, "<<<<<<");
  // Each confirmed or unprompted run sends 5A to ask for records. Only the cancelled run in mode P
  // adds the stop byte 5B.
  EXPECT_EQ(bench.device.Received(), "\x5A\x5A\x5B");
  EXPECT_TRUE(Files(bench.folder).isEmpty());
  EXPECT_TRUE(bench.errors.isEmpty());
}

TEST_F(FendraTransfer, SendsTheWholeRegisterAtFiveBytesATick) {
  // The file is found although its name is in lower case here. The ü is sent as a plain u.
  WriteFile(bench.folder.File("seldata.csv"), "[MLT]\r\n1,M\xFCller,\r\n");
  bench.RunFendra("X ");
  EXPECT_EQ(bench.device.ImportedRegister(), "[MLT]\r\n1,Muller,\r\n");
  // The text has 18 bytes, so it takes four ticks, and one more ends the transfer.
  EXPECT_EQ(bench.ticks, 4 + 1);
  EXPECT_EQ(bench.Reply(), SeldataRecord(SeldataStatus{Head(RecordStatus::RegisterExchange, "")}));
}

TEST_F(FendraTransfer, NeverReportsAnUnfinishedSendAsDone) {
  bench.cancelAfterTicks = 1;
  bench.prompts.Expect("Error  opening SelData.csv.");
  bench.RunFendra("X ");
  EXPECT_EQ(bench.Reply(), ErrorRecord(0x17, 1));

  WriteFile(RegisterFile(), "0123456789");
  // One tick carries five of the ten bytes before the cancel.
  bench.RunFendra("X ");
  EXPECT_EQ(bench.device.ImportedRegister(), "01234");
  EXPECT_EQ(bench.Reply(), ErrorRecord(0x17, 0));

  bench.usb.Break("FT_Write");
  bench.RunFendra("X ");
  EXPECT_EQ(bench.Reply(), ErrorRecord(0x13, 0));
  // The missing file accounts for the first two dialogs, and the other runs for one each.
  EXPECT_EQ(bench.errors, (QStringList{"System error", "Unknown Error!", "Unknown Error!", "System error"}));
}

TEST_F(FendraTransfer, ReceivesOneLineAsAResultAndMoreAsARegister) {
  // The thresholds begin after 23 fields, eleven for the left ear and then eleven for the right.
  // The empty 24th field is therefore left[0], and 10 and 120 are the last of each ear.
  const QByteArray line = QByteArray("field,").repeated(23) + ",-5,35,,,,,,,,10,15,,,,,,,,,,120\r\n";
  bench.device.ExportRegister(line);
  bench.RunFendra("0 ");
  RecordThresholds thresholds{{std::nullopt, -5, 35}, {15}};
  thresholds.left.back() = 10;
  thresholds.right.back() = 120;
  EXPECT_EQ(bench.Reply(),
            SeldataRecord(SeldataResult{Head(RecordStatus::FromInstrument, "00/00/0000"), thresholds}));
  EXPECT_EQ(ReadFile(RegisterFile()), line);

  // Ten bytes from the first carriage return on, the closing byte among them, make a second line.
  const SeldataRecord registerRecord = SeldataStatus{Head(RecordStatus::RegisterExchange, "00/00/0000")};
  // With 123456 the count is 2 + 6 + 1 = 9, still a single line; a seventh character makes it 10.
  for (const auto& [text, isRegister] : {std::pair(line + "123456", false),
                                         {line + "1234567", true},
                                         {line + "12345678", true},
                                         {line.repeated(30), true}}) {
    bench.device.ExportRegister(text);
    bench.RunFendra("0 ");
    EXPECT_EQ(bench.Reply() == registerRecord, isRegister) << text.size();
    EXPECT_EQ(ReadFile(RegisterFile()), text);
  }
}

TEST_F(FendraTransfer, KeepsNothingOfACancelledReceive) {
  WriteFile(bench.folder.File("FendLang.txt"), "#03:Export starten;\r\n#04:Abbrechen\r\n");
  // No closing byte follows, so the receive goes on until the bench cancels it.
  bench.device.Send("1,Smith,");
  bench.RunFendra("0 ");
  EXPECT_EQ(bench.ticks, bench.cancelAfterTicks);
  EXPECT_EQ(bench.view.heading, "Export starten");
  EXPECT_EQ(bench.view.button, "Abbrechen");
  EXPECT_EQ(bench.Reply(), ErrorRecord(0x16, 0, false));
  EXPECT_EQ(Files(bench.folder), (QStringList{"FendLang.txt", kSeldataFile}));
}

TEST(FendraUploadValues, AreNeverInvented) {
  // Too few fields give no thresholds at all, not values moved to the wrong places.
  EXPECT_EQ(ParseUploadValues("10,20,30"), RecordThresholds{});
  // Text and numbers out of range become empty, but 0 is a real threshold and has to stay apart
  // from a missing one.
  EXPECT_EQ(ParseUploadValues(QByteArray(23, ',') + "-,NR,99999,0,25"),
            (RecordThresholds{.left = {std::nullopt, std::nullopt, std::nullopt, 0, 25}}));
}

}  // namespace
}  // namespace selvanix::fendra
