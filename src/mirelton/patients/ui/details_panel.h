#pragma once

#include <functional>

#include <QWidget>

#include "mirelton/patients/pick_lists.h"
#include "mirelton/patients/record_editor.h"

class QGroupBox;

namespace selvanix::mirelton {

class OptionRow;

// The Details page of either window. It shows the editor's entry, and what is typed goes straight back
// into that entry.
class DetailsPanel final : public QWidget {
  Q_OBJECT

 public:
  // An input of a side's own for the Test frame, where it stands above the recall date. The side fills,
  // reads and locks it.
  struct ExtraRow {
    QString labelName;
    QString text;
    QWidget* input;
  };

  DetailsPanel(const Services& services, RecordEditor& editor, const PickLists& pickLists,
               const QList<ExtraRow>& extraRows = {}, QWidget* parent = nullptr);

  // Checks the date boxes as leaving them does, for a page that is left while one is being typed in.
  // False when a date was refused.
  bool CheckDates();

  void Focus(Field field);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Box {
    QWidget* widget = nullptr;  // none for a field that this side lacks
    std::function<void(const QString&)> show;
  };

  QGroupBox* MakePatientFrame();
  QGroupBox* MakeAddressFrame();
  QGroupBox* MakeDatesFrame();
  QGroupBox* MakeTestFrame(const QList<ExtraRow>& extraRows);
  QGroupBox* MakeUserFieldsFrame();

  QWidget* MakeTextBox(Field field, const QString& name);
  QWidget* MakePickBox(Field field, const QString& name);
  QWidget* MakeDateBox(Field field, const QString& name);
  QWidget* MakeNotesBox();
  QWidget* MakeSexRow();

  void Typed(Field field, const QString& text);
  void ShowEntry();
  void LockDetailFields();

  const Services services_;
  RecordEditor& editor_;
  const PickLists pickLists_;
  EnumArray<Field, Box, kFieldCount> boxes_;
  OptionRow* sex_ = nullptr;
  bool showing_ = false;
};

}  // namespace selvanix::mirelton
