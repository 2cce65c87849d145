#pragma once

#include <optional>

#include <QList>

#include "mirelton/core/database.h"
#include "mirelton/core/rows.h"
#include "mirelton/core/test_table.h"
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

// The newest test that has details, whose details a new test takes up.
std::optional<TestKey> FindLatestTestWithDetails(Database& database, Side side, const QString& patNo);

// What the rule of MomentRows says of the side's tables, for all who list, show, count, write or delete
// tests.

// The side's tables, the details first, for the statements that ask it of many patients at once.
const TestParts& PartsOf(Side side);

// What the side's tables hold of the patient at the moment.
MomentRows ReadMomentRows(Database& database, Side side, const QString& patNo, Moment moment);

// Oldest first, what they hold at each of the patient's moments, read once for the steps of a write that
// change none of them to share; the overloads below that take these `moments` answer as those that read.
QList<MomentRows> ReadMoments(Database& database, Side side, const QString& patNo);

// How many tests stand at the moment; two are unusual, but allowed.
int CountTestsAt(Database& database, Side side, const QString& patNo, Moment moment);

// Whether the test can be shown and written, every row at its moment being known to be whose.
bool CanTellApart(Database& database, Side side, const TestKey& test);

// Newest first, the tests that stand at every moment at which the side holds a row of the patient, damaged
// ones too, which cannot be shown but can be chosen, so that Delete a Record on one of them is a way out.
QList<TestKey> ReadListedTests(Database& database, Side side, const QString& patNo);
QList<TestKey> ListedTests(const QString& patNo, const QList<MomentRows>& moments);

// The test that another is compared with, by its chart, its report, its category, its stored previous date
// and the instruments alike: the one after it among those `listed`, one that has lost its details too.
// Nothing for the oldest, nor for a test that is not listed.
std::optional<TestKey> TestBefore(const QList<TestKey>& listed, const TestKey& test);
std::optional<TestKey> FindTestBefore(Database& database, Side side, const TestKey& test);
// In the same way, the test that a new one is compared with: the newest listed.
std::optional<TestKey> FindLatestListedTest(Database& database, Side side, const QString& patNo);

// What stands at the first moment that keeps a write of the patient's from going ahead: one whose twins keep
// all their tests from being written, or that of a test about to be `added` where it is not whole, a lone
// test there that lacks a part of its results too.
std::optional<MomentRows> FindUntoldMoment(Database& database, Side side, const QString& patNo,
                                           std::optional<Moment> added = std::nullopt);
std::optional<MomentRows> FindUntoldMoment(const QList<MomentRows>& moments,
                                           std::optional<Moment> added = std::nullopt);

// "01/03/2010 at 09:00:00", or the date alone for tests stored without a time.
QString MomentText(Moment moment);

// What is said of the tests of a moment that cannot be told apart, and how they can be put right; `outcome`
// says what became of the operation that met them.
Error UntoldTests(const QString& patNo, Moment moment, const QString& outcome = "Nothing has been changed.");
// The same of the tests of several moments, each named once; a long list names the first few and counts the
// rest.
Error UntoldTests(const QList<TestKey>& tests, const QString& outcome);
// Adds the test to those that a long road met and could not tell apart, each moment once, for UntoldTests().
void NoteUntoldTest(QList<TestKey>& untold, const TestKey& test, const MomentRows& rows);

// The same of what FindUntoldMoment() found, where a lone test that lacks some of its results is told apart
// but keeps a test from being added beside it.
Error RefusalAt(const QString& patNo, const MomentRows& rows);

// Both throw rather than let the rows of one test be taken for another's: the first UntoldTests(), for a test
// to be shown; the second RefusalAt(), before anything is written, for a patient whose tests are to be
// written or deleted.
void RefuseUntoldTest(Database& database, Side side, const TestKey& test);
void RefuseUntoldTests(Database& database, Side side, const QString& patNo,
                       std::optional<Moment> added = std::nullopt);
void RefuseUntoldTests(const QString& patNo, const QList<MomentRows>& moments,
                       std::optional<Moment> added = std::nullopt);

// For a test that must exist.
TestDetails ReadTestDetails(Database& database, Side side, const TestKey& key);

void InsertTestDetails(Database& database, Side side, const TestDetails& details);
void UpdateTestDetails(Database& database, Side side, const TestDetails& details);

// Gives each test that has details the date of the test before it (TestBefore()), which the oldest lacks;
// a test that cannot be told apart keeps what it holds.
void UpdatePreviousTestDates(Database& database, Side side, const QString& patNo);
void UpdatePreviousTestDates(Database& database, Side side, const QString& patNo,
                             const QList<MomentRows>& moments);

}  // namespace selvanix::mirelton
