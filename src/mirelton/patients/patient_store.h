#pragma once

#include <optional>

#include <QList>

#include "mirelton/core/database.h"
#include "mirelton/core/rows.h"
#include "mirelton/patients/side.h"
#include "platform/error.h"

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

// False when the side's tables disagree on how many tests stand at the test's moment, and two or more do:
// then no row there can be said to be this test's rather than another's. A test alone at its moment is told
// apart also when it lacks a row of its results, but not when it lacks its details.
bool CanTellApart(Database& database, Side side, const TestKey& test);

// How many tests stand at the moment of one that cannot be told apart: as many as most of the side's tables
// hold rows there, since a row is missing from or stored twice in the others, or where that is not clear, as
// many as the window lists. The details table's count is left out where it has no row there.
int CountUntoldTests(Database& database, Side side, const TestKey& test);

// The tests that a window lists, newest first: those of ReadTestKeys(), but at a moment at which the tests
// cannot be told apart, also where the details table has no row there, as many as CountUntoldTests() gives,
// which is what Delete a Record asks of. They could not be shown, but they can be chosen, and Delete a Record
// on one of them is the way out.
QList<TestKey> ReadListedTests(Database& database, Side side, const QString& patNo);

// The first moment at which the patient's tests cannot be told apart. A test about to be `added` would also
// be taken for the one stored at its moment that lacks a row.
std::optional<Moment> FindUntoldMoment(Database& database, Side side, const QString& patNo,
                                       std::optional<Moment> added = std::nullopt);

// What is said of the tests of that moment, and how they can be put right; `outcome` says what became of
// the operation that met them.
Error UntoldTests(const QString& patNo, Moment moment, const QString& outcome = "Nothing has been changed.");

// Both throw UntoldTests() rather than let the rows of one test be taken for another's: the first for a test
// to be shown, the second, before anything is written, for a patient whose tests are to be written or
// deleted.
void RefuseUntoldTest(Database& database, Side side, const TestKey& test);
void RefuseUntoldTests(Database& database, Side side, const QString& patNo,
                       std::optional<Moment> added = std::nullopt);

// For a test that must exist.
TestDetails ReadTestDetails(Database& database, Side side, const TestKey& key);

void InsertTestDetails(Database& database, Side side, const TestDetails& details);
void UpdateTestDetails(Database& database, Side side, const TestDetails& details);

// Gives each test but the oldest the date of the one before it.
void UpdatePreviousTestDates(Database& database, Side side, const QString& patNo);

}  // namespace selvanix::mirelton
