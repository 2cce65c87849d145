#pragma once

#include <QWidget>

#include "mirelton/vision/test_run.h"

namespace selvanix::mirelton {

// A schematic of the slide that belongs in the tester, with the answers expected. It reminds the examiner
// and is of no use for testing.
class SlidePicture final : public QWidget {
 public:
  explicit SlidePicture(const TestRun& run, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const TestRun& run_;
};

}  // namespace selvanix::mirelton
