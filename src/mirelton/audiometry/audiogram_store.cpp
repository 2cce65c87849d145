/*
 * Stores and fetches the thresholds, questionnaire answers and categories of audiograms through
 * static TestTables that name the columns. Values are bound and read by position, so the column
 * lists and the loops that go with them must keep one order. Reads for a single test first ask
 * whether the rows at its moment can be said to be its own. Recategorise() takes a patient's
 * thresholds in bulk instead, works out each category afresh and writes back those that differ
 * from what is stored.
 */
#include "mirelton/audiometry/audiogram_store.h"

#include <optional>
#include <unordered_map>

#include "mirelton/core/test_table.h"
#include "mirelton/patients/patient_store.h"

namespace selvanix::mirelton {
namespace {

// The fields must stand in the order of PerFrequency, as WriteThresholds() binds an ear's texts
// one after another without naming them.
const TestTable& EarTable(Ear ear) {
  static const QStringList kFields{"125Hz", "250Hz", "500Hz", "750Hz", "1kHz", "1_5kHz",
                                   "2kHz",  "3kHz",  "4kHz",  "6kHz",  "8kHz"};
  static const PerEar<TestTable> kTables{{{{"TestResultsLeft", kFields}, {"TestResultsRight", kFields}}}};
  return kTables[ear];
}

// All the codes, then all the texts.
const TestTable& AnswerTable() {
  // Leaves out the first of the table's field names, then takes two for each question.
  // FindAnswers() and WriteAnswers() go through the answers twice to match.
  static const TestTable kTable("TestQuestions",
                                FieldNames("TestQuestions").mid(1, 2 * qsizetype{kQuestionCount}));
  return kTable;
}

struct StoredCategory {
  TestKey key;
  // As the test's own details give it, which need not be the date of the test that TestBefore()
  // finds.
  QDate previousTest;
  QString text;
  // Null where no categorising has stored them, as a test that came with its category text from a file.
  std::optional<double> mp42;
  std::optional<double> pam;
  std::optional<double> ipa;
};

QList<StoredCategory> ReadCategories(Database& database, const QString& patNo) {
  static const TestTable kTable("TestDetails", {"PreviousTest", "Categorisation", "MP42", "PAM", "IPA"});
  QList<StoredCategory> tests;
  for (Statement row = kTable.SelectAll(database, patNo); row.Next();) {
    Moment moment;
    row.Read(moment.date, moment.time);
    // Each key is made from the one before it as well as from the moment, so the rows must be
    // taken in the order in which SelectAll() gives them. PatientThresholds builds its keys the
    // same way, and a test finds its thresholds there only if the two agree.
    StoredCategory test{NextKey(tests.isEmpty() ? nullptr : &tests.last().key, patNo, moment)};
    row.Read(test.previousTest, test.text, test.mp42, test.pam, test.ipa);
    tests << test;
  }
  return tests;
}

struct KeyHash {
  size_t operator()(const TestKey& key) const {
    const QTime time = key.moment.time;
    // A test without a valid time counts as -1, which no valid time gives: midnight is 0.
    return qHashMulti(0, key.patNo, key.moment.date.toJulianDay(),
                      time.isValid() ? time.msecsSinceStartOfDay() : -1, key.twin);
  }
};

// The thresholds of all of a patient's tests, read by one query for each ear rather than two for each test.
class PatientThresholds {
 public:
  PatientThresholds(Database& database, const QString& patNo) {
    for (const Ear ear : kEars) {
      // Starts anew for each ear, as each ear's table is a run of keys of its own.
      std::optional<TestKey> older;
      for (Statement row = EarTable(ear).SelectAll(database, patNo); row.Next();) {
        Moment moment;
        row.Read(moment.date, moment.time);
        older = NextKey(older ? &*older : nullptr, patNo, moment);
        // Goes on with the columns after date and time. The map first makes a blank entry for the
        // key, which the row then fills.
        row.Read(ears_[ear][*older]);
      }
    }
  }

  // As ReadThresholds() gives them, for a patient none of whose moments holds twins that cannot be told apart
  // (RefuseUntoldTests()): every moment's rows of results are then known to be whose, those of a lone test
  // that has lost its details too.
  ThresholdTexts Of(const TestKey& test) const {
    ThresholdTexts thresholds;
    for (const Ear ear : kEars) {
      // An ear without a row stays blank, and the other ear is still given.
      if (const auto row = ears_[ear].find(test); row != ears_[ear].end()) thresholds[ear] = row->second;
    }
    return thresholds;
  }

