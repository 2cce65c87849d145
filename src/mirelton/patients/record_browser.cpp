#include "mirelton/patients/record_browser.h"

#include <QScopedValueRollback>

#include "mirelton/patients/patient_store.h"

namespace selvanix::mirelton {

RecordBrowser::RecordBrowser(const Services& services, RecordEditor& editor)
    : services_(services), editor_(editor), register_(services.database, editor.GetSide()) {
  connect(&register_, &Register::CurrentRowChanged, this, &RecordBrowser::FollowRegister);
  // Cancel after a new patient returns to the newest test of the patient shown before, whichever was shown.
  connect(&editor_, &RecordEditor::ModeChanged, this, [this] {
    if (editor_.Mode() == EditMode::NewPatient) tests_.MoveTo(0);
  });
  connect(&editor_, &RecordEditor::Cancelled, this, [this] { Reread([this] { ShowCurrentTest(); }); });
  connect(&services_.activity, &Activity::RecordsChanged, this, [this] {
    if (isInFront_()) ShowRegister();
  });
}

std::optional<TestKey> RecordBrowser::ShownTest() const {
  const TestKey* test = tests_.Current();
  return test ? std::optional(*test) : std::nullopt;
}

void RecordBrowser::ShowResult(int index) {
  if (editor_.IsEditing() || !tests_.MoveTo(index)) return;
  if (editor_.GetSide() == Side::Vision) return ShowCurrentTest();
  // The audiogram window's scroll bar has a message of its own.
  services_.errors.AttemptWithMessage(strings::kScrollResultsFailed + QString(" (vscrollresults_change)"),
                                      [this] { LoadShownTest(); });
  emit ShownTestChanged();
}

void RecordBrowser::MoveToRow(int row) {
  if (!editor_.IsEditing()) register_.MoveTo(row);
}

void RecordBrowser::ReturnToFirstRow() {
  if (!editor_.IsEditing()) Reread([this] { register_.MoveTo(0); });
}

void RecordBrowser::ShowRegister(const RegisterQuery& query) {
  if (editor_.IsEditing()) return;
  Reread([&] { services_.errors.Attempt(" (setpatientlistquery:954)", [&] { List(query); }); });
}

void RecordBrowser::Refresh() {
  if (editor_.IsEditing()) return;
  // The patients asked for while the register could not be read, or else the one chosen before.
  QStringList wanted = awaitedPatNos_;
  if (chosenRow_) wanted << chosenRow_->key.patNo;
  Reread([&] {
    services_.errors.Attempt(" (setpatientlistquery:954)", [&] {
      List(register_.Query());
      if (!wanted.isEmpty()) register_.MoveTo(FirstListed(wanted).value_or(0));
    });
  });
}

bool RecordBrowser::ListIfUnlisted() {
  if (!isUnlisted_) return false;
  Refresh();
  return true;
}

// A query that fails leaves the register empty, until it is listed again.
void RecordBrowser::List(const RegisterQuery& query) {
  isUnlisted_ = true;
  register_.SetQuery(query);
  isUnlisted_ = false;
  awaitedPatNos_.clear();
}

// Every rebuild of the register, after a save, a deletion, a job or a change of order alike, passes through
// rows on its way, which are none of the user's concern, and Cancel returns to a test the user was shown.
// Only the test that it ends on is told of, and that only when the user has not been told of it since they
// last chose it.
void RecordBrowser::Reread(const std::function<void()>& rebuild) {
  {
    const QScopedValueRollback rereading(isRereading_, true);
    untoldMet_.reset();
    rebuild();
  }
  const std::optional<std::pair<TestKey, QString>> met = std::exchange(untoldMet_, std::nullopt);
  // Every change of the shown test loads it anew, so what was met is what is shown.
  if (!met || untoldTold_.contains(met->first)) return;
  untoldTold_.append(met->first);
  services_.errors.Report(met->second);
}

bool RecordBrowser::ShowPatient(const QString& patNo, const std::optional<QString>& orElse) {
  if (editor_.IsEditing()) return false;
  QStringList wanted{patNo};
  if (orElse) wanted << *orElse;
  if (isUnlisted_) {
    awaitedPatNos_ = wanted;
    return false;
  }
  bool isListed = false;
  services_.errors.Attempt(" (gotochosenrecord:954)", [&] {
    const std::optional<int> row = FirstListed(wanted);
    isListed = row.has_value();
    if (row) register_.MoveTo(*row);
  });
  return isListed;
}

std::optional<int> RecordBrowser::FirstListed(const QStringList& patNos) const {
  for (const QString& patNo : patNos) {
    if (const std::optional<int> row = register_.FindPatient(patNo)) return row;
  }
  return std::nullopt;
}

void RecordBrowser::FollowRegister() {
  chosenRow_.reset();
  tests_.SetRecordSource({});
  services_.errors.Attempt(" (gotochosenrecord:954)", [this] {
    chosenRow_ = register_.Current();
    if (!chosenRow_) return;
    TestKey chosen = chosenRow_->key;
    chosen.twin = ReadMomentRows(services_.database, editor_.GetSide(), chosen.patNo, chosen.moment)
                      .ListedTwin(chosen.twin);
    tests_.SetRecordSource(
        [this, chosen] { return ReadListedTests(services_.database, editor_.GetSide(), chosen.patNo); });
    // The window lists every test that the register can name, damaged or not.
    const qsizetype at = tests_.Rows().indexOf(chosen);
    if (at < 0) {
      tests_.SetRecordSource({});
      throw NoCurrentRecord();
    }
    tests_.MoveTo(static_cast<int>(at));
  });
  ShowCurrentTest();
}

void RecordBrowser::ShowCurrentTest() {
  services_.errors.Attempt(" (updatedetailsdisplay:954)", [this] { LoadShownTest(); });
  emit ShownTestChanged();
}

// Results that cannot be read are reported as such, and a test that cannot be told from another of its
// moment with the way to put it right, however it was reached; the rest by the caller. Whatever failed, the
// editor is left blank, never half filled.
void RecordBrowser::LoadShownTest() {
  const std::optional<TestKey> shown = ShownTest();
  untoldMet_.reset();
  // The user who chooses a test again is told of it again.
  if (!isRereading_ && shown) untoldTold_.removeAll(*shown);
  try {
    editor_.Show(shown);
  } catch (const UnreadableResults& failure) {
    services_.errors.Report(StandardErrorText(failure, " (updateresultsdisplay:954)"));
  } catch (const Error& error) {
    if (error.Number() != ErrorNumber::TestRowsMismatched) throw;
    const QString text = StandardErrorText(error, " (updatedetailsdisplay:954)");
    if (isRereading_) {
      untoldMet_.emplace(*shown, text);
    } else {
      untoldTold_.append(*shown);
      services_.errors.Report(text);
    }
  }
}

}  // namespace selvanix::mirelton
