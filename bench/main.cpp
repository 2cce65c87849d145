// Fills password-protected databases of 100, 2,000 and 20,000 patients and times Mirelton's work on them.
// The benchmarks run in the order of this file, each on what those before it have left.

#include <QApplication>
#include <QScrollBar>
#include <QTableView>

#include "department.h"
#include "mirelton/audiometry/recat_all.h"
#include "mirelton/exchange/register_csv.h"
#include "mirelton/patients/register_criteria.h"
#include "mirelton/vision/vision_editor.h"
#include "mirelton/vision/vision_file.h"
#include "plain_inserts.h"
#include "platform/ui/appearance.h"
#include "pushed_lines.h"
#include "ratio_reporter.h"

namespace selvanix::mirelton {
namespace {

using Work = std::function<void(Department&)>;

// Ends the process on failure, so that work that broke off early cannot pass for fast work.
void Require(bool succeeded) {
  if (!succeeded) qFatal("The work that was being timed failed.");
}

// "Import" on 2,000 patients becomes "Import/2000". RunAll spells the same names out for the ratio
// table, so a change of format here has to be made there too.
std::string NameOf(const char* work, const Department& department) {
  return work + ('/' + std::to_string(department.PatientCount()));
}

// The program is started for each benchmark, so that only one database's cache is ever in memory.
void Add(const char* name, Department& department, int iterations, const Work& work,
         const Work& prepare = {}) {
  // The department is captured by reference and has to outlive the benchmark run. The two
  // functions are copied, because callers pass temporaries that are gone by then.
  const auto run = [&department, work, prepare](benchmark::State& state) {
    department.Start();
    // Timing begins with the first KeepRunning and ends when it returns false, so neither the
    // start of the program, this preparation nor the final Stop is counted.
    if (prepare) prepare(department);
    while (state.KeepRunning()) work(department);
    department.Stop();
  };
  benchmark::RegisterBenchmark(NameOf(name, department).c_str(), run)
      ->Iterations(iterations)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
}

// Patients from all over the database, one after another.
int NextPatient(const Department& department) {
  // The counter is shared by all benchmarks and departments. With 100 patients the first turns
  // give 19, 38 and 57. As 7919 has no factor in common with 100, 2,000 or 20,000, no patient
  // comes round again before the others have had a turn. The product fits an int for 271,181
  // turns.
  static int turn = 0;
  return ++turn * 7919 % department.PatientCount();
}

// Forms the number as WriteTest does, P0 up to P and the count less one, so it names a patient
// that Import has brought in.
QString NextPatNo(const Department& department) { return 'P' + QString::number(NextPatient(department)); }

void Show(Department& department, const RegisterQuery& query) {
  department.Window().Browser().ShowRegister(query);
  // Handles the pending events within the timed call, so that the drawing they cause counts as
  // part of the work and does not spill into the next iteration.
  QApplication::processEvents();
}

// Used as the preparation of Export, which writes whatever register the browser holds at that
// moment.
void ListEveryTest(Department& department) { Show(department, {.latestOnly = false}); }

void Import(Department& department) {
  // Expects the file that WriteRegisterFile has left in the department's folder, which is why that
  // method is the preparation of this benchmark.
  Require(ImportFile(department.GetServices(), department.GetSettings(), department.File("register.csv")));
}

void Export(Department& department) {
  Require(ExportRegisterAsCSV(department.GetServices(), department.Window().Browser().GetRegister(),
                              RegisterForm::Full, department.File("export.csv")));
}

// With the details and the results drawn.
void ChooseIn(RecordWindow& window, int row) {
  window.Browser().MoveToRow(row);
  for (const int page : {RecordWindow::DetailsPage, RecordWindow::ResultsPage}) {
    window.ShowPage(page);
    // Events are handled after each page, not once after the loop, because the second page would
    // otherwise replace the first before it was painted.
    QApplication::processEvents();
  }
}

void ChoosePatient(Department& department) { ChooseIn(department.Window(), NextPatient(department)); }

void ChooseVisionPatient(Department& department) {
  ChooseIn(department.VisionWindow(), NextPatient(department));
}

// A screenful somewhere in the register, drawn.
void Scroll(Department& department) {
  auto* grid = department.Window().findChild<QTableView*>("DBGrid1");
  // The scroll bar limits the value to its own range, so a number beyond the end shows the last
  // rows.
  grid->verticalScrollBar()->setValue(NextPatient(department) * kTestsPerPatient);
  // Paints at once, where update would only queue the painting for later and leave it out of the
  // time.
  grid->viewport()->repaint();
}

void SaveToRegister(Department& department) {
  department.Window().Browser().MoveToRow(NextPatient(department));
  // Opens the record and posts it with nothing changed in between, so the time is that of the
  // round trip through the window.
  for (const char* command : {"mnuEditRecord", "mnuPost"}) Press(department.Window(), command);
  QApplication::processEvents();
}

// Takes the base class, so that audiograms and vision tests are saved through the same two steps
// and their times stay comparable.
void SaveNewTest(RecordEditor& editor, const QString& patNo) {
  editor.BeginNewTest(patNo);
  Require(editor.Save());
}

void WriteAudiogram(Department& department) {
  // A new editor is built for each test, so its construction is part of the measured time.
  AudiogramEditor editor(department.GetServices(), department.GetSettings(), Driver::Job);
  SaveNewTest(editor, NextPatNo(department));
}

void WriteVisionTest(Department& department) {
  VisionEditor editor(department.GetServices(), Driver::Job);
  SaveNewTest(editor, NextPatNo(department));
}

void OpenVisionWindowOnEverybody(Department& department) {
  Transaction transaction(department.GetServices().database);
  // PatientCount turns of NextPatient in a row reach each patient exactly once, wherever the
  // shared counter stands, so everybody ends up with one more vision test.
  for (int i = 0; i < department.PatientCount(); ++i) WriteVisionTest(department);
  transaction.Commit();
  Press(department.Window(), "mnuVision");
  QApplication::processEvents();
}

void ExportVisionTests(Department& department) {
  Register tests(department.GetServices().database, Side::Vision);
  tests.SetPatientListQuery();
  // Leaves vision.csv behind for ImportVision, which reads it back.
  Require(ExportVisionFile(department.GetServices(), tests, department.File("vision.csv")));
}

// Prepares ImportVision by removing the tests that the file is about to bring back. The date and
// time in PatDetails are cleared as well, so that no patient refers to a test that is gone.
void ForgetVisionTests(Department& department) {
  for (const char* sql : {"DELETE FROM VisionTest", "DELETE FROM VisionDetails",
                          "UPDATE PatDetails SET VDateofTest = NULL, VTimeofTest = NULL"}) {
    department.GetServices().database.Execute(sql);
  }
}

// The register's columns, fetched and thrown away.
Work BareQuery(const QString& rest) {
  // The statement is put together once, outside the timing, and kept in the returned function.
  // Joining with USING merges the two PatNo columns, so the conditions that callers append can
  // name PatNo without a table.
  QStringList fields;
  for (const ColumnInfo& column : kColumns) fields << column.field;
  return
      [sql = "SELECT " + fields.join(", ") + " FROM PatDetails patient JOIN TestDetails test USING (PatNo) " +
             rest](Department& department) { department.GetServices().database.Execute(sql); };
}

void AddLongJobs(Department& small, Department& medium, Department& large) {
  // The databases start empty, so these imports have to be registered before the benchmarks that
  // look for patients.
  for (Department* department : {&small, &medium, &large})
    Add("Import", *department, 1, Import, &Department::WriteRegisterFile);
  // Copies the large database, so it must run after Import/20000 has filled it, and after Stop has
  // closed the program that had it open. The target is created before the timed loop. One
  // iteration is the limit: a second would insert the same rows into a database that already has
  // them.
  const auto plainInserts = [&large](benchmark::State& state) {
    CreateProtectedDatabase(large.File("plain.mdb"));
    while (state.KeepRunning())
      state.SetIterationTime(TimePlainInserts(large.DatabasePath(), large.File("plain.mdb")).count());
  };
  benchmark::RegisterBenchmark("PlainInserts/20000", plainInserts)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime();

  Add("Export", large, 1, Export, ListEveryTest);
  Add(
      "Recategorise", large, 1,
      [](Department& department) { Require(RecatAll(department.GetServices(), department.GetSettings())); },
      [](Department& department) {
        // Blanks the stored results, so that RecatAll starts from records without a
        // categorisation.
        department.GetServices().database.Execute("UPDATE TestDetails SET Categorisation = ''");
      });
}

void AddEverydayWork(Department& department) {
  FilterCriteria criteria;
  criteria[Criterion::Company] = "Company 1";
  const RegisterQuery filtered = FilterQuery(criteria).value_or(RegisterQuery());
  const RegisterQuery bySurname = SortedQuery({}, kSortKeys[1]);

  // The Bare benchmarks run comparable SQL without the windows and serve as yardsticks: this one
  // for Login and SaveToRegister, the next two for Sort and Filter.
  Add("BareRegister", department, 5,
      BareQuery("WHERE test.DateofTest = patient.DateofTest AND test.TimeofTest = patient.TimeofTest"
                " ORDER BY test.DateofTest DESC, test.TimeofTest DESC"));
  Add("BareSort", department, 5, BareQuery("ORDER BY Surname COLLATE NOCASE"));
  Add("BareFilter", department, 5,
      BareQuery("WHERE Company = 'Company 1' COLLATE NOCASE ORDER BY Company, PatNo"));
  // Add has already started the program, and Start begins with Stop, so each iteration includes
  // closing the previous program.
  Add("Login", department, 5, &Department::Start);
  Add("ChoosePatient", department, 200, ChoosePatient);
  // The query is captured by value, because this function returns before any benchmark runs.
  Add("Sort", department, 5, [bySurname](Department& shown) { Show(shown, bySurname); });
  Add("Filter", department, 5, [filtered](Department& shown) { Show(shown, filtered); });
  Add("ScrollSorted", department, 200, Scroll, [bySurname](Department& shown) { Show(shown, bySurname); });
  Add("SaveToRegister", department, 20, SaveToRegister);
  Add("WriteAudiogram", department, 100, WriteAudiogram);
}

// The order matters: the first preparation writes the vision tests, ExportVision puts them into
// the file, and ImportVision deletes them and reads that file.
void AddVisionWork(Department& department) {
  Add("ChooseVisionPatient", department, 100, ChooseVisionPatient, OpenVisionWindowOnEverybody);
  Add("ExportVision", department, 1, ExportVisionTests);
  Add(
      "ImportVision", department, 1,
      [](Department& shown) { Require(ImportVisionFile(shown.GetServices(), shown.File("vision.csv"))); },
      ForgetVisionTests);
  Add("WriteVisionTest", department, 100, WriteVisionTest);
}

void RunAll() {
  // The benchmarks hold references to these three, so they have to live until
  // RunSpecifiedBenchmarks returns. The medium one is only imported into, as a yardstick for how
  // the import grows.
  Department small(100);
  Department medium(2'000);
  Department large(20'000);
  AddLongJobs(small, medium, large);
  for (Department* department : {&small, &large}) {
    AddEverydayWork(*department);
    AddVisionWork(*department);
  }
  AddPushedLines();

  // A row holds the work, its yardsticks, the limit and optionally a scale. Import/20000 handles
  // 10 times the patients of Import/2000, so with 3 s for the smaller one, 45 s for the larger is
  // a ratio of 45 / (3 * 10) = 1.5, just within the limit. From 100 to 20,000 patients the scale
  // is 200.
  RatioReporter reporter({
      {"Import/20000", {"PlainInserts/20000"}, 5},
      {"Import/20000", {"Import/2000"}, 1.5, 10},
      {"Export/20000", {"PlainInserts/20000"}, 3},
      {"Recategorise/20000", {"PlainInserts/20000"}, 5},
      {"ChoosePatient/20000", {"ChoosePatient/100"}, 1.5},
      {"WriteAudiogram/20000", {"WriteAudiogram/100"}, 1.5},
      {"Login/20000", {"Login/100", "BareRegister/20000"}, 2},
      {"SaveToRegister/20000", {"SaveToRegister/100", "BareRegister/20000"}, 2},
      {"Sort/20000", {"BareSort/20000"}, 2},
      {"Filter/20000", {"BareFilter/20000"}, 2},
      {"ScrollSorted/20000", {"ScrollSorted/100"}, 1.5},
      {"ChooseVisionPatient/20000", {"ChooseVisionPatient/100"}, 1.5},
      {"WriteVisionTest/20000", {"WriteVisionTest/100"}, 1.5},
      {"ImportVision/20000", {"ImportVision/100"}, 1.5, 200},
      {"ExportVision/20000", {"ExportVision/100"}, 1.5, 200},
      {"PushedLine/2000", {"PushedLine/1"}, 1.5},
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
}

}  // namespace
}  // namespace selvanix::mirelton

int main(int argc, char** argv) {
  // Takes the benchmark flags out of the arguments before Qt sees them.
  benchmark::Initialize(&argc, argv);
  // Qt picks its platform plugin while QApplication is constructed, so this has to be set before
  // that. Offscreen lets the windows be drawn without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_LOGGING_RULES", "default.warning=false");
  const QApplication application(argc, argv);
  selvanix::SetUpApplication("Mirelton");
  selvanix::mirelton::RunAll();
}
