/*
 * Builds the input boxes for the glasses questions and keeps them in step with the VisionEditor in
 * both directions. When the entry changes, Follow refills a box and sets its lock; when the user
 * changes a box, its own signal writes straight into the results. Blocking the box's signals
 * during a refill keeps the two directions from feeding each other.
 */
#include "mirelton/vision/ui/glasses_rows.h"

#include "mirelton/core/schema.h"
#include "mirelton/patients/ui/entry_boxes.h"
#include "mirelton/vision/ui/yes_no_row.h"
#include "platform/dates.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {
namespace {

// Has `show` fill the box from the results whenever the entry changes, and locks it in browse mode.
void Follow(QWidget* box, VisionEditor& editor, const std::function<void(const VisionResults&)>& show) {
  // Locked from the start, since no EntryChanged may have come yet to say whether a record is
  // being edited.
  SetLocked(box, true);
  // With the box as context, the connection ends when the box is destroyed.
  QObject::connect(&editor, &RecordEditor::EntryChanged, box, [box, &editor, show] {
    // Without this, filling the box would emit its change signal and write the shown value back
    // into the results.
    const QSignalBlocker notTyped(box);
    show(editor.Results());
    SetLocked(box, !editor.IsEditing());
  });
}

QWidget* MakeGlassesTypeBox(VisionEditor& editor) {
  auto* box = MakeNamed<PickBox>(
      "ComboGlassesType", QStringList{"Bifocal", "Trifocal", "Multifocal", "Special"}, kGlassesTypeSize);
  Follow(box, editor, [box](const VisionResults& results) { box->SetValue(results.glassesType); });
  QObject::connect(box, &PickBox::editTextChanged, box,
                   [&editor](const QString& text) { editor.Results().glassesType = text; });
  return box;
}

// The box itself refuses what is no date, when it is left and before Save.
QWidget* MakeLastExamBox(VisionEditor& editor, Prompts& prompts) {
  auto* box = MakeNamed<DateBox>("MBoxDateVExam", prompts);
  Follow(box, editor, [box](const VisionResults& results) { box->SetValue(FormatDate(results.lastExam)); });
  // Runs at every change of the text, so a half-typed date is parsed too, and the next key
  // replaces the outcome.
  QObject::connect(box, &DateBox::textChanged, box,
                   [&editor, box] { editor.Results().lastExam = ParseDate(box->Value()); });
  return box;
}

}  // namespace

// The three yes/no questions differ just in the member pointer that says which result they read
// and write.
QList<DetailsPanel::ExtraRow> MakeGlassesRows(VisionEditor& editor, Prompts& prompts) {
  return {
      {"LabelGlasses", "Glasses", MakeYesNoRow("OptionGlasses", editor, &VisionResults::glasses)},
      {"LabelContacts", "Contact Lenses", MakeYesNoRow("OptionContacts", editor, &VisionResults::contacts)},
      {"LabelGlassesType", "Type of Glasses", MakeGlassesTypeBox(editor)},
      {"LabelRX", "Change in RX", MakeYesNoRow("OptionRX", editor, &VisionResults::changeInRx)},
      {"LabelLastExam", "Last Exam by Doctor", MakeLastExamBox(editor, prompts)},
  };
}

}  // namespace selvanix::mirelton
