#include "mirelton/core/batch_job.h"

#include <algorithm>
#include <cerrno>
#include <csignal>

#include <QRegularExpression>

#include "both_sides.h"
#include "failing_disk.h"
#include "mirelton/core/database_file.h"
#include "mirelton/exchange/harnock_import.h"
#include "mirelton/exchange/line_import_samples.h"
#include "mirelton/exchange/old_version_import.h"
#include "mirelton/exchange/rb470/record_store.h"
#include "mirelton/exchange/rb470/sample_line.h"
#include "mirelton/exchange/register_csv.h"
#include "mirelton/vision/vision_file.h"
#include "platform/files.h"
#include "platform/text_files.h"

namespace selvanix::mirelton {
namespace {

QStringList Numbered(char prefix, int count) {
  QStringList patNos;
  for (int number = 1; number <= count; ++number)
    patNos << prefix + QString("%1").arg(number, 3, 10, QChar('0'));
  return patNos;
}

// The line of a register file that holds the test of that patient on that day.
QString LineOf(const QStringList& lines, const QString& patNo, const QString& date) {
  const auto line = std::ranges::find_if(lines, [&](const QString& text) {
    const QStringList fields = text.split(',');
    return fields[0] == patNo && fields.value(3) == date;
  });
  return line == lines.end() ? QString() : *line;
}

class BatchJobGroup : public BothSides {
 protected:
  // Saves a test of each patient in one job, and tells how many Saves failed. The patient number's digit
  // marks the test.
  int SaveEach(const QStringList& patNos, Side side = Side::Audiometry) {
    int failed = 0;
    EXPECT_TRUE(BatchJob::Run(willing, " (job)", [&](BatchJob& job) {
      for (const QString& patNo : patNos) {
        const int mark = patNo.back().digitValue();
        const auto save = [&] { std::ignore = BeginTest(side, patNo, "01/03/2012", mark).Save(); };
        if (!log.Attempt({}, save)) ++failed;
        EditorOf(side).Cancel();
        job.RecordDone();
      }
    }));
    return failed;
  }

  // Every test of a side, as the lines of a register file.
  QStringList Exported(Side side = Side::Audiometry) {
    Register tests(database, side);
    tests.SetQuery({.latestOnly = false});
    const QString file = folder.File("exported.csv");
    EXPECT_TRUE(side == Side::Audiometry ? ExportRegisterAsCSV(willing, tests, RegisterForm::Full, file)
                                         : ExportVisionFile(willing, tests, file));
    return ReadLines(file);
  }

  // Imports another program's file, which nobody stops. False when the user was told of a failure.
  bool ImportLines(LineImport&& lines, const QString& file) {
    const int failuresBefore = nurse.failuresSeen;
    lines.ImportFile(file, [](int /*linesRead*/) { return true; });
    return nurse.failuresSeen == failuresBefore;
  }

  // How many lines the warnings since the last call said were not imported.
  qsizetype ToldNotImported() {
    qsizetype count = 0;
    for (const QString& warning : std::exchange(nurse.warnings, {})) {
      EXPECT_THAT(warning.toStdString(), testing::HasSubstr(" not imported"));
      count += warning.section(' ', 0, 0).toInt();
    }
    return count;
  }

  // What the box adds when a Save failed on a disk that stays full, so that writing again the lines saved
  // before it failed too.
  static constexpr const char* kNotWrittenAgain =
      R"(\nThe lines saved before it could not be stored either: .+ Error No: \d+)";

