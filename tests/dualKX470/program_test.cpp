/*
 * Drives the whole program through Bench and checks what comes out of it: window texts, stored
 * lines, bytes sent to the instrument and the files of the database mode. A test queues the
 * answers to message boxes before the call or the ticks that raise them, sets the answers of the
 * dialogs, runs or retests, and then reads the results. The largest store test keeps its cases in
 * a table of steps that run one after another on a single bench, so a step inherits the dialog
 * answers and the test type left by the step before it.
 */
#include <QDir>

#include "dualKX470/kx470_bench.h"
#include "dualKX470/session_code.h"
#include "instrument/records/file_names.h"
#include "platform/text_files.h"

namespace selvanix::kx470 {
namespace {

using testing::ElementsAre;

TEST(Kx470Connection, IdentifiesTheInstrumentAndAdoptsItsModel) {
  Bench bench;
  bench.audiometer.hasBekesy = false;
  // An empty strip.dat is enough: the titles below lack the leading word that the titles in the
  // other tests have.
  WriteFile(bench.folder.File("strip.dat"), {});
  bench.Start({"TEST=0"});
  EXPECT_EQ(bench.port.Settings().baudRate, 1200);
  EXPECT_EQ(bench.program->Title(), "KX470 - store.csv");

  // A stray byte before the marker.
  bench.audiometer.switchedOn = false;
  // The audiometer is off while the session opens, so that the reply written by hand below is the
  // one that identifies it.
  bench.program->StartSession();
  bench.audiometer.switchedOn = true;
  // The serial number follows the marker with its high byte first: 1234 in hexadecimal is 4660,
  // the number in the connection text.
  bench.audiometer.Send(QByteArray::fromHex("00 fe 1234 0000"));
  bench.Finish();
  EXPECT_EQ(bench.program->ConnectionText(), "Connected to 4660");
  EXPECT_EQ(bench.program->LinkText(), "com1");
  EXPECT_EQ(bench.program->Title(), "KX430 - store.csv");
  EXPECT_EQ(bench.program->State().record.calibrationDateText, "5/12/2014");
  EXPECT_THAT(SettingsFile(bench.settingsFolder).Operators(), ElementsAre("JS"));

  // The Bekesy test goes from the menu, but stays the operator's choice.
  bench.prompts.Expect("Test not complete", Answer::Yes);
  EXPECT_TRUE(bench.program->RequestClose(false));
  const Settings saved = SettingsFile(bench.settingsFolder).Load();
  EXPECT_EQ(saved.instrumentModel, Model::KX430);
  EXPECT_EQ(saved.selectedTestType, TestType::Bekesy);
}

TEST(Kx470Connection, NoTestStartsAfterAFailedIdentification) {
  // The lambdas must stay without captures, because only then do they convert to the plain
  // function pointers of the tuple.
  const std::tuple<void (*)(SimulatedAudiometer&), const char*, const char*, const char*> cases[] = {
      {[](auto& a) { a.switchedOn = false; }, "No Instrument found!", "", "Not connected"},
      {[](auto& a) { a.acceptsSessionCode = false; }, "Wrong Password!", "0  1  0  0  2d 8e",
       "Not connected"},
      {[](auto& a) { a.calibrationDateWord = 5 << 11 | 12 << 7; }, "Invalid instrument Calibration!", "",
       "Connected to 4660"},
  };
  for (const auto& [spoil, message, title, connection] : cases) {
    Bench bench;
    spoil(bench.audiometer);
    bench.Start();
    bench.prompts.Expect(message);
    bench.RunTest();
    EXPECT_EQ(bench.prompts.LastMessage().title, title);
    // The third case fails later than the others. Its date word, 5 << 11 | 12 << 7 = 10240 + 1536
    // = 11776, has its low seven bits zero and is refused, but the instrument has been identified
    // by then, so its serial number still shows.
    EXPECT_EQ(bench.program->ConnectionText(), connection);
    EXPECT_THAT(bench.audiometer.Tones(), testing::IsEmpty());
  }
}

TEST(Kx470Connection, EverySessionCodeCanBeSent) {
  // Covers each 16-bit serial number. ASSERT stops at the first bad one and prints it, where
  // EXPECT could fail tens of thousands of times.
  for (int serial = 0; serial <= 0xFFFF; ++serial) {
    ASSERT_TRUE(DeriveSessionCode(serial) > 0 && DeriveSessionCode(serial) < 64000) << serial;
  }
}

TEST(Kx470Connection, OptionsOpenALinkThatFailedAtTheStart) {
  Bench bench;
  bench.prompts.Expect("Error connecting!");
  bench.Start({"PORT=3"});
  EXPECT_EQ(bench.prompts.LastMessage().title, " COM 3");

  bench.prompts.Expect("Error Connecting!");
  // Three passes share one scripted error. Going from port 3 to port 2 fails, port 2 again is no
  // change and brings no second box, and port 1, where the audiometer is, opens. The link text is
  // checked before each change, so it must still be empty after both passes with port 2.
  for (const int port : {2, 2, 1}) {
    EXPECT_EQ(bench.program->LinkText(), "");
    bench.dialogs.changeOptions = [port](Settings& settings) { settings.linkPortNumber = port; };
    bench.program->EditOptions();
  }
  EXPECT_EQ(bench.program->LinkText(), "com1");
}

TEST(ManualUpload, ManualTakesAllReadingsAndMixedFillsOnlyTheGaps) {
  Bench bench;
  bench.audiometer.readings = FlatThresholds(-10, 120);
  // Makes two gaps of different kinds: left 500 Hz has no reading at all, and right 4000 Hz has
  // 125, which the upload shows as a dash although 120 is kept.
  ThresholdAt(bench.audiometer.readings, false, 500).reset();
  ThresholdAt(bench.audiometer.readings, true, 4000) = 125;
  bench.audiometer.stores[12] = FlatThresholds(35, 45);
  bench.Start({"TEST=2"});
  bench.RunTest();
  EXPECT_EQ(bench.Audiogram(), "- -10 -10 | 120 120 -");

  bench.Tests().SelectTestType(TestType::Mixed);
  // Store 12 holds 35 for the left ear and 45 for the right. Mixed takes 35 for the gap at left
  // 500 Hz and 45 for the one at right 4000 Hz, and leaves the -10 and 120 values alone. In the
  // bytes sent, 0c is store 12.
  bench.dialogs.storeNumber = 12;
  bench.RunTest();
  EXPECT_TRUE(bench.LastSent("ff0035 0c 37"));
  EXPECT_EQ(bench.Audiogram(), "35 -10 -10 | 120 120 45");
  EXPECT_THAT(bench.StoreLines(), ElementsAre(HasText("Mixed")));
  EXPECT_FALSE(bench.Tests().CanRetest(Frequency::Hz1000));

  // An earlier connection does not count: the next test has to find the instrument again, and the
  // connection text falls back when it does not.
  bench.audiometer.switchedOn = false;
  bench.prompts.Expect("No Instrument found!");
  bench.RunTest();
  EXPECT_EQ(bench.program->ConnectionText(), "Not connected");
}

TEST(Kx470Store, ALineIsReplacedOnlyByMoreOfTheSameTest) {
  const Channel channel{Ear::Left, Frequency::Hz500};
  Bench bench;
  // The existing line has no line end, yet the first result must come out as a line of its own and
  // leave this one as it was.
  WriteFile(bench.StorePath(), "older");
  bench.Start();
  bench.RunTest();
  // The listener now hears at 55, so the retest changes left 500 Hz from 20 to 55 while the next
  // frequency keeps its 20. The line is replaced in place, and the file stays at two lines.
  bench.listener.thresholds = FlatThresholds(55, 55);
  bench.Retest(channel);
  EXPECT_THAT(bench.StoreLines(), ElementsAre("older", HasText(",55,20,")));

  bench.dialogs.reference = "P2";
  bench.Tests().SelectTestType(TestType::Mixed);
  bench.RunTest();
  EXPECT_THAT(bench.StoreLines(), ElementsAre("older", HasText("P1"), HasText("P2")));

  // With the readings cleared, a retest of the same channel no longer adds to an earlier test, so
  // it gets a fourth line.
  bench.Tests().ClearReadings();
  bench.Tests().SelectTestType(TestType::Computer);
  bench.Retest(channel);
  EXPECT_EQ(bench.StoreLines().size(), 4);

  // The program's line is now no longer the last one in the file. Replacing the last line would
  // destroy the other program's, so the retest appends: 4 + 1 + 1 = 6.
  AppendToFile(bench.StorePath(), "another program's\r\n");
  bench.Retest(channel);
  EXPECT_EQ(bench.StoreLines().size(), 6);

  // The copy ends with the very line that the program wrote last, but in a file opened afresh that
  // line is not the program's to replace. The six lines become seven.
  const QString other = bench.folder.File("other.csv");
  WriteFile(other, ReadFile(bench.StorePath()));
  bench.prompts.Expect("Discard stored readings?", Answer::Yes);
  bench.prompts.ExpectFile(other);
  bench.program->OpenStoreFile();
  bench.Retest(channel);
  EXPECT_EQ(ReadLines(other).size(), 7);
}

// New empties a file only on a yes. In Mirelton's form that file is testdata.csv, and the store file stays.
TEST(Kx470Store, NewEmptiesOnlyTheFileThatTheOperatorAgreesTo) {
  const struct {
    const char* settings;
    const char* question;
    const char* emptied;
    const char* storeFileAfter;
  } cases[] = {{"Mirelton=0", "Close current file?", "other.csv", "other.csv"},
               {"Mirelton=1", "Discard stored readings?", "testdata.csv", "store.csv"}};
  for (const auto& [settings, question, emptied, storeFileAfter] : cases) {
    Bench bench;
    const QString emptiedPath = bench.folder.File(emptied);
    WriteFile(bench.StorePath(), "a test\r\n");
    WriteFile(emptiedPath, "another test\r\n");
    bench.Start({settings});

    // No file request is queued for this round, because a No has to end the command before a file
    // is chosen.
    bench.prompts.Expect(question, Answer::No);
    bench.program->NewStoreFile();
    EXPECT_EQ(ReadFile(emptiedPath), "another test\r\n") << settings;

    bench.prompts.Expect(question, Answer::Yes);
    // Just the first case chooses a file. In the second the file to empty is fixed, so a queued
    // file request would be left unused.
    if (QString(emptied) == storeFileAfter) bench.prompts.ExpectFile(emptiedPath);
    bench.program->NewStoreFile();
    EXPECT_EQ(ReadFile(emptiedPath), "") << settings;
    EXPECT_EQ(ReadFile(bench.StorePath()), "a test\r\n") << settings;

    // The settings are read from disk again, which shows that the choice was saved and not just
    // held by the running program.
    const Settings saved = SettingsFile(bench.settingsFolder).Load();
    EXPECT_EQ(saved.storeFileTitle, storeFileAfter) << settings;
    EXPECT_EQ(saved.storeFilePath, bench.folder.File(storeFileAfter)) << settings;
    EXPECT_EQ(bench.program->Title(), QString("Selvanix KX470 - ") + storeFileAfter) << settings;
  }
}

TEST(Kx470Store, NothingOfOnePatientIsStoredUnderTheNextReference) {
  Bench bench;
  bench.dialogs.surname = "Smith";
  bench.Start();
  bench.program->EditPatientDetails();
  bench.RunTest();

  // Mixed fills gaps only, so if the first patient's readings of 20 had stayed, these values could
  // not appear. Seeing 35 and 45 in all places proves that the new reference emptied the readings
  // first.
  bench.audiometer.readings = FlatThresholds(35, 45);
  bench.dialogs.reference = "P2";
  bench.Tests().SelectTestType(TestType::Mixed);
  bench.RunTest();
  EXPECT_EQ(bench.Audiogram(), "35 35 35 | 45 45 45");
  EXPECT_THAT(bench.StoreLines(), ElementsAre(HasText(R"("P1","Smith")"), HasText(R"("P2","")")));

  // Only the operator can tell a corrected reference from the next patient's. A correction continues the
  // line of the readings that it keeps.
  bench.Tests().SelectTestType(TestType::Computer);
  for (const auto& [answer, audiogram] :
       {std::pair(Answer::Yes, "20 35 35 | 45 45 45"), {Answer::No, "20 - - | - - -"}}) {
    // The reference grows on each pass, to P2x and then P2xx, so the question comes up both times.
    // After Yes the retest puts 20 into the kept readings and continues their line; after No it
    // starts from nothing and adds the third line.
    bench.dialogs.reference += 'x';
    bench.program->EditPatientDetails();
    bench.prompts.Expect("belong to this patient?", answer);
    bench.Retest({Ear::Left, Frequency::Hz500});
    EXPECT_EQ(bench.Audiogram(), audiogram);
  }
  EXPECT_THAT(bench.StoreLines(),
              ElementsAre(HasText(R"("P1","Smith")"), HasText(R"("P2x",)"), HasText(R"("P2xx",)")));
}

// The operator's acts in the patient details dialog; true for its OK.
using DetailsActs = std::function<bool(PatientSeparation&)>;

// OK, over the details that the dialog showed and what `type` typed into them.
DetailsActs OkTyping(const std::function<void(Patient&)>& type) {
  // The function is captured by copy, since the returned lambda runs after the reference parameter
  // has gone.
  return [type](PatientSeparation& patients) {
    Patient patient = patients.Record().patient;
    // An empty function stands for an OK with nothing typed, which still gives all the details
    // that the dialog showed.
    if (type) type(patient);
    patients.GiveDetails(patient);
    return true;
  };
}

// The acts stay installed after the dialog closes, so a later dialog on the same bench repeats
// them unless a step sets others.
void EditDetails(Bench& bench, DetailsActs acts) {
  bench.dialogs.editDetails = std::move(acts);
  bench.program->EditPatientDetails();
}

// What the operator gave since the last test ended, stored or not, goes out with the next test, and what was
// not given stays behind for another patient. That a value equals the last patient's tells neither.
TEST(Kx470Store, TheNextPatientTakesWhatWasGivenSinceTheLastTestEndedAndNothingElse) {
  using Step = std::function<void(Bench&)>;
  const Channel left500{Ear::Left, Frequency::Hz500};
  // Gives a value for every column that is compared below, so that whatever leaks to the next
  // patient, or is lost to the father, shows up in the line.
  const DetailsActs father = [&](PatientSeparation& patients) {
    PreviousTest previous{.dateText = "3/4/2019"};
    previous.thresholds[left500] = 30;
    patients.GivePreviousTest(previous);
    patients.GiveDetails({.reference = "P1",
                          .surname = "Smith",
                          .forenames = "John",
                          .birthYearText = "1970",
                          .sexText = "M",
                          .companyText = "Acme",
                          .departmentText = "Stores",
                          .addressLines = {"1 High St"},
                          .postcode = "AB1 2CD"});
    return true;
  };
  // The 20 is the threshold just measured at left 500 Hz and the 30 after it the one from the
  // previous test.
  const char* fathersLine = "P1|Smith|John|M|Acme|Stores|1 High St|AB1 2CD|3/4/2019|20|30|1970";

  // How the father's test ends.
  const Step stored = [](Bench& bench) { bench.RunTest(); };
  // Returns as soon as the test runs. That is before a threshold is found, so a test stopped here
  // leaves no line in the store file.
  const auto started = [](Bench& bench) {
    bench.Tests().StartTest();
    bench.TickUntil([&] { return bench.Tests().IsRunning(); });
  };
  const Step stopped = [&](Bench& bench) {
    started(bench);
    bench.prompts.Expect("Do you want to abort this test?", Answer::Yes);
    bench.Tests().ConfirmAbortTest();
  };
  const Step unanswered = [&](Bench& bench) {
    started(bench);
    // The instrument falls silent in the middle of the test, and Finish waits until the program
    // gives up. It is switched on again for the next patient's test.
    bench.audiometer.switchedOn = false;
    bench.Finish();
    bench.audiometer.switchedOn = true;
  };
  const Step uploadCancelled = [](Bench& bench) {
    bench.Tests().SelectTestType(TestType::Manual);
    // Without a store number the dialog counts as cancelled. The test type goes back to Computer
    // afterwards, because a following step may be a retest or a test that relies on it.
    bench.dialogs.storeNumber.reset();
    bench.RunTest();
    bench.Tests().SelectTestType(TestType::Computer);
  };

  // What the operator does next.
  const Step nothing = [](Bench&) {};
  const auto details = [](DetailsActs acts) { return [=](Bench& bench) { EditDetails(bench, acts); }; };
  // Returns false, the dialog's Cancel, yet the sex has already been given through its own call.
  // The cases below expect it to survive the Cancel.
  const DetailsActs female = [](PatientSeparation& patients) {
    patients.GiveSex("F");
    return false;
  };
  const auto daughter = [](const QString& reference) {
    // Copies the reference, because the acts run long after this call has returned. The inner
    // lambda may refer to it, as it is used up within the same statement.
    return [=](PatientSeparation& patients) {
      patients.GiveSex("F");
      return OkTyping([&](Patient& patient) {
        patient.reference = reference;
        patient.forenames = "Kate";
      })(patients);
    };
  };
  // The previous test too is given by a call of its own, so the false at the end does not take it
  // back.
  const DetailsActs previousTest = [&](PatientSeparation& patients) {
    PreviousTest previous{.dateText = "1/2/2021"};
    previous.thresholds[left500] = 45;
    patients.GivePreviousTest(previous);
    return false;
  };
  const DetailsActs clear = [](PatientSeparation& patients) {
    patients.Clear(false);
    return false;
  };
  // The correction is given after the father's stored test and then used up by the stopped one, so
  // it must not reach the patient who follows.
  const Step correctionThenStoppedTest = [&](Bench& bench) {
    EditDetails(bench, OkTyping([](Patient& patient) { patient.surname = "Smyth"; }));
    stopped(bench);
  };
  // The dialog opens while the test runs and is confirmed after it ended. The new forename arrives
  // late, but it belongs to the father whose details were on show.
  const Step correctedAfterHisTestEnded = [&](Bench& bench) {
    started(bench);
    EditDetails(bench, [&](PatientSeparation& patients) {
      bench.Finish();  // behind the dialog
      return OkTyping([](Patient& patient) { patient.forenames = "Jim"; })(patients);
    });
  };
  const Step clearReadings = [](Bench& bench) {
    bench.Tests().ClearReadings();
    bench.Tests().SelectTestType(TestType::Computer);  // which offers the retests again
  };

  // The next test.
  const auto testFor = [](const QString& reference, TestType type = TestType::Computer) {
    return [=](Bench& bench) {
      bench.dialogs.reference = reference;
      bench.Tests().SelectTestType(type);
      bench.RunTest();
    };
  };
  const Step retest = [&](Bench& bench) { bench.Retest(left500); };
  // For DATA=2, where the start of a test opens the patient's details: the acts take the place of
  // the reference question.
  const auto fullTest = [](DetailsActs acts, TestType type = TestType::Computer) {
    return [=](Bench& bench) {
      bench.dialogs.editDetails = acts;
      bench.Tests().SelectTestType(type);
      bench.RunTest();
    };
  };
  const DetailsActs cancel = [](PatientSeparation&) { return false; };
  const auto askedWhoseReadings = [](Answer answer, Step next) {
    // Queues the answer before the step runs, because the question comes up while the test is
    // starting.
    return [=](Bench& bench) {
      bench.prompts.Expect("belong to this patient?", answer);
      next(bench);
    };
  };
  // The test starts under P2 and the surname follows while it runs. It must land in this test's
  // line, not wait for the one after.
  const Step detailsDuringTest = [&](Bench& bench) {
    bench.dialogs.reference = "P2";
    started(bench);
    EditDetails(bench, OkTyping([](Patient& patient) { patient.surname = "Jones"; }));
    bench.Finish();
  };

  struct Road {
    const char* name;
    const char* patientData;  // asked for at the start of a test
    Step fatherEnds;
    Step meanwhile;
    Step next;
    qsizetype lines;
    // From the last stored line: reference, surname, forenames, sex, company, department, address, postcode,
    // previous date, the current and the previous left 500 Hz. From the record, as the line holds it only
    // with full details: the year of birth.
    const char* line;
  };
  // Company and department pass from one patient to the next, as the expected lines show in all
  // cases but those of Clear. The rest of the father's details must be gone.
  const char* nextPatientsOwn = "P2||||Acme|Stores||||20||";
  // The OK gives all that the dialog showed, so the surname, the address and 1970 count as hers.
  // The father's previous test was not given again, so its date and its 30 are missing.
  const char* daughtersLine = "P2|Smith|Kate|F|Acme|Stores|1 High St|AB1 2CD||20||1970";
  // The line count tells whether a result continued the father's line or got its own: 2 after his
  // stored test means a new line, and 1 means either that he left none or that his was continued.
  // For example, the previous test's OK before a Cancel leaves 1/2/2021 and 45 for P2, beside the
  // 20 just measured.
  const Road roads[] = {
      {"stored", "DATA=1", stored, nothing, testFor("P2"), 2, nextPatientsOwn},
      {"stopped before a threshold", "DATA=1", stopped, nothing, testFor("P2"), 1, nextPatientsOwn},
      {"no reply from the instrument", "DATA=1", unanswered, nothing, testFor("P2"), 1, nextPatientsOwn},
      {"upload cancelled", "DATA=1", uploadCancelled, nothing, testFor("P2"), 1, nextPatientsOwn},
      {"a correction, then a stopped test", "DATA=1", stored, correctionThenStoppedTest, testFor("P2"), 2,
       nextPatientsOwn},
      {"a correction given after his test ended behind the dialog", "DATA=1", correctedAfterHisTestEnded,
       nothing, testFor("P2"), 2, nextPatientsOwn},
      {"the next man typed over the father", "DATA=1", stored,
       details(OkTyping([](Patient& patient) { patient.forenames = "Bob"; })), testFor("P2"), 2,
       "P2|Smith|Bob|M|Acme|Stores|1 High St|AB1 2CD||20||1970"},
      {"the daughter typed over her father", "DATA=1", stored, details(daughter("P1")), testFor("P2"), 2,
       daughtersLine},
      {"her reference typed among the details", "DATA=1", stored, details(daughter("P2")), testFor("P2"), 2,
       daughtersLine},
      {"her details at the start of a full test", "DATA=2", stored, nothing, fullTest(daughter("P2")), 2,
       daughtersLine},
      // A Cancel at the start of a full test drops only what was typed, and the test starts all the same.
      {"her details given before, then Cancel at the start of a full test", "DATA=2", stored,
       details(daughter("P2")), fullTest(cancel), 2, daughtersLine},
      {"Female, then Cancel at the start of a full test", "DATA=2", stored, nothing, fullTest(female), 2,
       "P1|Smith|John|F|Acme|Stores|1 High St|AB1 2CD|3/4/2019|20|30|1970"},
      {"her reference given before, then Cancel at the start of a Mixed test that keeps the readings",
       "DATA=2", stored, details(daughter("P2")),
       askedWhoseReadings(Answer::Yes, fullTest(cancel, TestType::Mixed)), 1,
       "P2|Smith|Kate|F|Acme|Stores|1 High St|AB1 2CD|3/4/2019|20|30|1970"},
      {"her reference given before, then Cancel at the start of a Mixed test that drops the readings",
       "DATA=2", stored, details(daughter("P2")),
       askedWhoseReadings(Answer::No, fullTest(cancel, TestType::Mixed)), 2,
       "P2|Smith|Kate|F|Acme|Stores|1 High St|AB1 2CD||||1970"},
      {"Female, then Cancel", "DATA=1", stored, details(female), testFor("P2"), 2,
       "P2|||F|Acme|Stores||||20||"},
      {"the previous test's OK, then Cancel", "DATA=1", stored, details(previousTest), testFor("P2"), 2,
       "P2||||Acme|Stores|||1/2/2021|20|45|"},
      // Clear also gives another reference, the empty one.
      {"Clear, then Cancel", "DATA=1", stored, details(clear), testFor("P2"), 2, "P2|||||||||20||"},
      {"Clear, then Cancel, and no reference", "DATA=1", stored, details(clear), testFor({}), 2,
       "|||||||||20||"},
      {"details typed during the next test", "DATA=1", stored, nothing, detailsDuringTest, 2,
       "P2|Jones|||Acme|Stores||||20||"},
      {"a test without patient details", "DATA=0", stored, nothing, testFor({}), 2,
       "||||Acme|Stores||||20||"},
      {"a retest of nothing, without patient details", "DATA=0", stored, clearReadings, retest, 2,
       "||||Acme|Stores||||20||"},
      {"a Mixed test of nothing, without patient details", "DATA=0", stored, clearReadings,
       testFor({}, TestType::Mixed), 2, "||||Acme|Stores||||||"},
      {"a Mixed test for another", "DATA=1", stored, nothing, testFor("P2", TestType::Mixed), 2,
       "P2||||Acme|Stores||||||"},
      // Tests of the father, of which those that add to his last one continue its line.
      {"a Mixed test without patient details", "DATA=0", stored, nothing, testFor({}, TestType::Mixed), 1,
       fathersLine},
      {"a retest", "DATA=1", stored, nothing, retest, 1, fathersLine},
      {"the same reference again", "DATA=1", stored, nothing, testFor("P1"), 2, fathersLine},
      {"Cancel at the start of a full test", "DATA=2", stored, nothing, fullTest(cancel), 2, fathersLine},
      {"Cancel at the start of a Mixed test", "DATA=2", stored, nothing, fullTest(cancel, TestType::Mixed), 1,
       fathersLine},
      {"a retest after Cancel at the start of a full test", "DATA=2", stored, fullTest(cancel), retest, 2,
       fathersLine},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    Bench bench;
    bench.Start({road.patientData});
    // The father's details are given before his test starts, which makes them count for that test.
    EditDetails(bench, father);
    // Replaces the father's acts, which would otherwise give everything again whenever a full test
    // opens the dialog, and hide a loss or a leak.
    bench.dialogs.editDetails = OkTyping({});
    road.fatherEnds(bench);
    road.meanwhile(bench);
    road.next(bench);

    const QStringList lines = bench.StoreLines();
    // Has to stop the test on a mismatch, since the code below reads the last line and an empty
    // list has none.
    ASSERT_EQ(lines.size(), road.lines);
    // A plain split at commas works because no value used in these cases contains one.
    const QStringList fields = lines.back().split(',');
    QStringList shown;
    // The columns are listed in the order of the expected text, not of the file: the previous
    // date, column 11, comes after the postcode, column 21.
    for (const int field : {0, 1, 2, 4, 5, 6, 16, 21, 11, 23, 41})
      shown << QString(fields[field]).remove('"');
    shown << bench.program->State().record.patient.birthYearText;
    EXPECT_EQ(shown.join('|'), road.line);
  }
}

// The dialog spares the readings of the test that runs when it opens, as long as it runs.
TEST(Kx470Store, ClearEmptiesTheReadingsOfATestThatEndedBehindTheDialog) {
  Bench bench;
  bench.Start();
  bench.Tests().StartTest();
  bench.TickUntil([&] { return bench.Tests().IsRunning(); });
  // Finish runs the test to its end inside the open dialog, so its line is stored before Clear is
  // called. Clear then empties the readings but not the file, hence dashes in the audiogram and
  // still one line.
  EditDetails(bench, [&](PatientSeparation& patients) {
    bench.Finish();
    patients.Clear(true);
    return false;
  });
  EXPECT_EQ(bench.Audiogram(), "- - - | - - -");
  EXPECT_EQ(bench.StoreLines().size(), 1);
}

// The reference of the readings on the screen, corrected or given again, is their patient's: the line that
// holds them is continued, with the previous test that went with them.
TEST(Kx470Store, TheReadingsPatientKeepsTheirLineAndPreviousTestThroughACorrectedReference) {
  const Channel left500{Ear::Left, Frequency::Hz500};
  Bench bench;
  bench.Start();
  EditDetails(bench, [&](PatientSeparation& patients) {
    PreviousTest previous{.dateText = "3/4/2019"};
    previous.thresholds[left500] = 30;
    patients.GivePreviousTest(previous);
    return OkTyping([](Patient& patient) { patient.reference = "P1"; })(patients);
  });
  bench.RunTest();

  const auto referenceTo = [&](const char* reference) {
    EditDetails(bench, OkTyping([&](Patient& patient) { patient.reference = reference; }));
  };
  referenceTo("P1x");
  bench.prompts.Expect("belong to this patient?", Answer::Yes);
  bench.Retest(left500);
  // P2 is given and taken back with no test in between. One answer was queued for the first retest
  // and none for this one, as P1x is again the reference that the readings carry.
  referenceTo("P2");
  referenceTo("P1x");
  bench.Retest(left500);

  const QStringList lines = bench.StoreLines();
  ASSERT_EQ(lines.size(), 1);
  EXPECT_TRUE(lines[0].startsWith(R"("P1x",)")) << qPrintable(lines[0]);
  EXPECT_EQ(bench.program->State().record.previous.dateText, "3/4/2019");
  EXPECT_EQ(bench.program->State().record.previous.thresholds[left500], 30);
}

TEST(Kx470DatabaseMode, AddsToTheReadingsOfMireltonsPatientWhateverTheReference) {
  Bench bench;
  // The previous test must be on disk before Start, which reads it in this mode.
  WriteFile(bench.folder.File(instrument::kPreviousTestFile),
            instrument::EncodePreviousTest(FlatThresholds(5, 130), {2019, 3, 12}));
  bench.prompts.Expect("Run Test?", Answer::Yes);
  bench.Start({}, "S!");
  bench.Finish();
  EditDetails(bench, OkTyping([](Patient& patient) { patient.reference = "typed"; }));
  bench.Retest({Ear::Left, Frequency::Hz500});
  // Had the typed reference begun a new patient, only left 500 Hz would hold a value. No question
  // about whose readings they are is queued either.
  EXPECT_EQ(bench.Audiogram(), "20 20 20 | 20 20 20");
}

// Nothing asks before such a test, and the window does not show whose details it holds.
TEST(Kx470Store, WithoutPatientDetailsATestTakesNoneOfTheLastPatients) {
  Bench bench;
  bench.dialogs.surname = "Smith";
  bench.Start({"DATA=0"});
  bench.program->EditPatientDetails();
  // The first test uses up the details given for it, so the second is stored with none. The Mixed
  // test adds to that second one and continues its line. Four tests therefore give three lines,
  // the last after the details are given again.
  bench.RunTest();
  bench.RunTest();
  bench.Tests().SelectTestType(TestType::Mixed);
  bench.RunTest();
  bench.Tests().SelectTestType(TestType::Computer);
  bench.program->EditPatientDetails();
  bench.RunTest();

  const QStringList lines = bench.StoreLines();
  ASSERT_EQ(lines.size(), 3);
  EXPECT_TRUE(lines[0].startsWith(R"("P1","Smith",)")) << qPrintable(lines[0]);
  EXPECT_TRUE(lines[1].startsWith(R"("","",)") && lines[1].contains("Mixed")) << qPrintable(lines[1]);
  EXPECT_TRUE(lines[2].startsWith(R"("P1","Smith",)")) << qPrintable(lines[2]);
}

TEST(Kx470Store, ATestNeedsAStoreFileAndAFailedSaveIsNoSuccess) {
  Bench bench;
  bench.Start({"Store="});
  bench.prompts.Expect("Please select a store file");
  bench.RunTest();

  // The folder does not exist yet, so creating the file fails, and the title must not name a file
  // that was never opened.
  const QString path = bench.folder.Path() + "/clinic/June.CSV";
  bench.prompts.ExpectFile(path);
  bench.prompts.Expect("Error 76 accessing June.CSV.");
  bench.program->NewStoreFile();
  EXPECT_TRUE(bench.prompts.LastFileRequest().confirmOverwrite);
  EXPECT_EQ(bench.program->Title(), "Selvanix KX470");

  QDir(bench.folder.Path()).mkdir("clinic");
  bench.prompts.ExpectFile(path);
  bench.program->NewStoreFile();
  EXPECT_EQ(bench.program->Title(), "Selvanix KX470 - June.CSV");
  EXPECT_EQ(SettingsFile(bench.settingsFolder).Load().storeFilePath, path);

  // The store file was good when it was chosen, and its folder disappears before the test. The
  // measurement completes, but the ending must report errors because the result could not be
  // saved.
  QDir(bench.folder.File("clinic")).removeRecursively();
  bench.prompts.Expect("Error 76 accessing " + path);
  bench.RunTest();
  EXPECT_EQ(bench.Ending(), kWithErrors);
}

TEST(Kx470Commands, NothingDisturbsARunningTestOrStoresItTwice) {
  Bench bench;
  bench.dialogs.ears = Ears::LeftOnly;
  bench.Start();
  bench.Tests().StartTest();
  bench.TickUntil([&] { return HasAnyThreshold(bench.Measured()); });
  // This and the next three calls come while the test runs and must do nothing. The audiogram
  // below would otherwise lose its left ear or gain a value on the right.
  bench.program->StartSession();
  bench.Tests().SelectTestType(TestType::Mixed);
  bench.Tests().ClearReadings();
  bench.Tests().RetestFrequency({Ear::Right, Frequency::Hz500});
  EXPECT_FALSE(bench.program->RequestClose(false));

  bench.prompts.Expect("Do you want to abort this test?", Answer::Yes);
  // The test ends while the question is still open, so the Yes arrives when there is nothing left
  // to abort. The readings must stay, with exactly one line stored.
  bench.busyPrompts.behindNextMessage = [&] { bench.Finish(); };
  bench.Tests().ConfirmAbortTest();
  EXPECT_TRUE(bench.LastSent("ff0028 ff0010"));
  EXPECT_EQ(bench.Audiogram(), "20 20 20 | - - -");
  EXPECT_THAT(bench.StoreLines(), ElementsAre(HasText("\"15/6/2020\",\"10:30\",\"\",\"Computer\"")));

  bench.prompts.Expect("Test not complete", Answer::No);
  EXPECT_FALSE(bench.program->RequestClose(false));

  // The choice of one ear was for that test alone.
  bench.dialogs.changeOptions = [](Settings& settings) { settings.patientDataMode = PatientDataMode::Full; };
  bench.program->EditOptions();
  // In full mode the test starts from the details dialog, which chooses no ears, so both are
  // tested. With nothing missing, the program closes without asking.
  bench.RunTest();
  EXPECT_TRUE(bench.program->RequestClose(false));
  EXPECT_EQ(SettingsFile(bench.settingsFolder).Load().patientDataMode, PatientDataMode::Full);
}

TEST(Kx470DatabaseMode, HandsBackWhatWasMeasuredEvenWhenTheLastFrequencyIsSkipped) {
  using namespace instrument;
  Bench bench;
  WriteFile(bench.folder.File(kPreviousTestFile), EncodePreviousTest(FlatThresholds(5, 130), {2019, 3, 12}));
  WriteFile(bench.folder.File(kSeldataFile),
            EncodeSeldata(SeldataProgramStarted{{.transducer = "TDH39", .capability = 0x41, .flags = 0x10}}));
  // Erratic answers at 500 Hz alone make the program skip that frequency, while the others are
  // measured as usual.
  bench.listener.habit = Listener::Habit::Erratic;
  bench.listener.habitOnlyAtHertz = 500;
  bench.prompts.Expect("Run Test?", Answer::Yes);
  bench.Start({"HWFREQ=16390", "PORT=4"}, "S!");
  bench.Finish();

  const Thresholds& previous = bench.program->State().record.previous.thresholds;
  // The right ear's 130 in the previous test is not taken over, and the left ear's 5 is.
  EXPECT_EQ(previous, FromRecordThresholds({.left = FlatThresholds(5, 5).left}));
  EXPECT_EQ(bench.program->Title(), "Selvanix KX470 - Database format");
  EXPECT_EQ(bench.Ending(), kWithErrors);
  // The previous test's file has been removed by now, and no store file was made.
  EXPECT_THAT(QDir(bench.folder.Path()).entryList(QDir::Files), ElementsAre(kSel470File, kSeldataFile));

  const QByteArray none = QByteArray::fromHex("ecff");
  // Eleven words for an ear, each with its low byte first: 1400 is 20, the one threshold found,
  // and the other ten hold the value for none. The serial number follows the same order, 3412 for
  // 4660.
  const QByteArray ear = none.repeated(4) + QByteArray::fromHex("1400") + none.repeated(6);
  const QByteArray calibration = QByteArray("5/12/2014").leftJustified(20, '\0');
  EXPECT_EQ(ReadFile(bench.folder.File(kSel470File)),
            ear + ear + none.repeated(22) + QByteArray::fromHex("01 3412") + calibration);
  // The length of 23 is needed because the text contains zero bytes, at the first of which a
  // QByteArray made from a plain string would end.
  EXPECT_EQ(ReadFile(bench.folder.File(kSeldataFile)),
            QByteArray::fromHex("9600 3412 01") + calibration +
                QByteArray("TDH39\0\0\0KX470   \0\0\3\7\3\15\1", 23) + "\r\n\r\n\r\n12-03-2019\r" + ear +
                ear + none.repeated(68));
}

// Uploads show no ending, and with the beep off neither does a test that went past its last frequency
// unheard. The audiometer has no readings to give. Every other ending makes even nothing found a result,
// which tells Mirelton the test type, the serial number and the calibration date; a retest that skips its
// frequency leaves that as the test before it left it. By the rule of 3 of 5 the erratic listener agrees with
// itself in neither.
TEST(Kx470DatabaseMode, OnlyASkippedLastFrequencyLeavesATestThatFoundNothingWithoutAResult) {
  using enum Listener::Habit;
  const QByteArray noResult = QByteArray::fromHex("9700 0000");
  const auto result = [](const char* testType) {
    return QByteArray::fromHex("9600 3412") + QByteArray::fromHex(testType) +
           QByteArray("5/12/2014").leftJustified(20, '\0');
  };
  const std::tuple<Listener::Habit, const char*, const char*, QByteArray> cases[] = {
      {Erratic, "TEST=1", kWithErrors, noResult},  {Deaf, "TEST=1", "", result("01")},
      {Deaf, "TEST=0", kWithErrors, result("00")}, {Steady, "TEST=2", "", result("02")},
      {Steady, "TEST=3", "", result("03")},
  };
  for (const auto& [habit, test, ending, record] : cases) {
    Bench bench;
    bench.listener.habit = habit;
    bench.prompts.Expect("Run Test?", Answer::Yes);
    bench.Start({"HWFREQ=18436", test}, "T");
    bench.Finish();
    const QString seldata = bench.folder.File(instrument::kSeldataFile);
    EXPECT_EQ(bench.Ending(), ending) << test;
    // Compares only as many bytes as the expected record has, 4 without a result and 4 + 1 + 20 =
    // 25 with one.
    EXPECT_EQ(ReadFile(seldata).left(record.size()), record) << static_cast<int>(habit) << test;

    // Whatever the first test was, this retest finds nothing and skips its frequency. The first
    // two bytes must therefore stay as they were, 9700 after no result and 9600 after one.
    bench.listener.habit = Erratic;
    bench.Tests().SelectTestType(TestType::Computer);
    bench.Retest({Ear::Left, Frequency::Hz1000});
    EXPECT_EQ(bench.Ending(), "Single test complete with errors") << test;
    EXPECT_EQ(ReadFile(seldata).left(2), record.left(2)) << static_cast<int>(habit) << test;
  }
}

TEST(Kx470DatabaseMode, AResultThatCannotBeWrittenIsNotAnnounced) {
  Bench bench;
  // A folder with the name of the result file makes opening that file for writing fail.
  QDir(bench.folder.Path()).mkdir(instrument::kSecondUnitSel470File);
  bench.prompts.Expect("Run Test?", Answer::Yes);
  bench.prompts.Expect("opening Sel470_2.tmp.");
  bench.Start({}, "V 2|");
  bench.Finish();
  EXPECT_EQ(bench.Ending(), kWithErrors);
  // The file that announces a result may exist only once the result itself is written, or its
  // reader would look for readings that are not there.
  EXPECT_FALSE(CheckFileExists(bench.folder.File(instrument::kSeldataFile)));
  EXPECT_EQ(bench.program->State().record.previous.thresholds,
            FromRecordThresholds({.left = {{{}, 50, -10}}}));
}

TEST(Kx470DatabaseMode, SendsNothingWhenTheOperatorDeclines) {
  Bench bench;
  // The missing previous test is reported, but it does not end the start: the question about
  // running the test still follows.
  bench.prompts.Expect("Error 53 accessing prev.tmp.");
  bench.prompts.Expect("Run Test?", Answer::No);
  bench.Start({}, "S ");
  bench.Finish();
  // Not even an identification may go out before the operator agrees, so the instrument has
  // received no byte at all.
  EXPECT_EQ(bench.audiometer.Received(), "");
}

}  // namespace
}  // namespace selvanix::kx470
