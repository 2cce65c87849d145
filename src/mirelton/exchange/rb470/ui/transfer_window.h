#pragma once

#include <functional>

#include <QDialog>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace selvanix::mirelton {

// What the import window and the export window have in common: a count of lines above a row of buttons, and
// staying open for as long as their work runs.
class TransferWindow : public QDialog {
  Q_OBJECT

 public:
  // While work runs, asks it to stop and leaves the window open.
  void reject() override;

 signals:
  void ConfigureWanted();

 protected:
  TransferWindow(const QString& countCaption, QWidget* parent);

  QPushButton* AddButton(const QString& name, const QString& text, std::function<void()> onClick);
  void AddAboveButtons(QWidget* widget);
  void ShowCount(qsizetype count);

  void WhileBusy(const std::function<void()>& work);
  bool IsBusy() const { return busy_; }
  virtual void Stop() = 0;

 private:
  QVBoxLayout* rows_;
  QHBoxLayout* buttons_;
  QLineEdit* count_;
  bool busy_ = false;
};

}  // namespace selvanix::mirelton
