/*
 * Draws one ear's chart on a widget or a printed page: the grid, the previous test's curve, and
 * over them the current test as a curve or as level traces. PaintEarChart prepares the painter,
 * picks the colour setting for the surface and drives a short-lived EarChart, which holds the
 * painter and the geometry by reference. The grid, the curves and the traces each set their own
 * pen and take their positions from ChartGeometry, so screen and paper share one code path and
 * differ in pens, symbol size and grid extent.
 */
#include "dualKX470/ui/chart_painter.h"

#include <algorithm>

#include <QPen>
#include <QPolygonF>

namespace selvanix::kx470 {
namespace {

// A threshold below this gets neither a symbol nor a number. One from here up to -11 still gets
// both, with its symbol held at the chart's top edge.
constexpr int kLowestShownLevel = -19;
constexpr int kLastPrintedGridLevel = 100;

// A symbol's half width, in inches.
constexpr double kLargeSymbol = 1.0 / 20;
constexpr double kSmallSymbol = 1.0 / 30;

// How one audiogram is drawn.
struct CurveStyle {
  QPen symbol;
  QPen line;
  double symbolSize;
};

class EarChart {
 public:
  EarChart(QPainter& painter, const ChartGeometry& geometry, Ear ear, Surface surface, bool colour)
      : painter_(painter), geometry_(geometry), ear_(ear), surface_(surface), colour_(colour) {}

  CurveStyle PreviousStyle() const;
  CurveStyle CurrentStyle() const;

  void DrawGrid() const;
  void DrawCurve(const Thresholds& thresholds, const CurveStyle& style) const;
  void DrawLevelTrace(const LevelTrace& trace, std::size_t column, TestType type) const;

 private:
  // Symbols keep their physical size at any resolution: 1/20 inch is 4.8 dots at 96 dpi and 30 at
  // 600 dpi.
  double Inches(double length) const { return length * painter_.device()->logicalDpiX(); }
  QPen Pen(const QColor& colour, Qt::PenStyle style = Qt::SolidLine, double weight = 1) const;
  void DrawAudiogramSymbol(QPointF centre, double halfWidth) const;

