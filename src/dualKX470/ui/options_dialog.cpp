/*
 * Builds the options dialog and ties its controls to a Settings object. Ticks and radio buttons
 * write through references as soon as they are toggled. The three lists are filled from the
 * settings by the group builders and read back in accept(), which then asks the caller to apply
 * the port and closes the dialog only if that succeeds.
 */
#include "dualKX470/ui/options_dialog.h"

#include <utility>

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QRadioButton>

#include "dualKX470/ui/dialog_parts.h"
#include "platform/ui/widgets.h"

namespace selvanix::kx470 {
namespace {

constexpr int kListedPorts = 4;

QCheckBox* MakeTick(const QString& name, const QString& text, bool checked,
                    std::function<void(bool)> onToggled) {
  auto* box = MakeNamed<QCheckBox>(name, text);
  // Set before the signal is connected, so that showing the present value does not call the
  // handler.
  box->setChecked(checked);
  QObject::connect(box, &QCheckBox::toggled, std::move(onToggled));
  return box;
}

QCheckBox* MakeTick(const QString& name, const QString& text, bool& setting) {
  // The handler keeps a reference to the setting, which must therefore outlive the box.
  return MakeTick(name, text, setting, [&setting](bool checked) { setting = checked; });
}

template <typename Enum>
QRadioButton* MakeChoice(const QString& name, const QString& text, Enum& setting, Enum value) {
  auto* button = MakeNamed<QRadioButton>(name, text);
  button->setChecked(setting == value);
  QObject::connect(button, &QRadioButton::toggled, [&setting, value](bool checked) {
    // A change of choice toggles two buttons, the one left and the one chosen. Only the chosen one
    // may write, or the result would depend on which signal came last.
    if (checked) setting = value;
  });
  return button;
}

}  // namespace

OptionsDialog::OptionsDialog(Settings& settings, std::function<bool()> applyPort, QWidget* parent)
    : QDialog(parent), settings_(settings), applyPort_(std::move(applyPort)) {
  NameDialog(this, "OptionsDialog", "Options");
  if (settings_.patientDataMode != PatientDataMode::Full)
    settings_.patientDataMode = PatientDataMode::Reference;

  auto* layout = MakeFixedLayout<QGridLayout>(this);
  layout->setSpacing(12);
  layout->addWidget(MakeFrequencyGroup(), 0, 0, 3, 1);
  layout->addWidget(MakeComputerTestGroup(), 0, 1);
  layout->addWidget(MakeErrorGroup(), 1, 1);
  layout->addWidget(MakePatientGroup(), 2, 1);
  layout->addWidget(MakeGeneralGroup(), 0, 2, 3, 1);
  layout->addWidget(MakeDialogButtons(this, {"Ok", "OK"}, {"Cancel", "Cancel"}), 3, 0, 1, 3);
}

void OptionsDialog::accept() {
  // The position in the list is the number of repeats: "repeat twice" is entry 2.
  settings_.rules.repeatLimit = repeatList_->currentIndex();
  // The entries of the list must keep the order of ErrorAction's values, because the position is
  // cast straight to it.
  settings_.rules.errorAction = static_cast<ErrorAction>(actionList_->currentIndex());
  // Read from the text and not the position, since an added port breaks the link between the two:
  // port 7 would stand at position 4.
  settings_.linkPortNumber = portList_->currentText().toInt();
  // The callback takes no arguments, so the new port has to be in the settings before it is
  // called. If it returns false the dialog stays open, and the values of the lists remain stored.
  if (applyPort_()) QDialog::accept();
}

QGroupBox* OptionsDialog::MakeFrequencyGroup() {
  FrequencyMask& mask = settings_.rules.frequencyMask;
  QList<QWidget*> boxes;
  for (const Frequency frequency : kFrequencies) {
    boxes << MakeTick(IndexedName("Frequency", static_cast<int>(frequency)), FrequencyName(frequency),
                      mask.Has(frequency),
                      [&mask, frequency](bool checked) { mask.Set(frequency, checked); });
    // The box for 1000 Hz shows its state but cannot be changed by the user.
    boxes.last()->setEnabled(frequency != Frequency::Hz1000);
  }
  return MakeGroup("Frequencies", "Frequencies", boxes);
}

QGroupBox* OptionsDialog::MakeComputerTestGroup() {
  TestRules& rules = settings_.rules;
  return MakeGroup("ComputerTest", "Computer test",
                   {MakeTick("Familiarize", "Start with familiarization", rules.familiarize),
                    MakeTick("OmitRepeatFrequency", "Omit repeat frequency", rules.omitRepeatFrequency),
                    MakeGroup("ToneResponse", "Tone response",
                              {MakeChoice("TwoOfThree", "2 of 3", rules.agreement, Agreement::TwoOfThree),
                               MakeChoice("ThreeOfFive", "3 of 5", rules.agreement, Agreement::ThreeOfFive)},
                              QBoxLayout::LeftToRight)});
}

QGroupBox* OptionsDialog::MakeErrorGroup() {
  repeatList_ = MakeList("RepeatLimit", {"do not repeat", "repeat once", "repeat twice", "repeat thrice"},
                         settings_.rules.repeatLimit);
  // accept() turns the position back into an ErrorAction, so a new action needs its entry here at
  // the matching place.
  actionList_ = MakeList("ErrorAction", {"skip frequency", "stop test", "pause test"},
                         static_cast<int>(settings_.rules.errorAction));
  auto* group = MakeNamed<QGroupBox>("Errors");
  auto* form = new QFormLayout(group);
  AddRow(form, "On error", repeatList_);
  AddRow(form, "and then", actionList_);
  return group;
}

QGroupBox* OptionsDialog::MakePatientGroup() {
  PatientDataMode& mode = settings_.patientDataMode;
  return MakeGroup("PatientDetails", "Patient details",
                   {MakeChoice("Full", "Full", mode, PatientDataMode::Full),
                    MakeChoice("Reference", "Reference", mode, PatientDataMode::Reference),
                    MakeChoice("None", "None", mode, PatientDataMode::None)},
                   QBoxLayout::LeftToRight);
}

QGroupBox* OptionsDialog::MakeGeneralGroup() {
  // Mirelton may have set a port beyond those on offer.
  QStringList ports = CountTo(kListedPorts);
  const QString port = QString::number(settings_.linkPortNumber);
  // With port 7 set, the list reads 1, 2, 3, 4, 7. Without the extra entry indexOf would give -1,
  // nothing would be selected, and accept() would store 0 from the empty text.
  if (!ports.contains(port)) ports << port;
  portList_ = MakeList("Port", ports, static_cast<int>(ports.indexOf(port)));

  auto* group = MakeNamed<QGroupBox>("General", "General");
  auto* form = new QFormLayout(group);
  form->addRow(MakeTick("ColourDisplay", "Colour display", settings_.colourDisplay));
  form->addRow(MakeTick("ColourPrint", "Colour print", settings_.colourPrint));
  // The setting is stored the other way round, so the box shows its opposite and the handler
  // inverts it again.
  form->addRow(MakeTick("BeepOnFinish", "Beep on finish", !settings_.beepOff,
                        [this](bool checked) { settings_.beepOff = !checked; }));
  AddRow(form, "COM port", portList_);
  return group;
}

}  // namespace selvanix::kx470
