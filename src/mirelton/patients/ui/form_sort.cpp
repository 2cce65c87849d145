/*
 * Offers the sort keys as a list of options and, on OK, relists the register by the chosen one.
 * The constructor puts "None" ahead of the captions from kSortKeys, and accept() turns the chosen
 * index back into a key, so the two must agree on that order.
 */
#include "mirelton/patients/ui/form_sort.h"

#include <QVBoxLayout>

#include "mirelton/patients/register_criteria.h"
#include "mirelton/patients/ui/idle_only.h"
#include "mirelton/patients/ui/option_frame.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {

FormSort::FormSort(const Services& services, RecordBrowser& browser, QWidget* parent)
    : QDialog(parent), browser_(browser) {
  NameDialog(this, browser.GetRegister().GetSide() == Side::Vision ? "FormVisionSort" : "FormSort",
             strings::kSortTitle);

  QStringList captions{strings::kSortNone};
  for (const ColumnChoice& key : kSortKeys) captions << key.caption;
  keys_ = new OptionFrame(strings::kSortBy, captions);

  auto* layout = MakeFixedLayout<QVBoxLayout>(this);
  layout->addWidget(keys_);
  layout->addWidget(MakeIdleOnlyButtons(this, {"CommandOK", strings::kOk},
                                        {"CommandCancel", strings::kCancel}, services.activity));
}

void FormSort::accept() {
  Register& patients = browser_.GetRegister();
  const std::optional<int> choice = keys_->Options().Choice();
  // An empty choice does not equal 0, so OK with nothing chosen fails both tests and only closes
  // the dialog.
  if (choice == 0) {
    // "None" undoes no earlier sort.
    patients.SetSortCaption(strings::kSortNone);
  } else if (choice) {
    // "None" takes index 0, so option 1 is kSortKeys.at(0) and option 3 is kSortKeys.at(2).
    browser_.ShowRegister(SortedQuery(patients.Query(), kSortKeys.at(*choice - 1)));
  }
  QDialog::accept();
}

}  // namespace selvanix::mirelton
