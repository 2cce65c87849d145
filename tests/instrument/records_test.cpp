/*
 * Checks the instrument's records, files and command line against literal bytes and texts, so a
 * change of layout shows up here. The binary records are encoded, compared, decoded back and then
 * cut short, which must give no record. The text forms are more lenient: they keep what can be
 * read and leave the rest empty. One set of thresholds, held as values and as bytes, serves the
 * record tests and the previous test.
 */
#include "instrument/records/fendra_command_line.h"
#include "instrument/records/language_file.h"
#include "instrument/records/previous_test.h"
#include "instrument/records/sel470_record.h"
#include "instrument/records/seldata_record.h"
#include "support/testing.h"

namespace selvanix::instrument {
namespace {

constexpr std::nullopt_t kNone = std::nullopt;

const RecordThresholds kThresholds{.left = {kNone, -10, 0, kNone, 25, 30, 35, 40, 45, 50, 120},
                                   .right = {5, -1, 15, 20, 55, 60, 65, 70, 75, 80, kNone}};
// Each level is two bytes, low byte first: f6 ff is -10 and 78 00 is 120. An empty level is
// written as ec ff, which is -20. The eleven left levels come before the eleven right ones, 44
// bytes in all.
const QByteArray kThresholdBytes = QByteArray::fromHex(
    "ecff f6ff 0000 ecff 1900 1e00 2300 2800 2d00 3200 7800"
    "0500 ffff 0f00 1400 3700 3c00 4100 4600 4b00 5000 ecff");

QByteArray Padded(const QByteArray& text, qsizetype width) { return text.leftJustified(width, '\0'); }

TEST(SeldataRecord, EveryKindIsExactToTheByteAndRefusedWhenShort) {
  const SeldataHead head{.serialNumber = 0x1234,
                         .calibrationDate = "5/3/2014",
                         .transducer = "unknown ",
                         .model = "KX470",
                         .capability = 0x41,
                         .flags = 8};
  const QByteArray headBytes = "\x34\x12\x05" + Padded("5/3/2014", 20) + "unknown " + Padded("KX470", 8) +
                               "\x41\x08\x03\x07" + QByteArray(20, ' ');
  const std::pair<SeldataRecord, QByteArray> cases[] = {
      {SeldataResult{head, kThresholds}, Padded("\x96", 2) + headBytes + kThresholdBytes},
      {SeldataError{0x11, 4}, QByteArray::fromHex("9700 11 04")},
      {SeldataStatus{head}, Padded("\x98", 2) + headBytes},
      {SeldataProgramStarted{head}, Padded("\x99", 2) + headBytes},
      {SeldataUnknown{65}, Padded("A", 2)},
  };
  for (const auto& [record, bytes] : cases) {
    EXPECT_EQ(EncodeSeldata(record), bytes);
    EXPECT_EQ(DecodeSeldata(bytes), record);
    // Tries every shorter length, from no bytes to one too few.
    for (qsizetype size = 0; size < bytes.size(); ++size) EXPECT_EQ(DecodeSeldata(bytes.first(size)), kNone);
  }

  // The third value, given as false, adds a closing 00. The error in the table above leaves it out
  // and ends after its second number, so decoding has to keep the two forms apart.
  const SeldataRecord fromFendra = SeldataError{2, 13, false};
  EXPECT_EQ(EncodeSeldata(fromFendra), QByteArray::fromHex("9700 02 0d 00"));
  EXPECT_EQ(DecodeSeldata(EncodeSeldata(fromFendra)), fromFendra);
}

// The year of the date, four characters after its second slash, is the last that the record needs. A date
// without one is read to the end of its field.
TEST(Sel470Record, IsExactToTheByteAndRefusedWhenItEndsBeforeTheYearOfItsDate) {
  const Sel470Record record{kThresholds, {}, RecordStatus::Mixed, 0xABCD, "15/12/2019"};
  const QByteArray numbers = kThresholdBytes + QByteArray("\xec\xff").repeated(22) + "\x03\xcd\xab";
  EXPECT_EQ(EncodeSel470(record), numbers + Padded("15/12/2019", 20));
  EXPECT_EQ(DecodeSel470(numbers + "15/12/2019leftovers!"), record);

  // The numbers take 44 + 44 + 1 + 2 = 91 bytes, and the date follows. For 5/3/2014 the year ends
  // after 8 characters, so 99 bytes are enough. 1/1/20 also needs 99, two of them padding, and a
  // date without slashes needs the whole field, 91 + 20 = 111.
  const std::pair<const char*, qsizetype> shortestTaken[] = {
      {"15/12/2019", 101}, {"5/3/2014", 99}, {"1/1/20", 99}, {"unknown", 111}, {"", 111}};
  for (const auto& [date, shortest] : shortestTaken) {
    Sel470Record dated = record;
    dated.calibrationDate = date;
    const QByteArray bytes = EncodeSel470(dated);
    EXPECT_EQ(DecodeSel470(bytes.first(shortest)), dated) << date;
    for (qsizetype size = 0; size < shortest; ++size) {
      EXPECT_EQ(DecodeSel470(bytes.first(size)), kNone) << date << ' ' << size;
    }
  }
}

TEST(PreviousTest, IsFiveLinesWhoseEndIsHandedOnUnread) {
  const QByteArray values = "-20,-10,0,-20,25,30,35,40,45,50,120,\r\n5,-1,15,20,55,60,65,70,75,80,-20,";
  const QByteArray tail = "\r\n\r\n\r\n05-03-2005\r\n";
  EXPECT_EQ(EncodePreviousTest(kThresholds, QDate(2005, 3, 5)), values + tail);
  // A null date leaves its line blank but still ends it.
  EXPECT_EQ(EncodePreviousTest(kThresholds, {}), values + "\r\n\r\n\r\n\r\n");

  const PreviousTest previous = DecodePreviousTest(values + tail);
  EXPECT_EQ(previous.thresholds, kThresholds);
  EXPECT_EQ(previous.tail, Padded(tail, 154));
}

TEST(PreviousTest, InventsNoValueAndKeepsTheEarsApart) {
  EXPECT_EQ(DecodePreviousTest("").thresholds, RecordThresholds{});
  // What gives no level still takes up its place, so 20 stays fifth. The line break starts the
  // right ear, although the left has only five entries.
  EXPECT_EQ(DecodePreviousTest("130,,x,-15,20,\r\n30,40").thresholds,
            (RecordThresholds{.left = {kNone, kNone, kNone, kNone, 20}, .right = {30, 40}}));
}

TEST(FendraCommandLine, GivesModePortAndOptions) {
  EXPECT_EQ(FendraCommandLine(RunMode::LaunchTest, 3).Text(), "S#");
  EXPECT_EQ(FendraCommandLine(RunMode::SendRegister, kUsbOnly).Text(), "X ");
  EXPECT_EQ(FendraCommandLine(QString(50, 'U')).Text(), QString(45, 'U'));

  // The second character is the port plus 32: a quotation mark, 34, is port 2. In third place A
  // silences the dialog, N asks for the file and O does both.
  const struct {
    const char* text;
    std::optional<int> port;
    bool quiet;
    bool previousFile;
  } cases[] = {{"", kNone, false, false},     {"0", kNone, false, false}, {"0\"", 2, false, false},
               {"X A", 0, true, false},       {"S!N", 1, false, true},    {"SéO", kNone, true, true},
               {"S\tS", kNone, false, false}, {"S c", 0, false, false}};
  for (const auto& [text, port, quiet, previousFile] : cases) {
    const FendraCommandLine line(text);
    EXPECT_EQ(line.ComPort(), port) << text;
    EXPECT_EQ(line.SuppressesErrorDialog(), quiet) << text;
    EXPECT_EQ(line.AsksForPreviousFile(), previousFile) << text;
  }
}

TEST(FendraCommandLine, CarriesPreviousThresholdsAsFarAsItGoes) {
  // Levels start at the second character, one for each. Codes up to 120 can stand for themselves,
  // as 2 gives 50, but a hyphen gives none. High codes count down from 255: 250 is -5, and 235
  // would be -20, which is empty.
  const RecordThresholds expected{.left = {kNone, -1, -2, kNone, -7, -10, 0, 50, 32, -5, kNone},
                                  .right = {kNone, 65, 120}};
  // The same two letters come once as single bytes and once as UTF-8. The blank that joins the
  // arguments is itself a level, 32.
  for (const char* afterBlank : {"\xfa\xeb-Ax", "úë-Ax"}) {
    const char* argv[] = {"KX470", "T-yz-{|}2", afterBlank};
    EXPECT_EQ(FendraCommandLine::FromArguments(3, argv).PreviousThresholds(), expected);
  }
}

TEST(LanguageFile, ReplacesATextByTheFirstOccurrenceOfItsKey) {
  // A text runs from its key to a semicolon or the line's end, and at most 99 characters of it are
  // used.
  const LanguageFile file("x #12:Ger\xe4t fehlt; note\r\n#12:second\r\n#13:\r\n#14:" + QByteArray(200, 'a'));
  EXPECT_EQ(file.GetLanguageText({"#12:", "English"}), "Gerät fehlt");
  EXPECT_EQ(file.GetLanguageText({"#14:", "English"}), QString(99, 'a'));
  for (const char* key : {"#13:", "#1:", ""}) EXPECT_EQ(file.GetLanguageText({key, "English"}), "English");
}

}  // namespace
}  // namespace selvanix::instrument
