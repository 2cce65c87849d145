#pragma once

#include <QStringList>

#include "dualKX470/channels.h"
#include "instrument/records/file_names.h"
#include "platform/folders.h"

namespace selvanix::kx470 {

// The values of these enums stand in kx470.ini, and those of TestType in the exchange records too.
enum class Model { KX430, KX470 };
enum class TestType { Bekesy, Computer, Manual, Mixed };
enum class PatientDataMode { None, Reference, Full };
enum class ErrorAction { SkipFrequency, StopTest, PauseTest };
enum class Agreement { TwoOfThree, ThreeOfFive };

inline constexpr int kMostRepeats = 3;
inline constexpr auto kSettingsFile = instrument::kKX470SettingsFile;

QString ModelName(Model model);
QString TestTypeName(TestType type);

// The PC leads an automatic test tone by tone; the others fetch what the operator measured by hand.
constexpr bool IsAutomatic(TestType type) { return type == TestType::Bekesy || type == TestType::Computer; }

// How an automatic test is conducted.
struct TestRules {
  FrequencyMask frequencyMask{246};
  Agreement agreement = Agreement::TwoOfThree;
  bool familiarize = true;
  bool omitRepeatFrequency = false;
  int repeatLimit = 0;
  ErrorAction errorAction = ErrorAction::SkipFrequency;
};

struct Settings {
  Model instrumentModel = Model::KX470;
  TestType selectedTestType = TestType::Bekesy;
  TestRules rules;
  PatientDataMode patientDataMode = PatientDataMode::None;
  bool detailView = false;
  bool beepOff = true;
  bool colourDisplay = false;
  bool colourPrint = false;
  int linkPortNumber = 1;
  bool mireltonCsvFormat = false;
  QString storeFileTitle;
  QString storeFilePath;

  bool StoreFileOpen() const { return !storeFileTitle.isEmpty(); }
  bool OffersBekesy() const { return instrumentModel == Model::KX470; }
};

// kx470.ini. Each write changes its own keys and leaves the rest; everything throws Error when it fails.
class SettingsFile {
 public:
  explicit SettingsFile(const Folder& folder) : folder_(folder) {}

  // A key that is missing or out of range takes its default.
  Settings Load() const;
  void Save(const Settings& settings, bool windowMaximised) const;
  void SaveStoreFile(const Settings& settings) const;

  // The latest examiner references, the most recent first.
  QStringList Operators() const;
  void RememberOperator(const QString& examinerReference) const;

 private:
  QString Path() const { return folder_.File(kSettingsFile); }

  Folder folder_;
};

}  // namespace selvanix::kx470
