/*
 * Writes the audiogram register to a CSV file and reads such a file back, in a full or a short
 * form. The same two frequency runs set the order of the thresholds for writing, checking and
 * entering, so a change to one of them changes the file format in both directions. On import,
 * AcceptTag() settles the form from the first line, and AreWellFormed() and EnterResults() depend
 * on that choice.
 */
#include "mirelton/exchange/register_csv.h"

#include <utility>

#include "mirelton/audiometry/audiogram_editor.h"
#include "mirelton/exchange/file_thresholds.h"
#include "mirelton/patients/register_export.h"
#include "mirelton/patients/register_import.h"
#include "platform/numbers.h"

namespace selvanix::mirelton {
namespace {

using enum Frequency;

// Indexed by RegisterForm, so the order must be that of the enum: Full, then Short. The export
// writes the same texts that the import looks for, so changing one shuts out files already
// written.
constexpr EnumArray<RegisterForm, QStringView, 2> kTags{{u"[MLT/5.2 Format]", u"[MLT/5 Format]"}};

// After the details come the main thresholds. The full form goes on with the answer codes and the text
// answers, if the test has a questionnaire, and ends with the extra thresholds.
constexpr std::array kMainRun{Hz250, Hz500, Hz1000, Hz1500, Hz2000, Hz3000, Hz4000, Hz6000, Hz8000};
constexpr std::array kExtraRun{Hz125, Hz750};
// Each question takes two fields, a code and a text.
constexpr qsizetype kAnswerFieldCount = qsizetype{2} * kQuestionCount;

// The order must match that of AddResults(). There are 18 headings for the short form; the full
// form adds two for each question and four for the extra thresholds. A test without answers gives
// a line shorter than its headings.
QStringList ResultHeadings(RegisterForm form) {
  const QStringList ear{"250Hz", "500Hz", "1KHz", "1.5kHz", "2kHz", "3kHz", "4kHz", "6kHz", "8kHz"};
  QStringList headings = ear + ear;
  if (form == RegisterForm::Short) return headings;
  for (const char* prefix : {"Q ", "Ans "}) {
    for (int question = 1; question <= kQuestionCount; ++question) {
      headings << prefix + QString::number(question);
    }
  }
  return headings + QStringList{"125HzL", "750HzL", "125HzR", "750HzR"};
}

void AddResults(CsvWriter& writer, Database& database, RegisterForm form, const TestKey& test,
                const MomentRows& rows) {
  // Nothing of a test that cannot be told apart, not even results known to be its own: the user is told
  // that its line holds none.
  const ThresholdTexts thresholds =
      rows.AreToldApart() ? ReadThresholds(database, test, rows) : ThresholdTexts();
  AddThresholds(writer, kMainRun, thresholds);
  if (form == RegisterForm::Short) return;
  // All the codes come first and then all the texts, which is the order EnterResults() reads.
  // Without a questionnaire no empty fields are written, and the import relies on that to notice
  // the absence.
  if (const std::optional<Answers> answers = FindAnswers(database, test, rows)) {
    for (const QuestionAnswer& answer : *answers) writer.AddNumber(static_cast<int>(answer.code));
    for (const QuestionAnswer& answer : *answers) writer.Add(answer.text);
  }
  AddThresholds(writer, kExtraRun, thresholds);
}

// An empty field and "0" both mean no answer. Any other text must be a number; it is rounded, and
// a result outside the 16-bit range, such as 32768, raises a type mismatch.
AnswerCode ParseAnswerCode(QStringView text) {
  if (text.isEmpty() || text == u"0") return AnswerCode::None;
  const int code = RoundHalfEven(RequireNumber(text));
  if (!std::in_range<qint16>(code)) throw TypeMismatch();
  return static_cast<AnswerCode>(code);
}

class AudiogramImport final : public RegisterImport {
 public:
  AudiogramImport(const Services& services, AudiogramEditor& editor)
      : RegisterImport(services, editor), details_(editor.Details()), results_(editor.Results()) {}

 private:
  // Nothing but its length tells that a line has answers.
  static bool HasAnswers(const CsvReader& results) {
    // By the headings, the main run has 18 fields and the extra run 4, so more than 22 remaining
    // fields mean that answers are present.
    return results.Remaining() > FieldCount(kMainRun) + FieldCount(kExtraRun);
  }

  bool AcceptTag(const QString& firstLine) override {
    // Full is also the fallback for an unknown first line, which the second comparison then
    // refuses. Case is ignored, and so is whatever follows the tag.
    form_ = firstLine.startsWith(kTags[RegisterForm::Short], Qt::CaseInsensitive) ? RegisterForm::Short
                                                                                  : RegisterForm::Full;
    return firstLine.startsWith(kTags[form_], Qt::CaseInsensitive);
  }

  bool AreWellFormed(const CsvReader& results) const override {
    // The main thresholds must be complete, including the comma after the last one.
    if (results.Remaining() < FieldCount(kMainRun) || !HasThresholds(results, kMainRun)) return false;
    // Beyond the main thresholds, the last field can do without its comma.
    const qsizetype present = results.Remaining() + 1;
    // A full line without answers needs 18 + 4 = 22 fields. With its last comma missing, 21 remain
    // and the added one makes 22, so the line passes. With answers, the extra thresholds are
    // looked for that many fields further on.
    const qsizetype beforeExtra = FieldCount(kMainRun) + (HasAnswers(results) ? kAnswerFieldCount : 0);
    if (form_ == RegisterForm::Short) return present >= beforeExtra;
    return present >= beforeExtra + FieldCount(kExtraRun) && HasThresholds(results, kExtraRun, beforeExtra);
  }

  void EnterResults(CsvReader& results) override {
    details_[Field::TestType] = details_[Field::TestType].toLower();
    // This has to be asked before the thresholds are taken, because it goes by the number of
    // fields still left.
    const bool hasAnswers = HasAnswers(results);
    EnterThresholds(results, kMainRun, results_.thresholds);
    if (hasAnswers) {
      for (QuestionAnswer& answer : results_.answers)
        answer.code = ParseAnswerCode(results.ExtractFileData());
      for (QuestionAnswer& answer : results_.answers) {
        // An empty text leaves the answer's text untouched.
        if (const QStringView text = results.ExtractFileData(); !text.isEmpty())
          answer.text = text.toString();
      }
    }
    if (form_ == RegisterForm::Full) EnterThresholds(results, kExtraRun, results_.thresholds);
  }

  DetailsEntry& details_;
  AudiogramEntry& results_;
  RegisterForm form_ = RegisterForm::Full;
};

}  // namespace

bool ExportRegisterAsCSV(const Services& services, const Register& rows, RegisterForm form,
                         const QString& path) {
  // The callback refers to this call's arguments, so the layout must not be kept after the export
  // returns.
  const RegisterFileLayout layout{kTags[form].toString(), ResultHeadings(form),
                                  [&](CsvWriter& writer, const TestKey& test, const MomentRows& momentRows) {
                                    AddResults(writer, services.database, form, test, momentRows);
                                  }};
  // This is the overload that takes a layout, not a call to itself.
  return ExportRegisterAsCSV(services, rows, layout, path);
}

bool ImportFile(const Services& services, const Settings& settings, const QString& path) {
  // The import holds references to this editor's details and results, so the editor must outlive
  // it.
  AudiogramEditor editor(services, settings, Driver::Job);
  return AudiogramImport(services, editor).ImportFile(path);
}

}  // namespace selvanix::mirelton
