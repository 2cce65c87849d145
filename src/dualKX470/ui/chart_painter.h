#pragma once

#include <vector>

#include <QPainter>
#include <QRectF>

#include "dualKX470/channels.h"
#include "dualKX470/settings.h"
#include "dualKX470/test_record.h"

namespace selvanix::kx470 {

enum class Surface { Screen, Paper };

// Where one ear's chart lies, in the painter's units.
struct ChartGeometry {
  QRectF area;  // its top edge is the level of -10 dB and its bottom edge that of 120 dB
  std::vector<Frequency> frequencies;

  double ColumnWidth() const { return area.width() / static_cast<double>(frequencies.size()); }
  double ColumnLeft(std::size_t column) const {
    return area.left() + static_cast<double>(column) * ColumnWidth();
  }
  double ColumnCentre(std::size_t column) const { return ColumnLeft(column) + ColumnWidth() / 2; }

  // A level beyond the scale lies on the chart's edge.
  double LevelToY(double level) const;
};

// The level as its box shows it: empty where there is none.
QString LevelText(std::optional<int> level);

// One ear's grid, previous test, and current test as symbols or, in the detail view, as level traces.
void PaintEarChart(QPainter& painter, const ChartGeometry& geometry, Ear ear, const TestRecord& record,
                   const Settings& settings, Surface surface);

}  // namespace selvanix::kx470
