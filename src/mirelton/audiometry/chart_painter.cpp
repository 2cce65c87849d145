/*
 * Paints one ear's audiogram chart, and the key to its band colours, into any area of a QPainter.
 * PaintChart() scales the painter so that a unit is the width of a thin line, and ChartPainter
 * then draws in layers, each over the ones before. Place() maps the chart's own scale of frequency
 * position and hearing level onto the area, and ChartPoint() offers callers the same mapping.
 */
#include "mirelton/audiometry/chart_painter.h"

#include <algorithm>
#include <cmath>

#include <QPaintEngine>
#include <QPainter>

namespace selvanix::mirelton {
namespace {

// The chart's own scale: y is the hearing level in dB HL, and the frequencies stand 9 apart.
constexpr QRectF kScale(QPointF(-1, -25), QPointF(100, 135));
// The first frequency stands at 6 and each next one 9 further right, so the order of the enum is
// the order on the chart.
constexpr double ScaleX(Frequency frequency) { return 9 * static_cast<int>(frequency) + 6; }
constexpr double kLeft = ScaleX(kFrequencies.front());
constexpr double kRight = ScaleX(kFrequencies.back());
constexpr int kLevelStep = 10;

// In an area of this many pixels a thin line is one pixel wide and the labels are of 7 points.
constexpr QSizeF kNominalSize(380, 260);
// 7 points at 96 pixels to the inch, about 9.3 units.
constexpr double kLabelHeight = 7 * 96.0 / 72;

constexpr QColor kAxisColour(127, 127, 127);
constexpr QColor kPredictiveColour(230, 230, 230);

// The grid stands back from the results.
constexpr QColor kLevelLineColour(96, 96, 96);
constexpr QColor kFrequencyLineColour(196, 196, 196);

// Hearing levels in dB. Each band begins where the one before it ends, and what lies below the
// first keeps the white background.
struct BandLook {
  int from;
  int to;
  const char* meaning;
};

constexpr EnumArray<Band, BandLook, kBands.size()> kBandLooks{{{
    {20, 40, "Mild Loss"},
    {40, 60, "Moderate Loss"},
    {60, 90, "Severe Loss"},
    {90, 120, "Profound Loss"},
}}};

enum class Symbol { Cross, Circle };

struct TraceLook {
  QColor colour;
  Qt::PenStyle line;
  Symbol symbol;
  QPointF reach;  // from the symbol's centre, in the chart's scale; a circle goes by x alone
};

constexpr PerEar<TraceLook> kCurrentLooks{{{
    {QColor(0, 0, 255), Qt::SolidLine, Symbol::Cross, {2, 2}},
    {QColor(255, 0, 0), Qt::SolidLine, Symbol::Circle, {2, 0}},
}}};

constexpr PerEar<TraceLook> kPreviousLooks{{{
    {QColor(0, 180, 255), Qt::DotLine, Symbol::Cross, {1, 3}},
    {QColor(255, 0, 255), Qt::DotLine, Symbol::Circle, {1, 0}},
}}};

// Width and height are stretched independently, so the chart fills an area of any shape. In an
// area 260 high, level 0 lies at 25 / 160 of the height, about 40.6 from the top.
QPointF Place(const QRectF& area, QPointF point) {
  return {area.left() + (point.x() - kScale.left()) / kScale.width() * area.width(),
          area.top() + (point.y() - kScale.top()) / kScale.height() * area.height()};
}

QFont ChartFont(double height, QFont::Weight weight) {
  QFont font("Arial");
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(qRound(height));
  font.setWeight(weight);
  return font;
}

// Draws in the chart's scale, on a painter whose unit is the width of a thin line.
class ChartPainter {
 public:
  // The area begins at the origin because PaintChart() has already moved the painter to its
  // corner. `size` is in thin line widths, not in the caller's units.
  ChartPainter(QPainter& painter, QSizeF size) : painter_(painter), area_({}, size) {}

  void Paint(const EarChart& chart) {
    // Intersecting keeps any clip that the caller has set. PaintChart() restores it afterwards.
    painter_.setClipRect(area_, Qt::IntersectClip);
    painter_.fillRect(area_, Qt::white);
    painter_.setFont(ChartFont(kLabelHeight, QFont::Bold));
    InitGraph(chart);
    PlotFrequencies(chart);
    PlotResults(chart.current, kCurrentLooks[chart.ear]);
    // Drawn last, so the previous test lies over the current one where they meet. Its narrower
    // cross and smaller circle leave the current symbols visible.
    PlotResults(chart.previous, kPreviousLooks[chart.ear]);
  }

