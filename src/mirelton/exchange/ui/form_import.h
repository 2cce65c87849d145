#pragma once

#include <optional>

#include "mirelton/core/services.h"
#include "mirelton/core/settings.h"
#include "mirelton/patients/ui/job_dialog.h"

class QLineEdit;
class QPushButton;

namespace selvanix::mirelton {

// Starts, counts and stops the import of another program's file. It closes when the import has ended.
class FormImport final : public JobDialog {
  Q_OBJECT

 public:
  enum class Source { OldVersion, OldVersionWithBaseline, Harnock };

  FormImport(const Services& services, const Settings& settings, QWidget* parent);

  // What Start imports.
  void SetSource(Source source);

 private:
  void ShowButtons();
  void Start();
  std::optional<QString> ChooseFile() const;
  bool ImportFile(const QString& path);

  const Services services_;
  const Settings& settings_;
  Source source_ = Source::OldVersion;
  bool started_ = false;  // Start serves once for each SetSource()

  QLineEdit* counter_;
  QPushButton* start_;
  QPushButton* cancel_;
};

}  // namespace selvanix::mirelton
