/*
 * Feeds outside bytes to Mirelton's importers, settings and resource files, and tells whether they
 * were made use of. A reader builds a Desk, or a Practice if it needs a database, puts the bytes
 * into its folder and calls the program's own code on them. The importers are judged by whether
 * the register then holds a test, the others by what was loaded. When the Desk goes, its
 * destructor looks through the messages shown and aborts on those that report a fault. Many seeds
 * are made by the program's own export, so they follow the format that it writes.
 */
#include <algorithm>
#include <chrono>
#include <iterator>
#include <variant>

#include <QMap>
#include <QRegularExpression>

#include "fuzz/readers.h"
#include "fuzz/scratch_pc.h"
#include "instrument/records/file_names.h"
#include "instrument/records/sel470_record.h"
#include "instrument/records/seldata_record.h"
#include "mirelton/audiometry/chart_resources.h"
#include "mirelton/audiometry/questions.h"
#include "mirelton/core/activity.h"
#include "mirelton/core/database.h"
#include "mirelton/core/error_log.h"
#include "mirelton/core/schema.h"
#include "mirelton/core/services.h"
#include "mirelton/core/settings.h"
#include "mirelton/exchange/harnock_import.h"
#include "mirelton/exchange/instrument_replies.h"
#include "mirelton/exchange/kx470_port.h"
#include "mirelton/exchange/old_version_import.h"
#include "mirelton/exchange/rb470/export_buffer.h"
#include "mirelton/exchange/rb470/line_buffer.h"
#include "mirelton/exchange/rb470/record_lines.h"
#include "mirelton/exchange/rb470/record_store.h"
#include "mirelton/exchange/register_csv.h"
#include "mirelton/patients/pick_lists.h"
#include "mirelton/patients/record_import.h"
#include "mirelton/patients/register.h"
#include "mirelton/vision/vision_editor.h"
#include "mirelton/vision/vision_file.h"
#include "platform/ansi.h"
#include "platform/files.h"
#include "platform/text_files.h"
#include "support/instruments/listener.h"
#include "support/instruments/simulated_rb470.h"

namespace selvanix::fuzz {
namespace {

using namespace instrument;
using namespace mirelton;

// Mirelton without its windows, and with no database until one is asked for.
struct Desk : ScratchPc {
  // A reader may refuse what it is given. It must not leave that to the database, or to a stray exception.
  ~Desk() {
    // The numbers that count are 51 and 3000 to 3999. The word boundary keeps 510 or 30001 from
    // matching, and the dot has to match line feeds because a message may run over several lines.
    static const QRegularExpression kFault(R"(^An error has occurred: .* Error No: (51|3\d\d\d)\b)",
                                           QRegularExpression::DotMatchesEverythingOption);
    // In the destructor the check also covers a reader that returns early. The text goes through
    // %s, as a percent sign from the input would otherwise be taken as a format.
    for (const QString& text : prompts.shown.filter(kFault)) qFatal("%s", qPrintable(text));
  }

  Database database;
  ErrorLog errors{folder, clock, prompts};
  Activity activity;
  User user{.examinerName = "Nurse Patel"};
  Settings settings{.categorisationSchemes = "HSE2006,MP42,PAM,IPA"};
  // Members are built in the order they are declared, so this has to stay below those it is made
  // from.
  const Services services{database, prompts, clock, errors, activity, folder, user};
};

struct Practice : Desk {
  // The database is in memory, so each input starts with no patients and leaves no file behind.
  Practice() {
    database.Open(":memory:", {});
    CreateTables(database);
  }

  // The side's register file, which reads back what was stored. Empty when nothing was.
  QByteArray Export(Side side, RegisterForm form = RegisterForm::Full) {
    Register rows(database, side);
    // Earlier tests are wanted as well, or the seeds would lose the first of a patient's two
    // tests.
    rows.SetQuery({.latestOnly = false});
    // HasAudiograms and ReadVision ask only whether the bytes are empty, so a register without
    // rows must not get as far as writing a file.
    if (!rows.Current()) return {};
    const QString path = folder.File("export.csv");
    side == Side::Vision ? ExportVisionFile(services, rows, path)
                         : ExportRegisterAsCSV(services, rows, form, path);
    return ReadFile(path);
  }

  bool HasAudiograms() { return !Export(Side::Audiometry).isEmpty(); }