  // Imports a file on a disk that fails, as `fault` says, from the first write after `linesBefore` lines are
  // done, and opens the database again. The one box, which err.log holds too, is matched with `told`, ahead
  // of the line from which nothing was stored.
  QRegularExpressionMatch ImportOnFailingDisk(const std::function<bool()>& importFile, qsizetype linesBefore,
                                              FailingDisk::Fault fault, const QString& told) {
    clock.shortestWait = Milliseconds(10);
    std::optional<FailingDisk> disk;
    qsizetype linesDone = 0;
    clock.onAdvance = [&] {
      if (++linesDone == linesBefore) disk.emplace(1, fault);
    };
    nurse.failuresSeen = 0;
    EXPECT_FALSE(importFile());
    clock.onAdvance = {};
    disk.reset();
    database.Close();
    OpDatabase(database, path, {});

    const QRegularExpressionMatch match =
        QRegularExpression('^' + told + R"(\nNothing from line (\d+) of the file onwards has been stored\.$)")
            .match(nurse.lastFailure);
    EXPECT_TRUE(match.hasMatch()) << nurse.lastFailure.toStdString();
    EXPECT_EQ(nurse.failuresSeen, 1);
    EXPECT_TRUE(
        ReadLines(folder.File("err.log")).last().startsWith(QString(nurse.lastFailure).replace('\n', ' ')));
    return match;
  }

