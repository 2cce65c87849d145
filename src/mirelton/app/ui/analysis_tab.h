#pragma once

#include <QWidget>

#include "mirelton/core/settings.h"
#include "mirelton/patients/ui/record_window.h"

class QCheckBox;
class QGroupBox;

namespace selvanix::mirelton {

// The configuration window's Test Analysis tab. A scheme is in force from the moment it is ticked, so that
// Recategorise goes by what the user sees; only the schemes last kept outlive the run.
class AnalysisTab final : public QWidget {
  Q_OBJECT

 public:
  AnalysisTab(const Services& services, Settings& settings, RecordWindow& mainWindow);

  // The ticks become the schemes to which RestoreSchemes() returns.
  void KeepSchemes();
  void RestoreSchemes();

  // The settings with the schemes as last kept, or as read at start-up: what the settings file gets.
  Settings SettingsToSave() const;

 signals:
  void ChartSettingsChanged();

 private:
  QGroupBox* MakeBandFrame();
  QCheckBox* MakeChartBox(const QString& name, const QString& text, bool& setting);
  QGroupBox* MakeSchemeFrame(const QString& name, bool french);
  void SetupCategorisationSchemes();
  void GetAnalysisOptions();
  void Recategorise();

  const Services services_;
  Settings& settings_;
  RecordWindow& mainWindow_;
  QString keptSchemes_;
};

}  // namespace selvanix::mirelton