  // Two tests of one patient.
  void ImportExample() {
    const QByteArrayList lines = SourceFile("examples/register.csv").split('\n');
    // The first two lines of the example go ahead of the tests as they are.
    QByteArrayList chosen = lines.first(2);
    std::ranges::copy_if(lines, std::back_inserter(chosen),
                         [](const QByteArray& line) { return line.startsWith("1001,"); });
    // Four lines are those two and the first two tests of patient 1001. first(4) needs that many,
    // so the example must keep at least two lines for 1001.
    ImportFile(services, settings, Put("example.csv", chosen.first(4).join('\n')));
  }

  // Works both ways round: Rb470Seeds uses it to load the simulated instrument, and ReadRb470 to
  // send out what has just been stored.
  QByteArray Rb470Lines(const ConversionFile& file) {
    Register rows(database, Side::Audiometry);
    rows.SetPatientListQuery();
    QByteArray lines;
    for (const RB470Record& record : FillRB470ExportBuffer(database, rows, [](int) {}).records) {
      lines += ToAnsi(FormatRecordLine(record, file));
    }
    return lines;
  }
};

bool GoOn(int /*linesRead*/) { return true; }

// The locale is a template argument because Reader holds a plain function pointer, which cannot
// carry a value of its own.
template <int kLcid>
bool ReadRegister(const QByteArray& bytes) {
  Practice practice;
  practice.user.lcid = kLcid;
  ImportFile(practice.services, practice.settings, practice.Put("import.csv", bytes));
  return practice.HasAudiograms();
}

// The same two tests in the full and the short form, so the fuzzer starts from both layouts.
QByteArrayList RegisterSeeds() {
  Practice practice;
  practice.ImportExample();
  return {practice.Export(Side::Audiometry, RegisterForm::Full),
          practice.Export(Side::Audiometry, RegisterForm::Short)};
}

bool ReadOldVersion(const QByteArray& bytes) {
  Practice practice;
  OldVersionImport(practice.services, practice.settings, true)
      .ImportFile(practice.Put("import.csv", bytes), GoOn);
  return practice.HasAudiograms();
}

QByteArrayList OldVersionSeeds() {
  const auto line = [](const QByteArray& patient, const QByteArray& date) {
    // The patient argument fills the first two columns and so brings its own comma.
    return patient + ",Alex,01/01/1960,F,Works,Forge,Welder,," + date +
           ",10:30,01/06/2003,Bekesy,05/01/2003,Nurse,77,A,B,C,D,E,F," + QByteArray("15,").repeated(32) +
           "\r\n";
  };
  // The rows are two tests of one patient, the number 7 again under another surname, which is
  // quoted because it holds a comma, and a patient with no number.
  return {"[MLT/3.1 Format]\r\n" + line("7,Ash", "01/06/2005") + line("7,Ash", "01/06/2006") +
          line("7,\"Elm, Jr\"", "01/06/2005") + line(",Oak", "01/06/2005")};
}

bool ReadHarnock(const QByteArray& bytes) {
  Practice practice;
  HarnockImport(practice.services, practice.settings).ImportFile(practice.Put("import.dat", bytes), GoOn);
  return practice.HasAudiograms();
}

QByteArrayList HarnockSeeds() {
  const auto line = [](const QByteArray& date) {
    const QMap<int, QByteArray> fields{{2, "H1"},    {3, date},    {4, "Ash Mary"},    {6, "45"},
                                       {7, "2.5"},   {13, "MALE"}, {20, "12/03/2013"}, {24, "Y"},
                                       {40, "8:05"}, {49, "O"}};
    QByteArray text;
    // Columns count from 1. One that is not in the map, such as 5, has an empty value but still
    // gets its comma, so the sixteen values of 15 start at column 61.
    for (int number = 1; number <= 60; ++number) text += fields.value(number) + ',';
    return text + QByteArray("15,").repeated(16) + "\r\n";
  };
  return {line("12/03/2010") + line("12/03/2011")};
}

bool ReadVision(const QByteArray& bytes) {
  Practice practice;
  ImportVisionFile(practice.services, practice.Put("import.csv", bytes));
  return !practice.Export(Side::Vision).isEmpty();
}

QByteArrayList VisionSeeds() {
  Practice practice;
  VisionEditor editor(practice.services, Driver::Job);
  RecordImport import(practice.services, editor);
  for (const int year : {2018, 2019}) {
    const Moment moment{QDate(year, 3, 12), QTime(9, 0)};
    // In 2018 the register is empty, so patient 7 is begun as a new one. By 2019 Store() has put
    // the patient there, and the second round adds a test.
    const std::optional<Patient> patient = import.FindPatient(u"7");
    patient ? import.BeginNewTest(*patient, moment) : import.BeginNewPatient(u"7", moment);
    EnterText(editor.Details(), Field::Surname, u"Ash");
    EnterText(editor.Details(), Field::DateOfBirth, u"01/01/1980");
    import.Store();
  }
  return {practice.Export(Side::Vision)};
}

template <Rb470Series kSeries>
QByteArray ShippedConversionFile() {
  return SourceFile("data/" + ConversionFileName(kSeries));
}

// The conversion file, then what the instrument sends. What is stored goes out again by the same file.
template <Rb470Series kSeries>
bool ReadRb470(const QByteArray& bytes) {
  const auto [conversionFile, sent] = SplitParts(bytes);
  Practice practice;
  // The file has to be in the folder before the export below reads it from there.
  practice.Put(ConversionFileName(kSeries), conversionFile);
  LineBuffer buffer;
  buffer.Reset(kSeries);
  buffer.Append(FromAnsi(sent));
  buffer.CollectRest();
  // The callback leaves the record as it is, so a question about the patient changes nothing.
  StoreImportDataInDatabase(practice.services, practice.settings, buffer.Received(),
                            [](const PatientQuestion&, RB470Record&) {});
  // The result of the export is dropped. The input counts as used when something was imported,
  // even if it could not be written out again.
  practice.errors.Attempt(" (export:954)",
                          [&] { practice.Rb470Lines(ReadRB470File(practice.folder, kSeries)); });
  return practice.HasAudiograms();
}

template <Rb470Series kSeries>
QByteArrayList Rb470Seeds() {
  Practice practice;
  practice.ImportExample();
  SimulatedRb470 instrument;
  if (kSeries == Rb470Series::S1) instrument.format = SimulatedRb470::Format::Frames;
  // The instrument is loaded by the S3 layout for either series. The seed itself carries the
  // conversion file of its own series.
  const QStringList layout = SplitLines(FromAnsi(ShippedConversionFile<Rb470Series::S3>()));
  instrument.Exchange(practice.Rb470Lines(ParseConversionFile(layout)), {});
  instrument.Push();
  // The first exchange, at time zero, loads the tests. This one sends nothing and, a minute later,
  // collects what Push() made the instrument send.
  return {JoinParts(ShippedConversionFile<kSeries>(), instrument.Exchange({}, std::chrono::minutes(1)))};
}

// A reply has several alternatives, and only one with results counts as use of the bytes.
bool IsTest(const InstrumentReply& reply) { return std::holds_alternative<InstrumentResults>(reply); }

QByteArrayList SeldataSeeds() {
  const SeldataHead head{.serialNumber = 4711, .calibrationDate = "5/12/2014", .model = "KX470"};
  return {EncodeSeldata(SeldataResult{head, FlatThresholds(10, 25)})};
}

bool ReadSeldata(const QByteArray& bytes) {
  Desk desk;
  desk.Put(kSeldataFile, bytes);
  GetKX470Readings(desk.services);
  // Written again so that GetSelData finds the whole file, whatever the call before has done with
  // it.
  desk.Put(kSeldataFile, bytes);
  return IsTest(GetSelData(desk.services));
}

bool ReadSel470(const QByteArray& bytes) {
  Desk desk;
  // A good Seldata file lies beside the input, so only the Sel470 bytes can spoil the reading.
  desk.Put(kSeldataFile, SeldataSeeds().first());
  desk.Put(kSel470File, bytes);
  return IsTest(GetKX470Readings(desk.services));
}

QByteArrayList Sel470Seeds() {
  return {EncodeSel470({.current = FlatThresholds(10, 25), .calibrationDate = "5/12/2014"})};
}

bool ReadSettings(const QByteArray& bytes) {
  Desk desk;
  desk.Put("mirelton5.ini", bytes);
  // True when all three steps go through. Saving is part of it, so values taken from the input
  // must also be fit to be written.
  return desk.errors.Attempt(" (settings:954)", [&] {
    Settings settings = LoadSettings(desk.folder);
    Kx470Port(desk.services, settings).ComPort();
    SaveSettings(settings, desk.folder);
  });
}

QByteArrayList SettingsSeeds() {
  const Desk desk;
  SaveSettings({"clinic.mdb", "HSE2006", {.comPort = 2}, "KX470,COM,3", {true, true, true}}, desk.folder);
  return {ReadFile(desk.folder.File("mirelton5.ini"))};
}

// Mirelton has a reader of its own for the port in kx470.ini.
bool ReadKx470Port(const QByteArray& bytes) {
  Desk desk;
  desk.settings.kx470Link = "KX470,COM,1";
  // This file lies in the Windows folder and not in the desk's own, so it does not go with the
  // desk. Without the removal below it would still be there for the next input.
  const QString path = WindowsFolder().File("kx470.ini");
  WriteFile(path, bytes);
  Kx470Port port(desk.services, desk.settings);
  // Asked before SavePortSetting, so the answer comes from the input and not from the port 2
  // written next.
  const bool namesPort = port.ComPort() > 0;
  port.SavePortSetting("2");
  RemoveFile(path);
  return namesPort;
}

bool ReadPickLists(const QByteArray& bytes) {
  const PickLists lists(SplitLines(FromAnsi(bytes)));
  qsizetype items = 0;
  // Asks for each field on both sides, so that no list is left unread. A file that only names a
  // printer counts as well.
  for (const Side side : {Side::Audiometry, Side::Vision}) {
    for (const Field field : EnumValues<Field, kFieldCount>()) items += lists.Items(side, field).size();
  }
  return items > 0 || !lists.PrinterName().isEmpty();
}

bool ReadQuestions(const QByteArray& bytes) {
  const ScratchPc pc;
  pc.Put(kQuestionFile, bytes);
  // front() needs an entry, so LoadQuestions has to give at least one whatever the file holds.
  return !LoadQuestions(pc.folder).front().isEmpty();
}

// The desk goes when this returns, so its check of the messages comes before the caller looks at
// the result.
ChartResources ChartResourcesWith(const QString& name, const QByteArray& bytes) {
  const Desk desk;
  desk.Put(name, bytes);
  return LoadChartResources(desk.services, {});
}

bool ReadAgeTable(const QByteArray& bytes) {
  const PredictiveTable table = ChartResourcesWith("agedistM.tbl", bytes).predictiveTable;
  // The man asked about was born on 1 January 1975 and is 45 on 15 June 2020. A table without a
  // band for him counts as turned away.
  return !table.BandFor(Sex::Male, QDate(1975, 1, 1), QDate(2020, 6, 15)).isEmpty();
}

bool ReadColours(const QByteArray& bytes) {
  // A file that spells out the default colours gives false, just like one that is refused, so a
  // seed has to differ from them.
  return ChartResourcesWith(kColourBandsFile, bytes).bandColours != kDefaultBandColours;
}

}  // namespace

std::vector<Reader> MireltonReaders() {
  using enum Rb470Series;
  // These are Windows locale identifiers, for English in the United Kingdom and French in France.
  constexpr int kBritain = 2057;
  constexpr int kFrance = 1036;
  using Seeds = QByteArrayList;
  // The inputs kept as regressions start with these keys, so changing one would send them to
  // another reader. The seed lambdas must capture nothing, or they would not convert to function
  // pointers.
  return {
      {'A', "register", ReadRegister<kBritain>, RegisterSeeds},
      {'B', "register-in-france", ReadRegister<kFrance>, RegisterSeeds},
      {'C', "old-version", ReadOldVersion, OldVersionSeeds},
      {'D', "harnock", ReadHarnock, HarnockSeeds},
      {'E', "vision", ReadVision, VisionSeeds},
      {'F', "rb470-frames", ReadRb470<S1>, Rb470Seeds<S1>},
      {'G', "rb470-lines", ReadRb470<S3>, Rb470Seeds<S3>},
      {'H', "seldata", ReadSeldata, SeldataSeeds},
      {'I', "sel470", ReadSel470, Sel470Seeds},
      {'J', "mirelton-settings", ReadSettings, SettingsSeeds},
      {'K', "kx470-port", ReadKx470Port, [] { return Seeds{"[KX470]\r\nPORT=3\r\n"}; }},
      {'L', "pick-lists", ReadPickLists, [] { return Seeds{SourceFile("data/patdetails.txt")}; }},
      {'M', "questions", ReadQuestions, [] { return Seeds{SourceFile("data/questions.txt")}; }},
      {'N', "age-table", ReadAgeTable, [] { return Seeds{SourceFile("data/agedistM.tbl")}; }},
      {'O', "colours", ReadColours, [] { return Seeds{QByteArray("red=200\r\n100\r\n").repeated(6)}; }},
  };
}

}  // namespace selvanix::fuzz
