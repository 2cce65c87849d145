#pragma once

#include <optional>

#include <QDialog>

#include "mirelton/core/services.h"
#include "mirelton/core/settings.h"

class QLineEdit;
class QPushButton;

namespace selvanix::mirelton {

// Starts, counts and stops the import of another program's file.
class FormImport final : public QDialog {
  Q_OBJECT

 public:
  enum class Source { OldVersion, OldVersionWithBaseline, Harnock };

  FormImport(const Services& services, const Settings& settings, QWidget* parent);

  // What Start imports.
  void SetSource(Source source);

  // Stops an import that is running, which then closes the window.
  void reject() override;

 private:
  enum class State { Ready, Running, StopRequested, Spent };

  void SetState(State state);
  void Start();
  std::optional<QString> ChooseFile() const;
  bool ImportFile(const QString& path);

  const Services services_;
  const Settings& settings_;
  Source source_ = Source::OldVersion;
  State state_ = State::Ready;

  QLineEdit* counter_;
  QPushButton* start_;
  QPushButton* cancel_;
};

}  // namespace selvanix::mirelton