 private:
  void InitGraph(const EarChart& chart) {
    if (chart.bands) FillBands(*chart.bands);
    Rule({kLeft, kLowestThreshold}, {kLeft, kHighestThreshold}, kAxisColour, Qt::SolidLine);
    // After the bands and before the level lines, so that the grey area covers the shading but not
    // the grid.
    if (!chart.predictive.isEmpty()) PlotPredictiveLine(chart.predictive);

    Rule({kLeft, kHighestThreshold}, {kRight, kHighestThreshold}, Qt::black, Qt::SolidLine);

    constexpr double kLabelsEnd = 3.7;
    Label("dB", {kLabelsEnd, -19}, Qt::AlignRight);
    for (int level = kLowestThreshold; level <= kHighestThreshold; level += kLevelStep) {
      const double y = level;
      // The highest level already has its solid black line from above.
      if (level < kHighestThreshold) Rule({kLeft, y}, {kRight, y}, kLevelLineColour, Qt::DotLine);
      Label(QString::number(level), {kLabelsEnd, y}, Qt::AlignRight);
    }
  }

  void FillBands(const BandColours& colours) {
    // Without smoothing, neighbouring bands meet at a clean edge instead of blending into a seam.
    painter_.setRenderHint(QPainter::Antialiasing, false);
    for (const Band band : kBands) {
      painter_.fillRect(QRectF(At(kFrequencies.front(), kBandLooks[band].from),
                               At(kFrequencies.back(), kBandLooks[band].to)),
                        colours[band]);
    }
  }

  // Each of the three lines joins the points on either side of one that it lacks.
  void PlotPredictiveLine(const PredictiveBand& band) {
    // One closed outline: better levels are added at the end and worse ones at the front. Two
    // frequencies A and B give worse B, worse A, better A, better B, which runs round the area
    // without crossing itself. The band must therefore come in order of frequency.
    QPolygonF outline;
    QPolygonF centre;
    for (const PredictedLevels& levels : band) {
      if (levels.better) outline.append(At(levels.frequency, *levels.better));
      if (levels.worse) outline.prepend(At(levels.frequency, *levels.worse));
      if (levels.median) centre.append(At(levels.frequency, *levels.median));
    }
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(kPredictiveColour);
    painter_.drawPolygon(outline);
    painter_.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    painter_.drawPolyline(centre);
  }

  // Only a frequency that was tested has a line and a label. The lowest one's line is the axis.
  void PlotFrequencies(const EarChart& chart) {
    for (const Frequency frequency : kFrequencies) {
      if (!chart.current[frequency] && !chart.previous[frequency]) continue;
      const double x = ScaleX(frequency);
      if (frequency != kFrequencies.front()) {
        Rule({x, kLowestThreshold}, {x, kHighestThreshold}, kFrequencyLineColour, Qt::DotLine);
      }
      Label(kFrequencyLabels[frequency], {x, 128}, Qt::AlignHCenter);
    }
  }

  void PlotResults(const EarThresholds& thresholds, const TraceLook& look) {
    QPolygonF points;
    for (const Frequency frequency : kFrequencies) {
      // An untested frequency adds no point, so the line runs straight between its neighbours.
      if (const std::optional<int> level = thresholds[frequency]) points.append(At(frequency, *level));
    }
    QPen pen(look.colour, 1.25, look.line, Qt::RoundCap, Qt::RoundJoin);
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setBrush(Qt::NoBrush);
    painter_.setPen(pen);
    painter_.drawPolyline(points);

    // Symbols are drawn solid even for the previous test, whose dotted pen would break them up. A
    // single tested frequency has no line and shows by its symbol alone.
    pen.setStyle(Qt::SolidLine);
    painter_.setPen(pen);
    for (const QPointF point : std::as_const(points)) DrawSymbol(point, look);
  }

