#include "dualKX470/settings.h"

#include <utility>

#include "platform/ini_file.h"

namespace selvanix::kx470 {
namespace {

constexpr auto kSection = "KX470";
constexpr int kOperatorCount = 10;
constexpr int kOperatorLength = 8;

// The key HWFREQ holds two rules above its frequency bits.
constexpr int kThreeOfFiveBit = 1 << 11;
constexpr int kOmitRepeatBit = 1 << 14;

constexpr int kColourDisplayBit = 1 << 0;
constexpr int kColourPrintBit = 1 << 1;

// Leaves `value` as it is unless the key holds a number from 0 to `last`.
template <typename T>
void ReadChoice(const IniFile& ini, const QString& key, T& value, T last) {
  const int number = ini.Number(kSection, key, -1);
  if (number >= 0 && number <= static_cast<int>(last)) value = static_cast<T>(number);
}

int FrequencyWord(const TestRules& rules) {
  return rules.frequencyMask.Bits() | (rules.agreement == Agreement::ThreeOfFive ? kThreeOfFiveBit : 0) |
         (rules.omitRepeatFrequency ? kOmitRepeatBit : 0);
}

TestRules ReadRules(const IniFile& ini) {
  TestRules rules;
  const int word = ini.Number(kSection, "HWFREQ", FrequencyWord(rules));
  rules.frequencyMask = FrequencyMask(word);
  rules.agreement = (word & kThreeOfFiveBit) ? Agreement::ThreeOfFive : Agreement::TwoOfThree;
  rules.omitRepeatFrequency = word & kOmitRepeatBit;
  ReadChoice(ini, "Familiarize", rules.familiarize, true);
  ReadChoice(ini, "Repeat", rules.repeatLimit, kMostRepeats);
  ReadChoice(ini, "Action", rules.errorAction, ErrorAction::PauseTest);
  return rules;
}

QString OperatorKey(int index) { return "Operator" + QString::number(index); }

}  // namespace

QString ModelName(Model model) { return model == Model::KX470 ? "KX470" : "KX430"; }

QString TestTypeName(TestType type) {
  constexpr EnumArray<TestType, const char*, 4> kNames{{"Bekesy", "Computer", "Manual", "Mixed"}};
  return kNames[type];
}

Settings SettingsFile::Load() const {
  const IniFile ini = IniFile::Load(Path());
  Settings settings{.rules = ReadRules(ini)};
  ReadChoice(ini, "MODEL", settings.instrumentModel, Model::KX470);
  ReadChoice(ini, "TEST", settings.selectedTestType, TestType::Mixed);
  ReadChoice(ini, "DATA", settings.patientDataMode, PatientDataMode::Full);
  ReadChoice(ini, "DETAIL", settings.detailView, true);
  ReadChoice(ini, "BEEP", settings.beepOff, true);
  ReadChoice(ini, "Mirelton", settings.mireltonCsvFormat, true);
  const int colourFlags = ini.Number(kSection, "COLOUR", 0);
  settings.colourDisplay = colourFlags & kColourDisplayBit;
  settings.colourPrint = colourFlags & kColourPrintBit;
  settings.linkPortNumber = ini.Number(kSection, "PORT", settings.linkPortNumber) & 0xFF;
  settings.storeFileTitle = ini.Text(kSection, "Store").value_or(QString());
  settings.storeFilePath = ini.Text(kSection, "FStore").value_or(QString());
  return settings;
}

void SettingsFile::Save(const Settings& settings, bool windowMaximised) const {
  const TestRules& rules = settings.rules;
  const std::pair<const char*, int> keys[] = {{"data", static_cast<int>(settings.patientDataMode)},
                                              {"model", static_cast<int>(settings.instrumentModel)},
                                              {"bekfreq", FrequencyWord(rules)},
                                              {"hwfreq", FrequencyWord(rules)},
                                              {"test", static_cast<int>(settings.selectedTestType)},
                                              {"Detail", settings.detailView},
                                              {"Colour", (settings.colourDisplay ? kColourDisplayBit : 0) |
                                                             (settings.colourPrint ? kColourPrintBit : 0)},
                                              {"Action", static_cast<int>(rules.errorAction)},
                                              {"Repeat", rules.repeatLimit},
                                              {"BEEP", settings.beepOff},
                                              {"Familiarize", rules.familiarize},
                                              {"DISPLAY", !windowMaximised},
                                              {"PORT", settings.linkPortNumber}};
  IniFile ini = IniFile::Load(Path());
  for (const auto& [key, value] : keys) ini.SetNumber(kSection, key, value);
  ini.Save(Path());
}

void SettingsFile::SaveStoreFile(const Settings& settings) const {
  IniFile ini = IniFile::Load(Path());
  ini.SetText(kSection, "Store", settings.storeFileTitle);
  ini.SetText(kSection, "FStore", settings.storeFilePath);
  ini.Save(Path());
}

QStringList SettingsFile::Operators() const {
  const IniFile ini = IniFile::Load(Path());
  QStringList names;
  for (int i = 0; i < kOperatorCount; ++i) {
    const QString name = ini.Text(kSection, OperatorKey(i)).value_or(QString()).left(kOperatorLength);
    if (!name.isEmpty() && !names.contains(name)) names << name;
  }
  return names;
}

void SettingsFile::RememberOperator(const QString& examinerReference) const {
  QStringList names = Operators();
  names.removeAll(examinerReference);
  names.prepend(examinerReference);
  IniFile ini = IniFile::Load(Path());
  for (int i = 0; i < names.size() && i < kOperatorCount; ++i)
    ini.SetText(kSection, OperatorKey(i), names[i]);
  ini.Save(Path());
}

}  // namespace selvanix::kx470
