#pragma once

#include <optional>

#include <QObject>

#include "mirelton/core/services.h"
#include "mirelton/core/test_table.h"
#include "mirelton/patients/carried_details.h"
#include "mirelton/patients/details_entry.h"
#include "mirelton/patients/side.h"

namespace selvanix::mirelton {

enum class EditMode { Browse, Edit, NewPatient, NewTest };

// Who works an editor. A job is spared the questions that are meant for somebody who is typing.
enum class Driver { User, Job };

// What a side's editor throws when a stored test's results cannot be read, its details having been read.
class UnreadableResults final : public Error {
 public:
  explicit UnreadableResults(const Error& error) : Error(error) {}
};

// The one road into the database. An editor holds one record: the stored test that is shown, or the entry
// that Save will write. A window's pages mirror its editor; a job makes an editor of its own, fills it and
// calls the same Save. This class keeps the details, and each side's editor adds its results.
//
// A database failure is thrown as Error, and leaves the stored data, the mode and the entry as they were;
// only a WriteUnconfirmed cannot say what the stored data is.
class RecordEditor : public QObject {
  Q_OBJECT

 public:
  Side GetSide() const { return side_; }
  EditMode Mode() const { return mode_; }
  bool IsEditing() const { return mode_ != EditMode::Browse; }

  // The stored test that is shown or being edited; nothing for a new one.
  const std::optional<TestKey>& Key() const { return key_; }

  // Whoever changes an entry that pages may be showing emits EntryChanged() afterwards.
  DetailsEntry& Details() { return details_; }
  const DetailsEntry& Details() const { return details_; }

  // These act only in browse mode. Each builds the entry anew, so that nothing of one patient can
  // reach the next.
  void Show(const std::optional<TestKey>& test);
  void BeginNewPatient();
  void BeginNewTest(const TestKey& shownTest) { BeginNewTest(shownTest, side_); }
  // Unless `followsLatest` is false, the new test follows the patient's latest test on this side; else it
  // starts empty, as a first test does. Both throw, and begin nothing, where twins of another moment keep the
  // patient's tests from being written.
  void BeginNewTest(const TestKey& shownTest, Side shownSide, bool followsLatest = true);
  void BeginNewTest(const QString& patNo);  // after the patient's latest test, if this side has one
  void BeginEdit(const TestKey& test);

  void Cancel();

  // False when a check refused the entry, which then stays open. The user has been told why. When the disk
  // cannot tell whether it stored the record, the editor is in browse mode, as after a save, and throws
  // WriteUnconfirmed.
  [[nodiscard]] bool Save();

  // False when a new patient's number is taken. The user has then been told, and the number is gone.
  bool CheckPatNoInUse();

  // Works the length of service out again from the dates in the entry.
  void CheckServiceDates();

  // Both ask first and act only in browse mode. True when something was deleted. A test that cannot be told
  // apart from the others of its moment goes with them all.
  bool DeleteTest(const TestKey& test);
  bool DeletePatient(const QString& patNo);

 signals:
  void ModeChanged();
  void EntryChanged();

  // Save has stopped because the user wants to, or has to, fill in this field; or, for the second,
  // something of the Details page that no box holds.
  void FieldWanted(selvanix::mirelton::Field field);
  void DetailsWanted();

  // The editor is in browse mode again, and blank; the test is stored, or the disk cannot tell.
  void Saved(const selvanix::mirelton::TestKey& test);
  void Cancelled();

 protected:
  RecordEditor(Side side, const Services& services, Driver driver)
      : side_(side), services_(services), driver_(driver) {}

  const Services& GetServices() const { return services_; }
  bool IsDrivenByUser() const { return driver_ == Driver::User; }

  // A side's share of the entry: blank; as stored; blank, but following the patient's latest test.
  virtual void ClearResults() = 0;
  virtual void LoadResults(const TestKey& test) = 0;
  virtual void PrepareResultsAfter(const TestKey& /*latestTest*/) {}

  // The side's own questions before Save. False stops it.
  virtual bool ConfirmResults() { return true; }

  // Inside the transaction, where nothing may be asked: the results of the test, and then, also after a
  // deletion, whatever follows from the patient's tests having changed.
  virtual void WriteResults(const TestKey& test, bool isNew) = 0;
  // From the `moments` of the side's tests as they are now written (ReadMoments()).
  virtual void UpdateDerivedData(const Patient& /*patient*/, const QList<MomentRows>& /*moments*/) {}

  // After the commit of a save or a deletion, before the entry is cleared.
  virtual void AfterCommit() {}

 private:
  void Clear();
  void Load(const TestKey& test);
  void BeginNewTest(const Patient& patient, const std::optional<ShownTest>& shown, bool followsLatest = true);
  void SetMode(EditMode mode);

  void RefusePatNo(const QString& text, const QString& title);
  void Remove(const QString& patNo, const std::function<void()>& removeRows);

  // The steps of Save, in record_editor_save.cpp.
  bool ConfirmDetails();
  bool CheckPatNo();
  std::optional<Moment> ReadTestDateTime();
  QDate ReadDate(Field field, QDate stored, const QString& complaint);
  QString ReadLimitedText(Field field);
  int ReadServiceMonths(QDate joined, QDate left);
  Patient ReadPatDetails(Moment moment);
  TestDetails ReadTestDetails(const TestKey& key);
  void SaveRecord(const Patient& patient, TestDetails& test);
  void WriteAddress(const TestKey& test);

  const Side side_;
  const Services services_;
  const Driver driver_;

  EditMode mode_ = EditMode::Browse;
  std::optional<Activity::Scope> editing_;
  DetailsEntry details_;

  // What the entry was built from. Save takes its keys from here, never from a box.
  std::optional<TestKey> key_;
  Patient storedPatient_;
  TestDetails storedTest_;
};

}  // namespace selvanix::mirelton
