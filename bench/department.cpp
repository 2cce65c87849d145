/*
 * Prepares a program folder with a protected database and a generated register file, and starts
 * the application on them. The constructor does the one-time setup. WriteRegisterFile then
 * produces the input for an import, building its lines with WriteTest. Start can be called
 * repeatedly, because it closes a running application before it opens the next.
 */
#include "department.h"

#include <random>

#include <QTest>

#include "mirelton/core/database_file.h"
#include "mirelton/patients/csv.h"
#include "platform/dates.h"

namespace selvanix::mirelton {
namespace {

void WriteTest(CsvWriter& file, int patient, int year, std::mt19937& random) {
  const QString number = QString::number(patient);
  // The remainder keeps the test within its year, and the five tests of a patient on the same day
  // offset. Patient 400 in year 2 gets 1 January 2017 plus 40 days, 10 February 2017.
  const QString tested = FormatDate(QDate(2015 + year, 1, 1).addDays(patient % 360));
  const QString time = FormatTime(QTime(8, 0).addSecs(patient));
  const QString born = FormatDate(QDate(1955, 1, 1).addDays(patient * 7 % 14'000));
  const QString sex = patient % 3 ? "Male" : "Female";
  const QString details =
      QString(
          "P%1,Surname%2,Alex,%3,%4,,%5,,Operator,Unit %6,Company %7,Main works,%8,Nurse Patel,,"
          "Employed,01/02/2010,,-,,computer,4712,08/01/2015,-,-,-,Wears plugs,"
          "%1 Brook Lane,Northmoor,Exampleshire,ZZ1 9AB,-,-")
          .arg(number, QString::number(patient * 7919 % 5000), tested, time, born,
               QString::number(patient % 40), QString::number(patient % 4), sex);
  // Splitting keeps empty parts, so two commas in a row become an empty column. No inserted value
  // may contain a comma, as that would shift the columns after it.
  for (const QString& value : details.split(',')) file.Add(value);

  const auto addLevels = [&](int count) {
    // Gives levels from 0 to 45 in steps of 5.
    for (int i = 0; i < count; ++i) file.AddNumber(5 * static_cast<int>(random() % 10));
  };
  addLevels(18);
  for (int question = 0; question < kQuestionCount; ++question) file.AddNumber(question < 10 ? -1 : 0);
  for (int question = 0; question < kQuestionCount; ++question) file.Add({});
  addLevels(4);
  file.EndLine();
}

}  // namespace

Department::Department(int patientCount) : patientCount_(patientCount) {
  Install(SourceFolder("data"), folder_);
  settings_ = LoadSettings(folder_);
  settings_.categorisationSchemes = "HSE2006";
  settings_.chart = {.bands = true, .predictive = true};
  SaveSettings(settings_, folder_);
  CreateProtectedDatabase(settings_.databasePath);
}

QString Department::WriteRegisterFile() const {
  // The fixed seed makes the file identical on each run, so timings compare the same data.
  std::mt19937 random(1);
  CsvWriter file(File("register.csv"));
  file.WriteLine(u"[MLT/5.2 Format]");
  file.WriteLine(u"Headings");
  for (int year = 0; year < kTestsPerPatient; ++year) {
    for (int patient = 0; patient < patientCount_; ++patient) WriteTest(file, patient, year, random);
  }
  file.Commit();
  return File("register.csv");
}

void Department::Start() {
  // The old application must go first: the assignment below would otherwise build the new one on
  // the same folder and serial port while the old one still lived.
  Stop();
  application_ =
      std::make_unique<Application>(Environment{folder_, prompts_, clock_, launcher_, *serialPort_});
  LogInWith(kPassword);
  if (!application_->Start() || !QTest::qWaitForWindowExposed(&Window())) qFatal("Mirelton did not start.");
}

void CreateProtectedDatabase(const QString& path) {
  Database database;
  CreateNewDatabase(database, path);
  ChangeDatabasePassword(database, kPassword);
}

}  // namespace selvanix::mirelton
