/*
 * Checks the exchange of records with a simulated instrument, from the bytes on the serial line to
 * the rows in the database. An import fills the link's buffer, and StoreImportDataInDatabase turns
 * the received lines into patients and tests; an export takes tests from a register and sends them
 * over the same link. Waiting runs on the fixture's clock, whose onAdvance hook lets a test act in
 * the middle of a transfer. Messages to the user are announced to prompts before the call that
 * raises them. The last test puts a real port in place of the simulated one.
 */
#include <QTest>

#include "mirelton/exchange/rb470/rb470_export.h"
#include "mirelton/exchange/rb470/record_store.h"
#include "mirelton/exchange/rb470/sample_line.h"
#include "platform/files.h"
#include "support/instruments/in_process_carrier.h"
#include "support/instruments/simulated_rb470.h"
#include "support/instruments/terminal_carrier.h"
#include "support/mirelton/practice.h"

namespace selvanix::mirelton {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using Erase = Rb470Export::Erase;

class Rb470Transfer : public Practice {
 protected:
  Rb470Transfer() {
    for (const char* name : {"rb470_1.cvt", "rb470_3.cvt"}) {
      QFile::copy(SourceFolder("data").File(name), folder.File(name));
    }
    // S3 sends records on request. A test of a pushing series changes the model code and then
    // calls ResetRB470Link to have the link follow it.
    settings.rb470 = {.comPort = 1, .modelCode = "S3"};
  }

  qsizetype LineCount() const { return link.Buffer().Received().lines.size(); }

  // Goes round the link: the samples reach the store as if they had just been received, and no
  // port is opened.
  bool Store(const QList<SampleLine>& samples) {
    ReceivedLines received;
    for (const SampleLine& sample : samples) received.lines << sample.Bytes();
    return StoreImportDataInDatabase(services, settings, received, {});
  }

  // The result is empty both when the port does not open and when Send gives no count. The query
  // is set first because the exporter takes its tests from that register.
  std::optional<int> Export(Erase erase, const RegisterQuery& query = {}) {
    tests.SetQuery(query);
    return link.OpenForSending() ? exporter.Send(erase) : std::nullopt;
  }