  void DrawSymbol(QPointF centre, const TraceLook& look) {
    // Subtracting the place of the scale's origin turns a position into a distance. At the nominal
    // size a reach of {2, 2} becomes about 7.5 by 3.3 units.
    const QPointF reach = Place(area_, look.reach) - Place(area_, {});
    if (look.symbol == Symbol::Circle) return painter_.drawEllipse(centre, reach.x(), reach.x());
    const QPointF mirrored(reach.x(), -reach.y());
    painter_.drawLine(centre - reach, centre + reach);
    painter_.drawLine(centre - mirrored, centre + mirrored);
  }

  // A level or upright line. On a screen it covers whole pixels, so that it is sharp at any scaling.
  void Rule(QPointF from, QPointF to, const QColor& colour, Qt::PenStyle style) {
    QPen pen(colour, 0.7, style, Qt::FlatCap);
    // Dash lengths count in pen widths: one drawn, three left out.
    if (style == Qt::DotLine) pen.setDashPattern({1, 3});
    if (painter_.paintEngine()->type() == QPaintEngine::Raster) {
      // The cosmetic pen is not scaled by the painter, so its width is worked out in device pixels
      // here, and is at least one. At a scale of 3, 0.7 gives 2.1 and so 2 pixels. Other paint
      // engines keep the 0.7 units.
      pen.setWidthF(std::max(1.0, std::round(pen.widthF() * painter_.deviceTransform().m11())));
      pen.setCosmetic(true);
    }
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setPen(pen);
    painter_.drawLine(Place(area_, from), Place(area_, to));
  }

  void Label(const QString& text, QPointF anchor, Qt::AlignmentFlag alignment) {
    painter_.setPen(Qt::black);
    // The rectangle has no size, so the alignment places the text about the anchor: AlignRight
    // ends it there, and AlignHCenter centres it. Without TextDontClip nothing would fit.
    painter_.drawText(QRectF(Place(area_, anchor), QSizeF(0, 0)),
                      alignment | int{Qt::AlignVCenter} | Qt::TextDontClip, text);
  }

  QPointF At(Frequency frequency, double level) const { return ChartPoint(area_, frequency, level); }

  QPainter& painter_;
  const QRectF area_;
};

}  // namespace

void PaintChart(QPainter& painter, const QRectF& area, const EarChart& chart, double maxLineWidth) {
  // An empty area would give a scale of zero or less, by which the size is divided below.
  if (area.isEmpty() || !painter.isActive()) return;
  // The tighter direction sets the size of lines and labels: 760 by 390 gives 2 and 1.5, and so
  // 1.5 unless `maxLineWidth` is less. The limit holds back lines and lettering only, as the chart
  // still fills the area.
  const double unit =
      std::min({area.width() / kNominalSize.width(), area.height() / kNominalSize.height(), maxLineWidth});
  painter.save();
  painter.translate(area.topLeft());
  painter.scale(unit, unit);
  ChartPainter(painter, area.size() / unit).Paint(chart);
  painter.restore();
}

QPointF ChartPoint(const QRectF& area, Frequency frequency, double level) {
  return Place(area, {ScaleX(frequency), level});
}

QColor EarColour(Ear ear) { return kCurrentLooks[ear].colour; }

QString BandMeaning(std::optional<Band> band) { return band ? kBandLooks[*band].meaning : "Normal Hearing"; }

void DrawColourKey(QPainter& painter, const QRectF& area, const BandColours& colours) {
  // One row for each band and one more for normal hearing.
  QRectF swatch(area.topLeft(), QSizeF(0.3 * area.width(), area.height() / (kBands.size() + 1)));
  // Moves the swatch down after each row, so the order of the calls is the order of the key.
  const auto addRow = [&](const QColor& colour, const QString& meaning) {
    painter.fillRect(swatch, colour);
    painter.drawText(swatch.translated(swatch.width() + 5, 0), Qt::AlignVCenter | Qt::TextDontClip, meaning);
    swatch.translate(0, swatch.height());
  };
  painter.save();
  painter.fillRect(area, Qt::white);
  painter.setFont(ChartFont(8 * 96.0 / 72, QFont::Normal));
  painter.setPen(Qt::black);
  addRow(Qt::white, BandMeaning(std::nullopt));
  for (const Band band : kBands) addRow(colours[band], BandMeaning(band));
  painter.setPen(kAxisColour);
  // The swatch has moved only downwards, so its right edge still marks the border between colours
  // and meanings.
  painter.drawLine(QLineF(swatch.right(), area.top(), swatch.right(), area.bottom()));
  painter.restore();
}

}  // namespace selvanix::mirelton
