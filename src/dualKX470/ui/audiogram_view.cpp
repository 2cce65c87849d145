/*
 * Paints the audiograms of both ears side by side, each with a row of previous and a row of
 * current levels above its chart. Every paint works out the geometry afresh from the widget's size
 * and the selected frequencies, so value cells, frequency labels and chart share the same columns.
 * Rows have fixed heights and the chart takes what is left; when nothing is left, chart, ear label
 * and level scale are not drawn.
 */
#include "dualKX470/ui/audiogram_view.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

namespace selvanix::kx470 {
namespace {

// From the top of the view, in pixels.
constexpr int kCategoryTop = 9;
constexpr int kPreviousTop = 44;
constexpr int kCurrentTop = 86;
// The tops leave room for the text above each part: the current row ends at 86 + 22 = 108, and the
// frequency labels start at 134 - 22 = 112. Moving one top means checking its neighbours.
constexpr int kChartTop = 134;

constexpr int kRowHeight = 22;
constexpr int kBelowChart = 35;

// Leaves the pen black for the text that callers draw on the panel, and the brush white.
void DrawInsetPanel(QPainter& painter, const QRectF& box) {
  painter.setPen(QColor(0xA9, 0xB4, 0xBB));
  painter.setBrush(Qt::white);
  painter.drawRect(box.toRect());
  painter.setPen(Qt::black);
}

// Saving and restoring the painter keeps the bold font from spreading to later text.
void DrawBoldText(QPainter& painter, const QRectF& box, int alignment, const QString& text) {
  painter.save();
  QFont font = painter.font();
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(box, alignment, text);
  painter.restore();
}

// The 4 pixels taken off each side leave a gap of 8 between neighbouring panels.
QRectF Cell(const ChartGeometry& geometry, std::size_t column, int top) {
  return QRectF(geometry.ColumnLeft(column), top, geometry.ColumnWidth(), kRowHeight).adjusted(4, 0, -4, 0);
}

void DrawValueRow(QPainter& painter, const ChartGeometry& geometry, Ear ear, const Thresholds& thresholds,
                  const QString& heading, int top) {
  const QRectF above(Cell(geometry, 0, top).left(), top - kRowHeight, geometry.area.width(), kRowHeight - 1);
  painter.drawText(above, Qt::AlignBottom, heading);
  for (std::size_t column = 0; column < geometry.frequencies.size(); ++column) {
    const QRectF box = Cell(geometry, column, top);
    DrawInsetPanel(painter, box);
    DrawBoldText(painter, box, Qt::AlignCenter, LevelText(thresholds[{ear, geometry.frequencies[column]}]));
  }
}

// The height goes negative in a low view: at the minimum height of 134 it is 134 - 134 - 35 = -35.
// A chart appears from a height of 170.
bool ChartFits(const ChartGeometry& geometry) { return geometry.area.height() > 0; }

}  // namespace

AudiogramView::AudiogramView(const TestRecord& record, const Settings& settings, QWidget* parent)
    : QWidget(parent), record_(record), settings_(settings) {
  setObjectName("AudiogramView");
  setAccessibleName("Audiogram");
  // Enough height for the value rows and frequency labels, though not for a chart.
  setMinimumSize(720, kChartTop);
}

void AudiogramView::ShowDebugLetter(const QString& letter) {
  debugLetter_ = letter;
  update();
}

void AudiogramView::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  for (const Ear ear : kEars) DrawEarAudiogram(painter, ear);
  DrawLevelScale(painter);
  DrawCategoryText(painter);
  painter.drawText(rect(), Qt::AlignTop | Qt::AlignLeft, debugLetter_);
}

// Each ear has half the width, with a margin of a twentieth of that on both sides. At 720 wide the
// left chart runs from 18 to 342 and the right from 378 to 702, and the level scale goes in the
// gap between.
ChartGeometry AudiogramView::GeometryOf(Ear ear) const {
  const double half = width() / 2.0;
  const double left = (ear == Ear::Left ? 0 : half) + 0.05 * half;
  return {QRectF(left, kChartTop, 0.9 * half, height() - kChartTop - kBelowChart),
          settings_.rules.frequencyMask.Selected()};
}

void AudiogramView::DrawEarAudiogram(QPainter& painter, Ear ear) const {
  const ChartGeometry geometry = GeometryOf(ear);
  DrawValueRow(painter, geometry, ear, record_.previous.thresholds, "Previous", kPreviousTop);
  DrawValueRow(painter, geometry, ear, record_.readings.thresholds, "Current", kCurrentTop);
  for (std::size_t column = 0; column < geometry.frequencies.size(); ++column) {
    painter.drawText(Cell(geometry, column, kChartTop - kRowHeight), Qt::AlignCenter | Qt::TextDontClip,
                     FrequencyLabel(geometry.frequencies[column]));
  }
  // Checked only now, so that the values and frequency labels above still appear in a view too low
  // for a chart.
  if (!ChartFits(geometry)) return;

  const QRectF& area = geometry.area;
  // The panel fills its box with white, so it has to come before the chart.
  DrawInsetPanel(painter, area.adjusted(0, 0, 0, 4));
  PaintEarChart(painter, geometry, ear, record_, settings_, Surface::Screen);
  DrawBoldText(painter, QRectF(area.left(), area.bottom() + 8, area.width(), kRowHeight), Qt::AlignCenter,
               EarLabel(ear));
}

// One scale between the two charts serves both.
void AudiogramView::DrawLevelScale(QPainter& painter) const {
  // Either ear would do, as both charts have the same top and height.
  const ChartGeometry geometry = GeometryOf(Ear::Left);
  if (!ChartFits(geometry)) return;

  const auto drawAt = [&](double y, const QString& text) {
    painter.drawText(QRectF(0, y - kRowHeight / 2.0, width(), kRowHeight), Qt::AlignCenter, text);
  };
  const int textHeight = painter.fontMetrics().height();
  drawAt(kChartTop - textHeight, "dBHL");

  // A short chart has room for fewer numbers; those left out are spread evenly, and 0 dB always stays.
  const double tenDb = geometry.LevelToY(10) - geometry.LevelToY(0);
  // If the text is 16 pixels high and 10 dB take 6, the quotient rounds up to 3 and only multiples
  // of 30 are labelled. The floor of 1.0 keeps a very flat chart from dividing by almost nothing.
  const int every = 10 * std::max(1, static_cast<int>(std::ceil(textHeight / std::max(tenDb, 1.0))));
  for (int level = kLowestThreshold; level <= kHighestThreshold; level += 10) {
    if (level % every == 0) drawAt(geometry.LevelToY(level), QString::number(level));
  }
}

// An empty panel would look like a box to type in.
void AudiogramView::DrawCategoryText(QPainter& painter) const {
  if (record_.hearingCategoryText.isEmpty()) return;
  const QRectF box(0.1 * width(), kCategoryTop, 0.4 * width(), kRowHeight - 2);
  DrawInsetPanel(painter, box);
  // Moved in by 4 pixels so that the text does not touch the panel's border.
  painter.drawText(box.adjusted(4, 0, 0, 0), Qt::AlignVCenter, "Category: " + record_.hearingCategoryText);
}

}  // namespace selvanix::kx470