  const QString path = settings.databasePath;
};

// A Save that fails halfway is undone alone, whichever of its writes is refused: the records around it in
// its group are stored as they would have been without it, and the job goes on.
TEST_F(BatchJobGroup, UndoesASaveThatFailsHalfwayAndKeepsTheRestOfTheGroup) {
  // B2 is a new patient, and B4 a known one whose address does not change.
  for (const char* patNo : {"A1", "B4"})
    EXPECT_TRUE(BeginTest(Side::Audiometry, patNo, "01/03/2010", 7).Save());
  database.Close();
  const QByteArray original = ReadFile(path);

  struct Refusal {
    const char* table;
    const char* write;
    QStringList patNos;
  };
  const Refusal refusals[] = {
      {"TestDetails", "INSERT", {"B2", "B4"}},      {"AddressDetails", "INSERT", {"B2"}},
      {"TestResultsRight", "INSERT", {"B2", "B4"}}, {"TestQuestions", "INSERT", {"B2", "B4"}},
      {"TestDetails", "UPDATE", {"B2", "B4"}},
  };
  for (const auto& [table, write, refused] : refusals) {
    SCOPED_TRACE(std::string(write) + " " + table);
    WriteFile(path, original);
    OpDatabase(database, path, {});
    const QStringList patNos{"A1", "B2", "C3", "B4", "C5"};
    QStringList stored = patNos;
    stored.removeIf([&](const QString& patNo) { return refused.contains(patNo); });
    QStringList expected;
    {
      const Transaction undone(database);
      EXPECT_EQ(SaveEach(stored), 0);
      expected = Dump(database);
    }

    database.Execute(QString("CREATE TEMP TRIGGER Refuse BEFORE %1 ON %2 WHEN NEW.PatNo IN ('%3') "
                             "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                         .arg(write, table, refused.join("', '")));
    nurse.failuresSeen = 0;
    EXPECT_EQ(SaveEach(patNos), refused.size());
    EXPECT_EQ(nurse.failuresSeen, refused.size());
    database.Execute("DROP TRIGGER Refuse");
    EXPECT_EQ(Dump(database), expected);
    CheckInvariants();
    database.Close();
  }
}

// An import killed at any of its writes leaves the records of the groups that it committed, each whole, and
// more of them the later it is killed.
TEST_F(BatchJobGroup, LeavesWholeRecordsWhenKilledAtAnyWrite) {
  const QStringList patNos{"A1", "B2", "C3", "D4", "E5"};
  EXPECT_EQ(SaveEach(patNos), 0);
  const QString file = folder.File("register.csv");
  WriteLines(file, Exported());
  for (const QString& patNo : patNos) audiogramEditor.DeletePatient(patNo);
  database.Close();
  const QByteArray original = ReadFile(path);

  // Time passes with every record, so that the import commits after every second one.
  clock.shortestWait = Milliseconds(400);
  qsizetype stored = 0;
  for (int write = 1; stored < patNos.size() && write < 1000 && !HasFailure(); ++write) {
    SCOPED_TRACE("write " + std::to_string(write));
    RemoveFile(path + "-journal");
    WriteFile(path, original);
    const auto killedOrDone = [](int status) {
      return (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ||
             (WIFEXITED(status) && WEXITSTATUS(status) == 0);
    };
    EXPECT_EXIT(
        {
          OpDatabase(database, path, {});
          const FailingDisk disk(write, {.error = 0, .persists = false, .kills = true});
          std::_Exit(ImportFile(willing, settings, file) ? 0 : 1);
        },
        killedOrDone, "");

    OpDatabase(database, path, {});
    EXPECT_EQ(database.Query("PRAGMA integrity_check").Single<QString>(), "ok");
    CheckInvariants();
    const qsizetype before = std::exchange(stored, Rows("PatNo", "TestDetails").size());
    EXPECT_GE(stored, before);
    database.Close();
  }
  EXPECT_EQ(stored, patNos.size());
}

// A disk that fills partway through a long import keeps every line saved before the line that found it full,
// though they were in one group, and the user is told from which line on nothing was stored. When writing
// them again fails as well, their group is lost, and the user is told why.
TEST_F(BatchJobGroup, KeepsWhatWasSavedBeforeTheDiskFilled) {
  // The new patients' tests leave the pages of those stored before alone, so that a new test of the first of
  // those has its Save write the journal, and meet the failing disk there.
  const QStringList known = Numbered('K', 100);
  const QStringList added = Numbered('N', 300);
  EXPECT_EQ(SaveEach(known), 0);
  database.Close();
  const QByteArray before = ReadFile(path);
  OpDatabase(database, path, {});
  EXPECT_EQ(SaveEach(added), 0);
  EXPECT_TRUE(BeginTest(Side::Audiometry, "K001", "01/03/2013", 1).Save());
  const QStringList exported = Exported();

  // Lines 3 to 6 hold tests that are stored already, line 206 a new test of K001, and the others new
  // patients.
  constexpr int kFirstNewLine = 7;
  constexpr int kFailingLine = 206;
  QStringList lines = exported.first(2);
  for (const QString& patNo : known.sliced(1, 4)) lines << LineOf(exported, patNo, "01/03/2012");
  for (const QString& patNo : added) lines << LineOf(exported, patNo, "01/03/2012");
  lines.insert(kFailingLine - 1, LineOf(exported, "K001", "01/03/2013"));
  // Two lines without a valid date, which the end of the import tells of only while they come before the
  // first line not stored: the user imports the rest again.
  const QList<int> undatedLines{100, 200};
  QStringList notAdded;
  for (const int number : undatedLines) {
    lines[number - 1].replace(QRegularExpression(R"(\d\d/\d\d/\d{4})"), "31/02/2012");
    notAdded << added[number - kFirstNewLine];
  }
  const QString file = folder.File("register.csv");
  WriteLines(file, lines);

  struct Filling {
    const char* name;
    FailingDisk::Fault fault;
    const char* cause;
  };
  const Filling fillings[] = {
      {"a disk error", {EIO, false}, "disk I/O error Error No: 57"},
      {"a disk that has room again once the group is undone",
       {ENOSPC, false},
       "database or disk is full Error No: 61"},
      {"a disk that stays full", {ENOSPC, true}, "database or disk is full Error No: 61"},
  };
  for (const auto& [name, fault, cause] : fillings) {
    SCOPED_TRACE(name);
    database.Close();
    WriteFile(path, before);
    OpDatabase(database, path, {});
    nurse.warnings.clear();
    // A group holds about 75 lines, and the disk fails from the first write after line 205.
    const QRegularExpressionMatch told =
        ImportOnFailingDisk([&] { return ImportFile(willing, settings, file); }, kFailingLine - 3, fault,
                            QRegularExpression::escape(strings::kErrorOccurred + cause + " (importfile)") +
                                (fault.persists ? kNotWrittenAgain : ""));
    ASSERT_TRUE(told.hasMatch());

    // Writing again keeps the failing line's group up to that line, or loses it whole.
    const int firstUnstored = told.captured(1).toInt();
    if (fault.persists) {
      EXPECT_GT(firstUnstored, kFirstNewLine);
      EXPECT_LT(firstUnstored, kFailingLine);
    } else {
      EXPECT_EQ(firstUnstored, kFailingLine);
    }
    QStringList stored = added.first(firstUnstored - kFirstNewLine);
    for (const QString& patNo : notAdded) stored.removeOne(patNo);
    EXPECT_EQ(Rows("PatNo", "PatDetails WHERE PatNo LIKE 'N%' ORDER BY PatNo"), stored);
    EXPECT_EQ(Rows("PatNo", "TestDetails WHERE PatNo LIKE 'K%' ORDER BY PatNo"), known);
    EXPECT_EQ(ToldNotImported(),
              std::ranges::count_if(undatedLines, [&](int line) { return line < firstUnstored; }));
    CheckInvariants();
  }
}

// A disk that fills during the import of another program's file, at a line's Save or at its group's commit,
// leaves the lines before the one that the user is shown, and none after it. The box quotes the line whose
// Save failed, or else the line that it names. Imported from that line on once there is room, every line is
// stored once, though a line without a patient number is given a new one each time, and each line that
// cannot be imported is told of once.
TEST_F(BatchJobGroup, AnotherProgramsFileGoesOnFromTheLineShownAfterTheDiskFilled) {
  const QStringList known = Numbered('K', 100);
  EXPECT_EQ(SaveEach(known), 0);
  database.Close();
  const QByteArray before = ReadFile(path);

  struct Format {
    const char* name;
    QStringList head;
    std::function<QString(const QString& patNo, const QString& surname, const QString& date)> line;
    std::function<bool(const QString& file)> importFile;
  };
  const Format formats[] = {
      {"Mirelton 3.1",
       {"[MLT/3.1 Format]"},
       [](const QString& patNo, const QString& surname, const QString& date) {
         return OldLine(patNo, surname, date);
       },
       [&](const QString& file) { return ImportLines(OldVersionImport(willing, settings, false), file); }},
      {"Harnock",
       {},
       [](const QString& patNo, const QString& surname, const QString& date) {
         return HarnockLine({{2, patNo}, {3, date}, {4, surname}});
       },
       [&](const QString& file) { return ImportLines(HarnockImport(willing, settings), file); }},
  };
  struct Filling {
    const char* name;
    FailingDisk::Fault fault;
    bool atCommit;  // from the line after kFailingLine, so that the group's commit is the first to write
  };
  const Filling fillings[] = {
      {"a disk that has room again once the group is undone", {ENOSPC, false}, false},
      {"a disk that stays full", {ENOSPC, true}, false},
      {"a disk that fills at the group's commit and stays full", {ENOSPC, true}, true}};
  for (const auto& [format, head, lineOf, importFile] : formats) {
    // New patients, those of the old version's every seventh line without a number, every thirteenth line
    // without a valid date, and at kFailingLine a new test of K001, whose Save writes the journal and meets
    // the failing disk there. A group holds about 75 lines.
    const qsizetype firstLine = head.size() + 1;
    constexpr qsizetype kFailingLine = 205;
    QStringList lines = head;
    QMap<qsizetype, QString> surnames;  // by line
    QList<qsizetype> undated;
    for (qsizetype number = firstLine; number < firstLine + 300; ++number) {
      const QString surname = QString("L%1").arg(number, 4, 10, QChar('0'));
      const bool numberless = !head.isEmpty() && number % 7 == 0;
      const bool isUndated = number % 13 == 0;
      lines << (number == kFailingLine ? lineOf("K001", "", "01/06/2013")
                                       : lineOf(numberless ? "" : 'N' + surname, surname,
                                                isUndated ? "31/02/2012" : "01/06/2012"));
      if (number == kFailingLine) continue;
      if (isUndated) {
        undated << number;
      } else {
        surnames[number] = surname;
      }
    }
    const auto storedSurnames = [&] {
      return Rows("Surname",
                  "PatDetails JOIN TestDetails USING (PatNo) WHERE Surname LIKE 'L%' ORDER BY Surname");
    };
    const auto surnamesBefore = [&](qsizetype line) {
      return QStringList(surnames.begin(), surnames.lowerBound(line));
    };
    const auto undatedBefore = [&](qsizetype line) {
      return std::ranges::count_if(undated, [&](qsizetype undatedLine) { return undatedLine < line; });
    };
    const QString file = folder.File("import.txt");
    for (const auto& [name, fault, atCommit] : fillings) {
      SCOPED_TRACE(std::string(format) + ", " + name);
      WriteFile(path, before);
      OpDatabase(database, path, {});
      WriteLines(file, lines);
      nurse.warnings.clear();
      const QRegularExpressionMatch told = ImportOnFailingDisk(
          [&] { return importFile(file); }, kFailingLine - firstLine + (atCommit ? 1 : 0), fault,
          QRegularExpression::escape(strings::kErrorOccurred +
                                     "database or disk is full Error No: 61. Patient No") +
              "(.*)" + (fault.persists && !atCommit ? kNotWrittenAgain : ""));
      ASSERT_TRUE(told.hasMatch());
      const qsizetype shown = told.captured(2).toInt();
      EXPECT_EQ(told.captured(1), lines.value((atCommit ? shown : kFailingLine) - 1));
      if (fault.persists) {
        EXPECT_GT(shown, firstLine);
        EXPECT_LT(shown, kFailingLine);
      } else {
        EXPECT_EQ(shown, kFailingLine);
      }
      EXPECT_EQ(storedSurnames(), surnamesBefore(shown));
      EXPECT_EQ(Rows("DateofTest", "TestDetails WHERE PatNo = 'K001'"), QStringList{"2012-03-01"});
      EXPECT_EQ(ToldNotImported(), undatedBefore(shown));

      WriteLines(file, head + lines.sliced(shown - 1));
      EXPECT_TRUE(importFile(file));
      EXPECT_EQ(storedSurnames(), surnames.values());
      EXPECT_EQ(Rows("DateofTest", "TestDetails WHERE PatNo = 'K001' ORDER BY DateofTest"),
                (QStringList{"2012-03-01", "2013-06-01"}));
      EXPECT_EQ(ToldNotImported(), undated.size() - undatedBefore(shown));
      CheckInvariants(false);
      database.Close();
    }
  }
}

// A COMMIT that fails when the file holds the group already leaves it there: each line is stored once, and
// the user is told nothing, for nothing was lost.
TEST_F(BatchJobGroup, StoresAGroupOnceThatItsFailedCommitWroteAfterAll) {
  const QStringList patNos = Numbered('N', 100);
  database.Close();
  const QByteArray empty = ReadFile(path);
  OpDatabase(database, path, {});
  EXPECT_EQ(SaveEach(patNos), 0);
  const QString file = folder.File("register.csv");
  WriteLines(file, Exported());
  database.Close();
  WriteFile(path, empty);
  OpDatabase(database, path, {});

  clock.shortestWait = Milliseconds(20);  // a group of about 38 lines
  nurse.failuresSeen = 0;
  {
    const FailingSync sync;
    EXPECT_TRUE(ImportFile(willing, settings, file));
    EXPECT_TRUE(sync.HasFailed());
  }
  EXPECT_EQ(nurse.failuresSeen, 0);
  database.Close();
  OpDatabase(database, path, {});
  EXPECT_EQ(Rows("PatNo", "TestDetails ORDER BY PatNo"), patNos);
  CheckInvariants();

  // A disk that then fails every sync cannot tell whether it holds the group, which is not written again.
  database.Close();
  WriteFile(path, empty);
  OpDatabase(database, path, {});
  {
    const FailingSync sync(true);
    EXPECT_FALSE(ImportFile(willing, settings, file));
  }
  EXPECT_THAT(
      nurse.lastFailure.toStdString(),
      testing::EndsWith("(importfile)\nThose from line 3 of the file onwards may or may not have been "
                        "stored: look for them before storing them again."));
  database.Close();
  OpDatabase(database, path, {});
  // Whichever it was, the lines of that group are stored whole or not at all, and those after it not.
  QStringList inFile;
  for (const QString& line : ReadLines(file).sliced(2)) inFile << line.section(',', 0, 0);
  const QStringList stored = Rows("PatNo", "TestDetails ORDER BY PatNo");
  QStringList group = inFile.first(stored.size());
  group.sort();
  EXPECT_EQ(stored, group);
  CheckInvariants();
}

// A job names the first record that it did not store as its user counts them: a file by its lines, blank
// ones and the head too, and the RB470 by the lines received, stray ones too. Of another program's file the
// user is also shown that line.
TEST_F(BatchJobGroup, NamesTheFirstRecordNotStoredAsTheUserCountsIt) {
  Install(SourceFolder("data"), folder);
  database.Close();
  const QByteArray empty = ReadFile(path);
  OpDatabase(database, path, {});
  const QStringList patNos{"A1", "B2", "C3"};
  for (const Side side : {Side::Audiometry, Side::Vision}) EXPECT_EQ(SaveEach(patNos, side), 0);
  // Each side's file in the patients' order, with a blank line before B2's.
  EnumArray<Side, QString, 2> files{{{folder.File("audiograms.csv"), folder.File("vision.csv")}}};
  for (const Side side : {Side::Audiometry, Side::Vision}) {
    QStringList lines = Exported(side);
    std::sort(lines.begin() + 2, lines.end());
    lines.insert(3, "");
    WriteLines(files[side], lines);
  }
  ReceivedLines received;
  for (const QString& patNo : patNos) received.lines << SampleLine{patNo.toLatin1()}.Bytes();
  received.lines.insert(1, "ECHO,OFF");
  // Files of other programs, which the user is shown the failing line of: one with a tag line, one without.
  const QString oldLine = OldLine("B2", "Ash");
  WriteLines(folder.File("old.csv"),
             {"[MLT/3.1 Format]", OldLine("A1", "Ash"), "", oldLine, OldLine("C3", "Ash")});
  const QString harnockLine = HarnockLine({{2, "B2"}});
  WriteLines(folder.File("harnock.dat"),
             {HarnockLine({{2, "A1"}}), "", harnockLine, HarnockLine({{2, "C3"}})});

  struct Job {
    const char* name;
    std::function<bool()> run;
    QString table;
    QString told;
  };
  const Job jobs[] = {
      {"register file", [&] { return ImportFile(willing, settings, files[Side::Audiometry]); }, "TestDetails",
       " (importfile)\nNothing from line 5 of the file onwards has been stored."},
      {"vision file", [&] { return ImportVisionFile(willing, files[Side::Vision]); }, "VisionDetails",
       " (Vimportfile)\nNothing from line 5 of the file onwards has been stored."},
      {"RB470", [&] { return StoreImportDataInDatabase(willing, settings, received, {}); }, "TestDetails",
       " (storeimportdataindatabase:954)\nNothing from record 3 onwards has been stored."},
      {"Mirelton 3.1 file",
       [&] { return ImportLines(OldVersionImport(willing, settings, false), folder.File("old.csv")); },
       "TestDetails",
       ". Patient No" + oldLine + "\nNothing from line 4 of the file onwards has been stored."},
      {"Harnock file",
       [&] { return ImportLines(HarnockImport(willing, settings), folder.File("harnock.dat")); },
       "TestDetails",
       ". Patient No" + harnockLine + "\nNothing from line 3 of the file onwards has been stored."},
  };
  for (const auto& [name, run, table, told] : jobs) {
    SCOPED_TRACE(name);
    database.Close();
    WriteFile(path, empty);
    OpDatabase(database, path, {});
    database.Execute(QString("CREATE TEMP TRIGGER Refuse BEFORE INSERT ON %1 WHEN NEW.PatNo = 'B2' "
                             "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                         .arg(table));
    EXPECT_FALSE(run());
    EXPECT_EQ(nurse.lastFailure, StandardErrorText(Error(ErrorNumber::ValueRefused, "refused"), told));
    EXPECT_EQ(Rows("PatNo", table), QStringList{"A1"});
  }
}

}  // namespace
}  // namespace selvanix::mirelton
