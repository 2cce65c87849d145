#pragma once

#include <QWidget>

#include "dualKX470/settings.h"
#include "dualKX470/test_record.h"
#include "dualKX470/ui/chart_painter.h"

namespace selvanix::kx470 {

// Both ears side by side: the previous and the current thresholds as numbers, and a chart beneath them.
// It shows the record and settings as they are at each paint.
class AudiogramView final : public QWidget {
 public:
  AudiogramView(const TestRecord& record, const Settings& settings, QWidget* parent = nullptr);

  // A service engineer's hint at an odd reply from the instrument, shown in the top left corner.
  void ShowDebugLetter(const QString& letter);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ChartGeometry GeometryOf(Ear ear) const;
  void DrawEarAudiogram(QPainter& painter, Ear ear) const;
  void DrawLevelScale(QPainter& painter) const;
  void DrawCategoryText(QPainter& painter) const;

  const TestRecord& record_;
  const Settings& settings_;
  QString debugLetter_;
};

}  // namespace selvanix::kx470