  // The order of these members matters: the port refers to the instrument, the link to the port,
  // and the exporter to the link and the register, so what is referred to has to be built earlier.
  SimulatedRb470 instrument;
  SimulatedSerialPort port{instrument, clock};
  Rb470Link link{services, settings.rb470, port};
  Register tests{database, Side::Audiometry};
  Rb470Export exporter{services, link, tests};
};

TEST_F(Rb470Transfer, EverySelectionFindsItsTests) {
  using enum Rb470Selection;
  instrument.records = {SampleLine{"P1"}.Bytes(),
                        SampleLine{"P2", "Khan", "Ali", "01/01/1990", "10/06/2020"}.Bytes()};
  // Before includes its own day: P1 is dated 01/06/2020 and is found by Before 01/06/2020, while
  // After 02/06/2020 leaves just P2 of 10/06/2020. The x given with None selects nothing, so both
  // records come.
  const QList<std::pair<DataRequest, int>> cases{
      {{None, "x"}, 2},         {{PatNo, "P2"}, 1},          {{Surname, "Khan"}, 1},
      {{Forenames, "Sam"}, 1},  {{Position, "Cook"}, 0},     {{Department, "Yard"}, 0},
      {{Company, "Nobody"}, 0}, {{Before, "01/06/2020"}, 1}, {{After, "02/06/2020"}, 1},
  };
  for (const auto& [request, count] : cases) {
    ASSERT_EQ(link.StartRB470Import(request), Rb470Link::Request::Sent);
    EXPECT_EQ(LineCount(), count) << RequestCommand(request).toStdString();
  }
  EXPECT_TRUE(instrument.Received().startsWith("ECHO,OFF\r\nEXPORT,BATCH,MODE3,,,\r\n"));
}

TEST_F(Rb470Transfer, ARequestEndsWithSilenceOrStop) {
  instrument.records = QByteArrayList(4, SampleLine{"P1"}.Bytes());
  instrument.answerDelay = 20s;
  instrument.recordTime = 1500ms;
  link.StartRB470Import({});
  EXPECT_EQ(LineCount(), 4);

  // Delivers until the first line is in the buffer and then stops the link, so the import ends
  // with one of the four records. What the port delivers after the stop must not be added.
  clock.onAdvance = [this] { LineCount() > 0 ? link.Stop() : port.Deliver(); };
  link.StartRB470Import({});
  clock.Advance(10s);
  port.Deliver();
  EXPECT_EQ(LineCount(), 1);

  // An answer after 20 s was still waited for above, but one that takes 30 s is given up after 28
  // s. The count of 0 also shows that a new request empties the buffer of the line left from
  // before.
  instrument.answerDelay = 30s;
  const Milliseconds start = clock.Elapsed();
  link.StartRB470Import({});
  EXPECT_EQ(LineCount(), 0);
  EXPECT_EQ(clock.Elapsed() - start, 28s);
  EXPECT_TRUE(activity.IsIdle());
}

TEST_F(Rb470Transfer, APortThatCannotBeOpenedChangesNothing) {
  instrument.records = {SampleLine{"P1"}.Bytes()};
  link.StartRB470Import({});
  // Both numbers fail before a request goes out. The line of the first import must survive, so the
  // buffer may not be emptied until the port is open.
  for (const auto& [comPort, message] :
       {std::pair(0, "Please set RB470 com port"), {2, "Unavailable comm"}}) {
    settings.rb470.comPort = comPort;
    prompts.Expect(message);
    EXPECT_EQ(link.StartRB470Import({}), Rb470Link::Request::NotSent);
    EXPECT_EQ(LineCount(), 1);
  }
}

TEST_F(Rb470Transfer, APortThatTakesNoRequestHasLostItsDevice) {
  // The loss has to fall between the opening of the port and the writing of the request, and the
  // link emits BufferChanged in between. Hence PortLost and not NotSent.
  QObject::connect(&link, &Rb470Link::BufferChanged, [this] { port.Unplug(); });
  prompts.Expect("Can't find the com port 1. Check you have connected the PC to the audiometer");
  EXPECT_EQ(link.StartRB470Import({}), Rb470Link::Request::PortLost);
  EXPECT_EQ(prompts.LastMessage().title, "Error");
  EXPECT_TRUE(activity.IsIdle());
}

TEST_F(Rb470Transfer, AFullBufferIsReportedOnce) {
  settings.rb470.modelCode = "S4";
  link.ResetRB470Link();
  prompts.Expect("import buffer is full");
  // The first delivery brings as many lines as the buffer holds, the next two one more each. A
  // single message covers all three, and the surplus lines are dropped.
  for (const qsizetype lines : {kRb470BufferSize, qsizetype{1}, qsizetype{1}}) {
    instrument.Send(QByteArray("x\r\n").repeated(lines));
    port.Deliver();
  }
  EXPECT_EQ(LineCount(), kRb470BufferSize);
}

TEST_F(Rb470Transfer, ABreakOrAResetLosesNoWholeLine) {
  settings.rb470.modelCode = "S4";
  link.ResetRB470Link();
  // A break discards the unfinished line, so "broken o" is gone while "one", already complete,
  // stays.
  instrument.Send("one\r\nbroken o");
  port.BreakLine();
  // The next line comes in two halves, with a reset and a lending of the port in between. The link
  // has to keep "tw" through both and open the port again itself, or "two" would not come out
  // whole.
  instrument.Send("tw");
  port.Deliver();
  link.ResetRB470Link();
  link.LendPort([this] { port.Close(); });
  instrument.Send("o\r\n");
  port.Deliver();
  clock.Advance(5s);
  settings.rb470.modelCode = "S5";
  link.ResetRB470Link();
  EXPECT_THAT(link.Buffer().Received().lines, ElementsAre("one", "two"));
}

TEST_F(Rb470Transfer, ALineThatBrokeOffDoesNotReachTheNextTransfer) {
  settings.rb470.modelCode = "S5";
  link.ResetRB470Link();
  // DiscardAll drops the finished lines, but the start of a line still under way is joined to its
  // end if little time has passed: 100 ms gives "startend". After 5 s the start counts as broken
  // off and "end" stands alone.
  for (const auto& [pause, line] : {std::pair(100ms, "startend"), {5000ms, "end"}}) {
    instrument.Send("start");
    port.Deliver();
    clock.Advance(pause);
    link.DiscardAll();
    instrument.Send("end\r\n");
    port.Deliver();
    EXPECT_EQ(link.Buffer().Received().lines, QStringList{line});
  }
}

TEST_F(Rb470Transfer, EachRecordGoesToItsOwnPatient) {
  AddAudiogram("ABCDEFGHIJKLMNOP", "01/01/2019", 10,
               [](AudiogramEditor& editor) { editor.Details()[Field::Location] = "Leeds"; });
  AddAudiogram("MLT1", "01/01/2019");
  const QStringList untouched = Dump(database, "MLT1");

  prompts.Expect("Patient No MLT1 already in use.");
  prompts.Expect(" 4  record(s) added to database. Some of the records already existed");
  // Four of these eight are added. The first has an 18-letter number that begins with the stored
  // 16-letter one, and its empty forename and birth date leave Alex and 1980-01-01 as they are.
  // Stranger is refused under MLT1, P7 has an impossible time and P8 no date. An empty number and
  // a dash both get a new one, MLT2 and MLT3, as MLT1 is in use. The second P9 counts as already
  // existing.
  EXPECT_TRUE(Store({{"ABCDEFGHIJKLMNOPQR", "SURNAMEABCDEFGHIJKLMNOP", "", ""},
                     {"MLT1", "Stranger"},
                     {.patNo = "P7", .time = "25:00"},
                     {.patNo = "P8", .date = ""},
                     {"", "First"},
                     {"-", "Second"},
                     {"P9"},
                     {"P9"}}));

  EXPECT_EQ(Dump(database, "MLT1"), untouched);
  EXPECT_THAT(Rows("PatNo, Forenames, DOB, Location, Company, TestType",
                   "(SELECT PatNo, Forenames, DOB FROM PatDetails) JOIN TestDetails USING (PatNo)"
                   " WHERE DateofTest = '2020-06-01' ORDER BY PatNo"),
              ElementsAre("ABCDEFGHIJKLMNOP|Alex|1980-01-01|Leeds|Acme, Ltd|manual",
                          "MLT2|Sam|1970-03-02|-|Acme, Ltd|manual", "MLT3|Sam|1970-03-02|-|Acme, Ltd|manual",
                          "P9|Sam|1970-03-02|-|Acme, Ltd|manual"));
  // A record has eight values for an ear and none for 250 or 750 Hz, so the right ear's 45 to 80
  // start at 500 Hz and those two columns stay empty.
  EXPECT_THAT(Rows("[250Hz], [500Hz], [750Hz], [1kHz], [8kHz]", "TestResultsRight WHERE PatNo = 'P9'"),
              ElementsAre("|45||50|80"));
}

TEST_F(Rb470Transfer, AStrayLineDoesNotEndTheStore) {
  prompts.Expect(" 1  record(s) added to database.");
  // ECHO,OFF is no record. It must be passed over without being counted among the records that
  // already existed.
  StoreImportDataInDatabase(services, settings, {.lines = {"ECHO,OFF", SampleLine{"P1"}.Bytes()}}, {});
  EXPECT_FALSE(prompts.LastMessage().text.contains("Some"));
}

TEST_F(Rb470Transfer, WhatIsExportedComesBackAsTheSameTests) {
  prompts.Expect(" 3  record(s)");
  Store({{"P1"}, {.patNo = "P1", .date = "01/06/2019"}, {"P2", "O'Brien, Jr"}});
  const QStringList before = Dump(database);
  // OLD must be gone after Erase::Yes, or it would come back with the import below and the dumps
  // would differ.
  instrument.records = {SampleLine{"OLD"}.Bytes()};

  // Sorted, the register lists P1 twice.
  EXPECT_EQ(Export(Erase::Yes, {.latestOnly = false, .orderBy = "patient.PatNo DESC"}), 3);
  EXPECT_EQ(clock.Elapsed(), 3 * 1s + 3 * settings.rb470.gap);
  EXPECT_TRUE(
      instrument.Received().startsWith("ECHO,OFF\r\nDATABASE,ERASE\r\nECHO,OFF\r\nIMPORT,MODE3,\"P2\","));
  EXPECT_TRUE(instrument.Received().endsWith(",,\r\n\r\nIMPORT,COMPLETE\r\n"));
  // Index 1 is the newer test of P1. Its own sixteen values are followed by the sixteen of the
  // test of 2019, which is why 5 comes after 80.
  EXPECT_TRUE(instrument.records.value(1).endsWith(",75,80,5,10,15,20,25,30,35,40,45,50,55,60,65,70,75,80"));
  EXPECT_FALSE(port.IsOpen());

  // Tests still in the database would count as already existing, so the patients are deleted
  // before their records are read back.
  AudiogramEditor editor(services, settings, Driver::Job);
  for (const char* patNo : {"P1", "P2"}) {
    prompts.Expect("delete ALL", Answer::Yes);
    editor.DeletePatient(patNo);
  }
  link.StartRB470Import({});
  prompts.Expect(" 3  record(s)");
  StoreImportDataInDatabase(services, settings, link.Buffer().Received(), {});
  EXPECT_THAT(Dump(database), testing::UnorderedElementsAreArray(before));
}

TEST_F(Rb470Transfer, AFilteredRegisterSendsItsRowsCutToSize) {
  const auto longTexts = [](AudiogramEditor& editor) {
    editor.Details()[Field::Surname] = QString(30, 'S');
    editor.Details()[Field::TestType] = "manual";
    editor.Details().sex = Sex::NotSpecified;
  };
  // The level is the year less 2000, so the values in a record tell which test they came from: 18
  // for 2018.
  for (const int year : {2017, 2018, 2019}) {
    AddAudiogram("ABCDEFGHIJKLMNOP", QString("01/01/%1").arg(year), year - 2000, longTexts);
  }
  // The filter leaves one row, yet its record also carries the date and values of 2017: the
  // previous test is found outside the filter.
  EXPECT_EQ(Export(Erase::No, {.filter = {"test.DateofTest = ?", {"2018-01-01"}}, .latestOnly = false}), 1);
  const QString line = instrument.records.value(0);
  EXPECT_THAT(line, HasText(R"("ABCDEFGHIJKLMN","SSSSSSSSSSSSSSSSSSSS","Alex",01/01/1980,"",)"));
  EXPECT_THAT(line, HasText(R"(01/01/2018,09:00:00,01/01/2017,"MANUAL",,"Nurse Pate",0,)"));
  EXPECT_TRUE(line.endsWith(QString(",18").repeated(16) + QString(",17").repeated(16)));
}

// A test whose details were stored twice cannot be told from another: its one record holds nothing of it,
// and the user is told of it once the records have been sent.
TEST_F(Rb470Transfer, SendsATestThatCannotBeToldApartOnceAndWithNothingOfIt) {
  AddAudiogram("P1", "01/03/2009", 5);
  AddAudiogram("P1", "01/03/2010", 10,
               [](AudiogramEditor& editor) { editor.Details()[Field::Company] = "First"; });
  // The copy gets the highest rowid, so the update below changes it alone and the two rows
  // disagree, First against Second.
  database.Execute("INSERT INTO TestDetails SELECT * FROM TestDetails WHERE DateofTest = '2010-03-01'");
  database.Execute(
      "UPDATE TestDetails SET Company = 'Second' WHERE rowid = (SELECT MAX(rowid) FROM TestDetails)");
  prompts.Expect(
      "The tests of patient P1 on 01/03/2010 at 09:00:00 cannot be told apart, because a part of one of them "
      "is missing or stored twice. Their records give only the patient's own fields, the address, and the "
      "date and time of the test.");
  // Three detail rows belong to two tests, and it is the tests that are counted.
  EXPECT_EQ(Export(Erase::No), 2);
  EXPECT_EQ(CountExportTests(database, tests), 2);
  ASSERT_EQ(instrument.records.size(), 2);
  EXPECT_THAT(instrument.records[0],
              HasText(R"("Alex",01/01/1980,"M","","","","",01/03/2010,09:00:00,,"",,"",0,)"));
  EXPECT_TRUE(instrument.records[0].endsWith(QByteArray(",").repeated(32)));
  EXPECT_THAT(instrument.records[1], HasText(",01/03/2009,09:00:00,"));
}

TEST_F(Rb470Transfer, NothingIsErasedAfterStopOrAFailure) {
  AddAudiogram("P1", "01/01/2019");
  // Stops as soon as anything has been received, which is after the first ECHO,OFF and before
  // DATABASE,ERASE. The transfer is still closed with IMPORT,COMPLETE, and the result is a count
  // of 0, not an empty one.
  clock.onAdvance = [this] {
    if (!instrument.Received().isEmpty()) exporter.Stop();
  };
  EXPECT_EQ(Export(Erase::Yes), 0);
  const QByteArray sent = "ECHO,OFF\r\nECHO,OFF\r\nIMPORT,COMPLETE\r\n";
  EXPECT_EQ(instrument.Received(), sent);

  // Without the conversion file the export fails before its first byte, so the instrument has
  // received no more than in the first run.
  RemoveFile(folder.File("rb470_3.cvt"));
  prompts.Expect("(formexportrb470 commandexport_click)");
  EXPECT_EQ(Export(Erase::Yes), std::nullopt);
  EXPECT_EQ(instrument.Received(), sent);
}

TEST_F(Rb470Transfer, APulledCableIsNotReportedAsSent) {
  AddAudiogram("P1", "01/01/2019");
  QObject::connect(&exporter, &Rb470Export::Sent, [this] { port.Unplug(); });
  prompts.Expect("could not be sent");
  EXPECT_EQ(Export(Erase::No), std::nullopt);
  EXPECT_TRUE(activity.IsIdle());
}

TEST_F(Rb470Transfer, EverySeriesWorksOverARealPort) {
  const TerminalCarrier carrier(instrument, clock, 1);
  const std::unique_ptr<SerialPort> realPort = MakeSystemSerialPort();
  Rb470Link realLink(services, settings.rb470, *realPort);
  const auto hasArrived = [&] { return !realLink.Buffer().Received().lines.isEmpty(); };
  instrument.answerDelay = {};
  // The test clock moves without real time passing, while bytes need real time to cross the port.
  // Waiting here for a line keeps the simulated wait from running out first.
  clock.onAdvance = [&] { std::ignore = QTest::qWaitFor(hasArrived); };

  for (const char* series : {"S1", "S3", "S4", "S5"}) {
    settings.rb470.modelCode = series;
    const bool framed = settings.rb470.Series() == Rb470Series::S1;
    instrument.format = framed ? SimulatedRb470::Format::Frames : SimulatedRb470::Format::Lines;
    instrument.records = {SampleLine{series}.Bytes()};
    if (PushesRecords(settings.rb470.Series())) {
      realLink.ResetRB470Link();
      instrument.Push();
    } else {
      realLink.StartRB470Import({});
    }
    ASSERT_TRUE(QTest::qWaitFor(hasArrived)) << series;
    const RB470Record record = TransferImportToBuffer(realLink.Buffer().Received(), folder).first();
    EXPECT_EQ(record[Rb470Field::PatNo], series);
    EXPECT_EQ(ThresholdsOf(record, Rb470Test::Current)[Ear::Right][Frequency::Hz8000], "80");
    // hasArrived must be false when the next series starts, or the wait would end at once on the
    // old line.
    realLink.DiscardAll();
  }

  // The last bytes of an export are out of the port before it is closed.
  AddAudiogram("P1", "01/01/2019");
  instrument.records.clear();
  // An export brings in no lines, so the hook would wait in vain whenever the clock moved.
  clock.onAdvance = {};
  tests.SetQuery({});
  Rb470Export realExport(services, realLink, tests);
  ASSERT_TRUE(realLink.OpenForSending());
  EXPECT_EQ(realExport.Send(Erase::No), 1);
  // A real port is slow on a busy machine, the more so under the sanitizers.
  EXPECT_TRUE(QTest::qWaitFor([&] { return instrument.Received().endsWith(",,\r\n\r\nIMPORT,COMPLETE\r\n"); },
                              30'000));
  EXPECT_EQ(instrument.records.size(), 1);
}

}  // namespace
}  // namespace selvanix::mirelton
