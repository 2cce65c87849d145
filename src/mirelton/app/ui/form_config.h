#pragma once

#include <QDialog>

#include "mirelton/audiometry/questions.h"
#include "mirelton/core/settings.h"
#include "mirelton/patients/ui/record_window.h"
#include "platform/serial_port.h"

class QTabWidget;

namespace selvanix::mirelton {

class AnalysisTab;
class ConnectionTab;
class TextFileTab;

// The one window for the program's settings, made once and hidden between uses. A change reaches the
// settings as it is made. Only the schemes and the two text files wait for OK or are undone by Cancel.
class FormConfig final : public QDialog {
  Q_OBJECT

 public:
  // What the window changes.
  struct Subjects {
    Settings& settings;
    User& user;
    QuestionTexts& questions;
  };

  FormConfig(const Services& services, const Subjects& subjects, SerialPort& serialPort,
             RecordWindow& window);

  void Show();
  void ShowConnectionTab();

  // Leaves the RB470's port closed.
  void ListComPorts();

  // The settings for the settings file, with the schemes as OK or the close box last confirmed them, or as
  // read at start-up. Until then the ticks are in force for this run only.
  Settings SettingsToSave() const;

  void accept() override;
  void reject() override;

 signals:
  void ChartSettingsChanged();
  void Kx470PortWanted();
  void PortListWanted();
  void Rb470SeriesChanged();

  // The database file could not be opened again after it was worked on: the program cannot go on.
  void DatabaseLost();

  // Only for the series that send unasked, whose link must therefore stand open: S4 and S5.
  void Rb470LinkResetWanted();

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void SaveTextFiles();
  void DiscardTextFiles();
  void KeepSettings();

  const Services services_;
  QuestionTexts& questions_;
  QTabWidget* tabs_;
  TextFileTab* questionsTab_;
  AnalysisTab* analysisTab_;
  ConnectionTab* connectionTab_;
  TextFileTab* pickListsTab_;
};

}  // namespace selvanix::mirelton