  QPainter& painter_;
  const ChartGeometry& geometry_;
  Ear ear_;
  Surface surface_;
  bool colour_;
};

// A dash pattern counts in pen widths, so dividing the gap by the weight keeps it equal for every
// printed weight. At 600 dpi a weight of 0.75 gives a pen of 3 dots and a weight of 1.5 one of 6,
// and both leave a gap of 20 dots.
QPen EarChart::Pen(const QColor& colour, Qt::PenStyle style, double weight) const {
  constexpr double kPrintedLine = 1.0 / 150;
  const bool onPaper = surface_ == Surface::Paper;
  QPen pen(colour, weight * (onPaper ? Inches(kPrintedLine) : 1), style);

  // A printer's own dots lie so close that they pass for a line.
  if (onPaper && style == Qt::DotLine) pen.setDashPattern({1, 5 / weight});
  return pen;
}

CurveStyle EarChart::PreviousStyle() const {
  // On paper the previous symbol is smaller, which tells it from a current one at the same level.
  const double size = surface_ == Surface::Screen ? kLargeSymbol : kSmallSymbol;
  if (colour_) {
    const QPen pen = Pen(ear_ == Ear::Left ? Qt::cyan : Qt::magenta, Qt::SolidLine, 1.5);
    return {pen, pen, size};
  }
  // Without colour the line style has to set the previous test apart from the current one's solid
  // black.
  if (surface_ == Surface::Paper) return {Pen(Qt::black), Pen(Qt::black, Qt::DotLine, 1.5), size};
  return {Pen(Qt::darkGray, Qt::SolidLine, 1.5), Pen(Qt::black, Qt::DashLine), size};
}

CurveStyle EarChart::CurrentStyle() const {
  const QColor earColour = ear_ == Ear::Left ? Qt::blue : Qt::red;
  const QPen pen = Pen(colour_ ? earColour : Qt::black, Qt::SolidLine, 1.5);
  return {pen, pen, kLargeSymbol};
}

void EarChart::DrawGrid() const {
  const bool onPaper = surface_ == Surface::Paper;
  const QRectF& area = geometry_.area;
  // Paper has level lines from -10 to 100, the screen from 0 to 120. The upright lines end at the
  // last level line, although the area reaches down to 120 on both.
  const int lastLevel = onPaper ? kLastPrintedGridLevel : kHighestThreshold;

  painter_.setPen(Pen(Qt::black, Qt::DotLine, onPaper ? 0.75 : 0.5));
  for (int level = onPaper ? kLowestThreshold : 0; level <= lastLevel; level += 10) {
    painter_.drawLine(
        QLineF(area.left(), geometry_.LevelToY(level), area.right(), geometry_.LevelToY(level)));
  }

  // On the screen the chart's panel is its frame.
  const std::size_t framed = onPaper ? 0 : 1;
  if (!onPaper) painter_.setPen(Pen(Qt::lightGray, Qt::DotLine));
  for (std::size_t column = framed; column <= geometry_.frequencies.size() - framed; ++column) {
    const double x = geometry_.ColumnLeft(column);
    painter_.drawLine(QLineF(x, area.top(), x, geometry_.LevelToY(lastLevel)));
  }
}

void EarChart::DrawCurve(const Thresholds& thresholds, const CurveStyle& style) const {
  QPolygonF points;
  for (std::size_t column = 0; column < geometry_.frequencies.size(); ++column) {
    const auto level = thresholds[{ear_, geometry_.frequencies[column]}];
    // An empty optional compares below every number, so this test also skips a frequency without a
    // reading. The line then joins its neighbours directly.
    if (level >= kLowestShownLevel)
      points << QPointF(geometry_.ColumnCentre(column), geometry_.LevelToY(*level));
  }
  painter_.setPen(style.line);
  painter_.drawPolyline(points);
  painter_.setPen(style.symbol);
  // The symbols come last to lie on top of the line. A single reading has no line but still gets
  // its symbol.
  for (const QPointF point : points) DrawAudiogramSymbol(point, Inches(style.symbolSize));
}

void EarChart::DrawAudiogramSymbol(QPointF centre, double halfWidth) const {
  const QRectF box(centre - QPointF(halfWidth, halfWidth), QSizeF(2 * halfWidth, 2 * halfWidth));
  if (ear_ == Ear::Right) {
    painter_.drawEllipse(box);
  } else {
    painter_.drawLine(box.topLeft(), box.bottomRight());
    painter_.drawLine(box.bottomLeft(), box.topRight());
  }
}

// A Bekesy trace holds only the turning points; the tone went through every level between them.
std::vector<int> SweptCodes(const std::vector<int>& turningPoints) {
  std::vector<int> codes;
  for (const int target : turningPoints) {
    // Fills the way to the target in steps of one, so the turning points 3, 6, 4 become 3, 4, 5,
    // 6, 5, 4. The target itself is added after the loop, and a repeated one is kept twice.
    while (!codes.empty() && std::abs(target - codes.back()) > 1) {
      codes.push_back(codes.back() + (target > codes.back() ? 1 : -1));
    }
    codes.push_back(target);
  }
  return codes;
}

void EarChart::DrawLevelTrace(const LevelTrace& trace, std::size_t column, TestType type) const {
  const bool bekesy = type == TestType::Bekesy;
  const std::vector<int> codes = bekesy ? SweptCodes(trace.codes) : trace.codes;
  if (codes.empty()) return;

  // A long trace is drawn closer, to stay out of the next frequency's column.
  const std::size_t steps = std::max<std::size_t>(bekesy ? 60 : 30, codes.size());
  // In a column 60 wide, 10 codes of a test other than Bekesy take 2 each and end at 20, while 40
  // codes take 1.5 each and just fill it.
  const double step = geometry_.ColumnWidth() / static_cast<double>(steps);
  QPolygonF stairs;
  double x = geometry_.ColumnLeft(column);
  for (const int code : codes) {
    const double y = geometry_.LevelToY(LevelOfCode(code));
    stairs << QPointF(x, y) << QPointF(x + step, y);
    x += step;
  }
  // The last level of an ended trace runs on to the column's right edge. The early return for an
  // empty trace ensures that there is a last point.
  if (trace.ended && !bekesy) stairs.last().setX(geometry_.ColumnLeft(column + 1));
  painter_.setPen(Pen(CurrentStyle().line.color(), Qt::SolidLine, 1.25));
  painter_.drawPolyline(stairs);
}

// Traces belong to the kind of test that made them.
bool ShowsTraces(const TestRecord& record, const Settings& settings) {
  // Once another test type is selected, the recorded traces no longer match it and PaintEarChart
  // shows symbols instead.
  return settings.detailView && IsAutomatic(settings.selectedTestType) &&
         settings.selectedTestType == record.lastTestType;
}

}  // namespace

double ChartGeometry::LevelToY(double level) const {
  // The level is a double, so the division keeps its fraction: 55 dB gives 65 / 130, the middle of
  // the area.
  const double fraction = (level - kLowestThreshold) / (kHighestThreshold - kLowestThreshold);
  return area.top() + std::clamp(fraction, 0.0, 1.0) * area.height();
}

QString LevelText(std::optional<int> level) {
  // The same limit as in DrawCurve, so a number appears just where a symbol can.
  return level >= kLowestShownLevel ? QString::number(*level) : QString();
}

void PaintEarChart(QPainter& painter, const ChartGeometry& geometry, Ear ear, const TestRecord& record,
                   const Settings& settings, Surface surface) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // Circles stay unfilled, so the grid and the curves beneath them remain visible.
  painter.setBrush(Qt::NoBrush);
  const bool colour = surface == Surface::Screen ? settings.colourDisplay : settings.colourPrint;
  const EarChart chart(painter, geometry, ear, surface, colour);
  chart.DrawGrid();
  chart.DrawCurve(record.previous.thresholds, chart.PreviousStyle());
  if (ShowsTraces(record, settings)) {
    for (std::size_t column = 0; column < geometry.frequencies.size(); ++column) {
      const LevelTrace& trace = record.readings.traces[{ear, geometry.frequencies[column]}];
      chart.DrawLevelTrace(trace, column, record.lastTestType);
    }
  } else {
    chart.DrawCurve(record.readings.thresholds, chart.CurrentStyle());
  }
  painter.restore();
}

}  // namespace selvanix::kx470
