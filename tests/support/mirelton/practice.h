#pragma once

#include "mirelton/audiometry/audiogram_editor.h"
#include "mirelton/vision/vision_editor.h"
#include "support/fake_clock.h"
#include "support/scripted_prompts.h"
#include "support/testing.h"

namespace selvanix::mirelton {

// Stores an audiogram through the editor, for a new patient or a known one. Unless `change` says otherwise
// it is of a man born on 01/01/1980, taken at 09:00:00, with every threshold at `level`.
TestKey AddAudiogram(const Services& services, const Settings& settings, const QString& patNo,
                     const QString& date, int level = 10,
                     const std::function<void(AudiogramEditor&)>& change = {});

// The same for a vision test, which has no results unless `change` gives it some.
TestKey AddVisionTest(const Services& services, const QString& patNo, const QString& date,
                      const std::function<void(VisionEditor&)>& change = {});

// The rows of a query, the values of each joined by "|", Null as the empty text.
QStringList Rows(Database& database, const QString& fields, const QString& from);

// Every row of every table, or only one patient's, for comparing before and after.
QStringList Dump(Database& database, const QString& patNo = {});

// Stores a patient without a number, a row that the file's rules refuse and that no checked copy of the
// database takes.
void StoreARowThatNoCopyTakes(Database& database);

// A fixture with a new database in an empty program folder, the HSE scheme, and no windows.
class Practice : public testing::Test {
 protected:
  Practice();

  TestKey AddAudiogram(const QString& patNo, const QString& date, int level = 10,
                       const std::function<void(AudiogramEditor&)>& change = {}) {
    return mirelton::AddAudiogram(services, settings, patNo, date, level, change);
  }

  QStringList Rows(const QString& fields, const QString& from) {
    return mirelton::Rows(database, fields, from);
  }

  ScratchFolder folder;
  ScriptedPrompts prompts;
  FakeClock clock;
  Database database;
  ErrorLog errors{folder, clock, prompts};
  Activity activity;
  User user{.examinerName = "Nurse Patel"};
  Settings settings{.databasePath = folder.File("mirelton5.mdb"), .categorisationSchemes = "HSE2006"};
  const Services services{database, prompts, clock, errors, activity, folder, user};
};

}  // namespace selvanix::mirelton
