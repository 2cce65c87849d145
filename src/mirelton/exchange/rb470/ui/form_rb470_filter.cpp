/*
 * Builds a request out of one radio button and one text, starting from the request passed in. Two
 * shortcut buttons fill in the text, one from the shown test and the other with today's date, and
 * the user can still change it. Request() reads the widgets at the time of the call, so after the
 * dialog closes it gives what was last entered.
 */
#include "mirelton/exchange/rb470/ui/form_rb470_filter.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "mirelton/exchange/rb470/export_buffer.h"
#include "platform/dates.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {

FormRB470Filter::FormRB470Filter(const Services& services, RecordBrowser& browser, const DataRequest& request,
                                 QWidget* parent)
    : QDialog(parent),
      services_(services),
      browser_(browser),
      filterText_(MakeNamed<QLineEdit>("TextFilter")) {
  constexpr int kOptionRows = 5;
  NameDialog(this, "FormRB470Filter", strings::kRequestTitle);

  auto* frame = MakeNamed<QGroupBox>("Frame1", "Fields to be filtered");
  auto* grid = new QGridLayout(frame);
  for (const Rb470SelectionInfo& selection : kRb470Selections) {
    // Counted before the button is added, so it runs 0, 1, 2 and so on. It is also the button's
    // id, which Request() casts to Rb470Selection, so kRb470Selections has to keep the order of
    // that enum. Index 7 would land in row 2 of column 1.
    const int index = grid->count();
    auto* option = MakeNamed<QRadioButton>(IndexedName("Option1", index), selection.caption);
    options_.addButton(option, index);
    grid->addWidget(option, index % kOptionRows, index / kOptionRows);
  }
  QPushButton* current = MakeButton("CommandCurrent", strings::kRequestCurrent, this, [this] {
    // The shown test is of the register, which is to be read before its test is taken.
    if (browser_.ListIfUnlisted()) return;
    services_.errors.Attempt(" (commandcurrent_click:954)", [this] { TakeCurrent(); });
  });
  QPushButton* todays = MakeButton("CommandTodays", strings::kRequestTodaysTests, this, [this] {
    ShowRequest({Rb470Selection::After, FormatDate(services_.clock.Today())});
  });
  filterText_->setMinimumWidth(fontMetrics().averageCharWidth() * 24);

  auto* layout = MakeFixedLayout<QGridLayout>(this);
  layout->setSpacing(10);
  layout->addWidget(frame, 0, 0, 1, 4);
  layout->addWidget(MakeLabel("Label1", strings::kRequestFilterText, filterText_), 1, 0);
  layout->addWidget(filterText_, 1, 1);
  layout->addWidget(current, 1, 2);
  layout->addWidget(todays, 1, 3);
  layout->addWidget(MakeDialogButtons(this, {"CommandStart", strings::kRequestStart},
                                      {"CommandCancel", strings::kRequestCancel}),
                    2, 0, 1, 4);
  ShowRequest(request);
  filterText_->setFocus();
}

DataRequest FormRB470Filter::Request() const {
  // checkedId() is -1 while no option is chosen; the text is returned all the same.
  const int index = options_.checkedId();
  return {index < 0 ? std::nullopt : std::optional(static_cast<Rb470Selection>(index)), filterText_->text()};
}

void FormRB470Filter::ShowRequest(const DataRequest& request) {
  // Without a selection, the option already chosen stays.
  if (request.selection) options_.button(static_cast<int>(*request.selection))->setChecked(true);
  filterText_->setText(request.filterText);
}

// The shown test's value, as the instrument would hold it.
void FormRB470Filter::TakeCurrent() {
  const std::optional<Rb470Selection> selection = Request().selection;
  if (!selection) return;
  // A selection may have no field. For such a one, or when no test is shown, the text is cleared.
  const std::optional<Rb470Field> field = kRb470Selections[*selection].field;
  const std::optional<TestKey> test = browser_.ShownTest();
  filterText_->setText(field && test ? BufferTestDetails(services_.database, *test)[*field] : QString());
}

}  // namespace selvanix::mirelton