 private:
  PerEar<std::unordered_map<TestKey, PerFrequency<QString>, KeyHash>> ears_;
};

void WriteCategory(Database& database, const TestKey& test, const Category& category) {
  static const TestTable kTable("TestDetails", {"Categorisation", "MP42", "PAM", "IPA"});
  kTable.Update(database, test, [&](Statement& statement) {
    statement.Bind(category.text.left(kCategorisationSize), category.mp42, category.pam, category.ipa);
  });
}

// A stored null never equals a computed number, not even 0. A test that came with its text from a
// file is therefore written to fill in its numbers, even where the text already agrees.
bool StoresTheSame(const Category& category, const StoredCategory& stored) {
  return category.text == stored.text && std::optional(category.mp42) == stored.mp42 &&
         std::optional(category.pam) == stored.pam && std::optional(category.ipa) == stored.ipa;
}

}  // namespace

ThresholdTexts ReadThresholds(Database& database, const TestKey& test) {
  return ReadThresholds(database, test, ReadMomentRows(database, Side::Audiometry, test.patNo, test.moment));
}

ThresholdTexts ReadThresholds(Database& database, const TestKey& test, const MomentRows& rows) {
  ThresholdTexts thresholds;
  // Both ears stay blank here, where FindThresholds() gives nothing at all.
  if (!rows.AreResultsKnown()) return thresholds;
  for (const Ear ear : kEars) {
    if (Statement row = EarTable(ear).Select(database, test); row.Next()) row.Read(thresholds[ear]);
  }
  return thresholds;
}

std::optional<ThresholdTexts> FindThresholds(Database& database, const TestKey& test) {
  if (!CanTellApart(database, Side::Audiometry, test)) return std::nullopt;
  ThresholdTexts thresholds;
  for (const Ear ear : kEars) {
    Statement row = EarTable(ear).Select(database, test);
    if (!row.Next()) return std::nullopt;
    row.Read(thresholds[ear]);
  }
  return thresholds;
}

// Writes one row for each ear, with `isNew` holding for both. Texts are cut to kThresholdSize and
// are otherwise stored without being parsed.
void WriteThresholds(Database& database, const TestKey& test, const ThresholdTexts& thresholds, bool isNew) {
  for (const Ear ear : kEars) {
    EarTable(ear).Write(database, test, isNew, [&](Statement& statement) {
      // A lone "-" is a negative level that was never finished.
      for (const QString& text : thresholds[ear])
        statement.Bind(text == u"-" ? QString() : text.left(kThresholdSize));
    });
  }
}

std::optional<Answers> FindAnswers(Database& database, const TestKey& test) {
  return FindAnswers(database, test, ReadMomentRows(database, Side::Audiometry, test.patNo, test.moment));
}

std::optional<Answers> FindAnswers(Database& database, const TestKey& test, const MomentRows& rows) {
  std::optional<Answers> answers;
  if (!rows.AreToldApart()) return answers;
  if (Statement row = AnswerTable().Select(database, test); row.Next()) {
    // Two passes, since each Read() takes the next column: a single pass over code and text
    // together would take the second code for the first text.
    for (QuestionAnswer& answer : answers.emplace()) answer.code = static_cast<AnswerCode>(row.Read<int>());
    for (QuestionAnswer& answer : *answers) row.Read(answer.text);
  }
  return answers;
}

Answers ReadAnswers(Database& database, const TestKey& test) {
  return FindAnswers(database, test).value_or(Answers());
}

void WriteAnswers(Database& database, const TestKey& test, const Answers& answers, bool isNew) {
  AnswerTable().Write(database, test, isNew, [&](Statement& statement) {
    for (const QuestionAnswer& answer : answers) statement.Bind(static_cast<int>(answer.code));
    for (const QuestionAnswer& answer : answers) {
      // An empty text is stored as null, and a long one is cut to the column's size.
      statement.Bind(answer.text.isEmpty() ? std::nullopt : std::optional(answer.text.left(kAnswerSize)));
    }
  });
}

QList<CategorisedTest> Recategorise(Database& database, const Patient& patient, Schemes schemes,
                                    const QList<MomentRows>& moments) {
  QList<CategorisedTest> results;
  // Sex and date of birth hold for the whole patient. The loop sets the four other fields anew for
  // each test, so nothing carries over from one to the next.
  CategoryInput input{.sex = patient.sex, .dateOfBirth = patient.dateOfBirth};
  const PatientThresholds thresholds(database, patient.patNo);
  const QList<TestKey> listed = ListedTests(patient.patNo, moments);
  // The rows have all been read before the loop begins, so no update runs while they are still
  // being selected.
  for (const StoredCategory& test : ReadCategories(database, patient.patNo)) {
    const std::optional<TestKey> before = TestBefore(listed, test.key);
    // A test with none before it is compared with a blank audiogram.
    input.previous = before ? ParseThresholds(thresholds.Of(*before)) : Audiogram();
    input.current = ParseThresholds(thresholds.Of(test.key));
    input.testDate = test.key.moment.date;
    input.previousTestDate = test.previousTest;

    const Category category = Categorise(input, schemes);
    if (!StoresTheSame(category, test)) WriteCategory(database, test.key, category);
    results.append({test.key, category});
  }
  return results;
}

void WriteRecallDate(Database& database, const TestKey& test, QDate recallDate) {
  static const TestTable kTable("TestDetails", {"RecallDate"});
  kTable.Update(database, test, [&](Statement& statement) { statement.Bind(recallDate); });
}

}  // namespace selvanix::mirelton
