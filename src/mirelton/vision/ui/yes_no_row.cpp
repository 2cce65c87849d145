/*
 * Ties a pair of options to one yes-or-no field of the editor's results. A choice is written to
 * the field while the editor is editing, and the editor's signals lock, clear or refill the pair.
 */
#include "mirelton/vision/ui/yes_no_row.h"

#include "mirelton/patients/ui/entry_boxes.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {

QWidget* MakeYesNoRow(const QString& name, VisionEditor& editor, bool VisionResults::*answer) {
  enum { kYes, kNo };
  auto* row =
      new OptionRow({{IndexedName(name, kYes), strings::kYes}, {IndexedName(name, kNo), strings::kNo}});
  SetLocked(row, true);

  QObject::connect(row, &OptionRow::Chosen, row, [&editor, answer](int index) {
    if (editor.IsEditing()) editor.Results().*answer = index == kYes;
  });
  QObject::connect(&editor, &RecordEditor::ModeChanged, row, [&editor, row] {
    SetLocked(row, !editor.IsEditing());
    row->SetChoice(std::nullopt);
  });
  QObject::connect(&editor, &RecordEditor::EntryChanged, row, [&editor, row, answer] {
    // With no key but editing under way, the row is left as it is, so a no that nobody chose is
    // not shown as chosen.
    if (editor.Key()) {
      row->SetChoice(editor.Results().*answer ? kYes : kNo);
    } else if (!editor.IsEditing()) {
      row->SetChoice(std::nullopt);
    }
  });
  return row;
}

}  // namespace selvanix::mirelton
