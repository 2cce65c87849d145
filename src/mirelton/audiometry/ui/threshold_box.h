#pragma once

#include <QLineEdit>

namespace selvanix::mirelton {

// A box for one threshold, which keeps only what can be a hearing level.
class ThresholdBox final : public QLineEdit {
  Q_OBJECT

 public:
  explicit ThresholdBox(QWidget* parent = nullptr);

  // Shows a stored threshold as it is, even one that could not be typed.
  void SetValue(const QString& text);

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override { return minimumSizeHint(); }

 signals:
  // By the user: the level that the box now holds, as it is to be stored.
  void Entered(const QString& threshold);

 private:
  void CheckEntry(const QString& typed);
};

}  // namespace selvanix::mirelton
