#pragma once

#include <functional>
#include <optional>
#include <utility>

#include <QObject>

#include "mirelton/core/data_control.h"
#include "mirelton/patients/record_editor.h"
#include "mirelton/patients/register.h"

namespace selvanix::mirelton {

// Decides which stored test a window shows: the register's current row names the patient, and the user
// moves among that patient's tests. Whichever it is goes into the editor whole, so details and results
// are always of one test. Failures are reported here and leave the editor blank.
class RecordBrowser : public QObject {
  Q_OBJECT

 public:
  RecordBrowser(const Services& services, RecordEditor& editor);

  Register& GetRegister() { return register_; }
  const Register& GetRegister() const { return register_; }

  // The register's current row, as it was when it became current.
  const std::optional<RegisterRow>& ChosenRow() const { return chosenRow_; }

  // Also while a record is being edited: the test to which Cancel returns.
  std::optional<TestKey> ShownTest() const;

  // The position of the shown test among the patient's tests, 0 being the newest.
  int ResultIndex() const { return tests_.Position(); }
  int ResultCount() const { return tests_.Count(); }

  // These act only in browse mode.
  void ShowResult(int index);
  void MoveToRow(int row);
  // After a job that has read the register through: its first row, reached as by any rebuild.
  void ReturnToFirstRow();
  // Builds the register anew, on its first row.
  void ShowRegister(const RegisterQuery& query = {});

  // Reads the same register again, after changes from elsewhere, and keeps to the patient if they are in it.
  void Refresh();

  // A register is built anew whenever records change from elsewhere, but only while `isInFront` says so; the
  // way to its window lists it then. So a file that cannot be read is told of once, by the window in front.
  void ListChangesWhile(std::function<bool()> isInFront) { isInFront_ = std::move(isInFront); }

  // Reads the register again when it could not be read the last time, as when the disk failed, so that once
  // the disk works again what is shown is what the file holds. Each step of the user's calls it, in the
  // windows opened beside it too. True when it has tried, whether it could read the register now or has told
  // again that it could not.
  bool ListIfUnlisted();
  // Its last listing failed, and it lists nothing of the file: nothing is to act on what it holds.
  bool IsUnlisted() const { return isUnlisted_; }

  // Makes a patient current when the register lists them, or else the patient `orElse`. False when it lists
  // neither: the register keeps its filter, and its current row stays. A register that could not be read
  // shows the patient when it is read again, if it lists them.
  bool ShowPatient(const QString& patNo, const std::optional<QString>& orElse = std::nullopt);

 signals:
  void ShownTestChanged();

 private:
  // The row of the first of the patients that the register lists.
  std::optional<int> FirstListed(const QStringList& patNos) const;
  void FollowRegister();
  void ShowCurrentTest();
  void LoadShownTest();
  void Reread(const std::function<void()>& rebuild);
  void List(const RegisterQuery& query);

  const Services services_;
  RecordEditor& editor_;
  Register register_;
  std::optional<RegisterRow> chosenRow_;
  DataControl<TestKey> tests_;
  // The tests that could not be told apart from the others of their moment of which the user has been told
  // since they last chose them.
  QList<TestKey> untoldTold_;
  // What a rereading found of the test it last loaded, to be told once the rereading ends there.
  std::optional<std::pair<TestKey, QString>> untoldMet_;
  // While the register is built again, which tells only of the test that it ends on.
  bool isRereading_ = false;
  // The register's last listing failed, and it lists nothing of the file.
  bool isUnlisted_ = false;
  // The patients asked for while the register could not be read, the first that it lists to be shown.
  QStringList awaitedPatNos_;
  std::function<bool()> isInFront_ = [] { return true; };
};

}  // namespace selvanix::mirelton
