#pragma once

#include <optional>

#include <QList>

#include "mirelton/core/database.h"
#include "mirelton/core/rows.h"
#include "mirelton/patients/side.h"

// Patients and the details of their tests, by key. Patient numbers match in any letter case. The writers
// are steps of a record editor's transaction. Everything throws Error when it fails.
namespace selvanix::mirelton {

QString SexText(Sex sex);

std::optional<Patient> FindPatient(Database& database, const QString& patNo);

// For a patient who must exist.
Patient ReadPatient(Database& database, const QString& patNo);

void InsertPatient(Database& database, const Patient& patient);
void UpdatePatient(Database& database, const Patient& patient);

// Newest first.
QList<TestKey> ReadTestKeys(Database& database, Side side, const QString& patNo);

std::optional<TestKey> FindLatestTest(Database& database, Side side, const QString& patNo);

// Two tests of one moment are unusual, but allowed.
int CountTestsAt(Database& database, Side side, const QString& patNo, Moment moment);

// For a test that must exist.
TestDetails ReadTestDetails(Database& database, Side side, const TestKey& key);

void InsertTestDetails(Database& database, Side side, const TestDetails& details);
void UpdateTestDetails(Database& database, Side side, const TestDetails& details);

// Gives each test but the oldest the date of the one before it.
void UpdatePreviousTestDates(Database& database, Side side, const QString& patNo);

}  // namespace selvanix::mirelton
