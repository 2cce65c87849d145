#include "mirelton/patients/ui/form_find.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "mirelton/patients/register_criteria.h"
#include "mirelton/patients/ui/idle_only.h"
#include "mirelton/patients/ui/option_frame.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {

FormFind::FormFind(const Services& services, RecordBrowser& browser, QWidget* parent)
    : QDialog(parent),
      services_(services),
      browser_(browser),
      isVision_(browser.GetRegister().GetSide() == Side::Vision),
      text_(MakeNamed<QLineEdit>("Text1")) {
  NameDialog(this, isVision_ ? "FormVisionFind" : "FormFind", strings::kFindTitle);

  QStringList captions;
  for (const ColumnChoice& choice : kSearchColumns) captions << choice.caption;
  auto* columns = new OptionFrame(strings::kSearchField, captions);
  connect(&columns->Options(), &OptionRow::Chosen, this, [this](int index) {
    column_ = kSearchColumns.at(index).column;
    findFirstPending_ = true;
  });
  // The register can be listed anew while the dialog stays open, and its first row is then current.
  connect(&browser.GetRegister(), &QAbstractItemModel::modelReset, this,
          [this] { findFirstPending_ = true; });

  auto* layout = MakeFixedLayout<QVBoxLayout>(this);
  layout->addWidget(columns);
  layout->addWidget(MakeLabel("Label1", strings::kFindHint, text_));
  layout->addWidget(text_);
  layout->addWidget(MakeIdleOnlyButtons(this, {"CommandFind", strings::kFindFirst},
                                        {"CommandCancel", strings::kCancel}, services_.activity));
  text_->setFocus();
}

// Find acts on what the file holds, once the register can be read; until then a search of the empty
// register would say that a patient in the file is not there. Unlike a command, it goes on once the register
// has been read again, for it acts on what the user typed, not on what the window showed.
void FormFind::accept() {
  browser_.ListIfUnlisted();
  if (browser_.IsUnlisted()) return;
  services_.errors.Attempt(isVision_ ? " (findrecord vision:954)" : " (findrecord:954)",
                           [this] { FindRecord(); });
}

void FormFind::FindRecord() {
  const Register& patients = browser_.GetRegister();
  std::optional<int> row;
  if (patients.RecordCount() > 0) {
    row = patients.Find(SearchCondition(column_, text_->text()),
                        findFirstPending_ ? 0 : patients.CurrentRow() + 1);
  }
  findFirstPending_ = !row;
  row ? browser_.MoveToRow(*row) : services_.prompts.Tell(strings::kNoSuchRecord, strings::kErrorTitle);
}

}  // namespace selvanix::mirelton
