#pragma once

#include <limits>
#include <optional>

#include <QRectF>

#include "mirelton/audiometry/audiogram.h"
#include "mirelton/audiometry/band_colours.h"
#include "mirelton/audiometry/predictive_table.h"

class QPainter;

namespace selvanix::mirelton {

// All that one ear's chart shows.
struct EarChart {
  Ear ear = Ear::Left;
  EarThresholds current{};
  EarThresholds previous{};
  std::optional<BandColours> bands;
  PredictiveBand predictive;
};

// Draws the chart, for screen or paper, over the whole area and nowhere else. The painter may have any unit
// and is left as it was. Lines and letters grow with the area, until a thin line is `maxLineWidth` wide.
void PaintChart(QPainter& painter, const QRectF& area, const EarChart& chart,
                double maxLineWidth = std::numeric_limits<double>::infinity());

// Where PaintChart() puts a threshold.
QPointF ChartPoint(const QRectF& area, Frequency frequency, double level);

// Blue for the left ear and red for the right.
QColor EarColour(Ear ear);

// What a band's shade says, and without a band "Normal Hearing".
QString BandMeaning(std::optional<Band> band);

// The legend of the bands, for the screen.
void DrawColourKey(QPainter& painter, const QRectF& area, const BandColours& colours);

}  // namespace selvanix::mirelton
