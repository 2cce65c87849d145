/*
 * Paints a test record on one sheet and sends it to the default printer. Positions are given in
 * millimetres on a fixed layout, and Page turns them into device units with a scale taken from the
 * painter's device. PaintAudiogramPage starts the painter, writes the details, then draws the
 * numbers and chart of each ear; PrintAudiogram only prepares the printer and reports failure.
 */
#include "dualKX470/ui/printed_page.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "dualKX470/ui/chart_painter.h"

namespace selvanix::kx470 {
namespace {

// All in millimetres.
constexpr QSizeF kLayoutSize(210, 296);
constexpr double kFirstLine = 16;
constexpr double kLineSpacing = 4.3;
constexpr double kChartWidth = 85;
constexpr double kChartTop = 77;
// This gives about 69.7, so a chart that starts at 77 ends near 146.7.
constexpr double kChartHeight = 130 * 59.0 / 110;
// With a width of 85 the charts span 13 to 98 and 111 to 196, which leaves 13 between them.
constexpr EnumArray<Ear, double, 2> kChartLeft{{13, 111}};

class Page {
 public:
  // The painter must already be active, because its device gives the scale: a device 2100 units
  // wide has 10 units to the millimetre. Width and height are scaled separately.
  explicit Page(QPainter& painter)
      : painter_(painter),
        toDevice_(QTransform::fromScale(painter.device()->width() / kLayoutSize.width(),
                                        painter.device()->height() / kLayoutSize.height())) {}

  void WriteDetails(const TestRecord& record, const Settings& settings) const;
  void DrawEar(Ear ear, const TestRecord& record, const Settings& settings) const;

 private:
  // The position is the text's top left corner.
  void Write(double x, double y, const QString& text) const {
    // drawText takes the baseline, so the ascent is added to reach it from the top. Font metrics
    // are in device units, hence the addition after the mapping.
    painter_.drawText(toDevice_.map(QPointF(x, y)) + QPointF(0, painter_.fontMetrics().ascent()), text);
  }

  void WriteBlock(double x, const QStringList& lines) const {
    // An empty text still uses up its line, which keeps the later ones in place: the second line
    // is at 20.3 and the sixth at 37.5.
    for (int i = 0; i < lines.size(); ++i) Write(x, kFirstLine + i * kLineSpacing, lines[i]);
  }

  QPainter& painter_;
  QTransform toDevice_;
};

void Page::WriteDetails(const TestRecord& record, const Settings& settings) const {
  const Patient& patient = record.patient;
  WriteBlock(17, QStringList(patient.addressLines.begin(), patient.addressLines.end()) << patient.postcode);
  Write(17, 47, patient.companyText);
  // Without a birth year the sixth line stays blank, even if a day and month are set.
  WriteBlock(93,
             {patient.reference, patient.surname, patient.forenames, patient.rankText, patient.departmentText,
              patient.birthYearText.isEmpty() ? QString() : patient.BirthDateText()});
  Write(92, 47, record.hearingCategoryText);
  WriteBlock(155,
             {TestTypeName(settings.selectedTestType), record.testDateText, record.testTimeText,
              record.previous.dateText, record.examinerReference, QString::number(record.instrumentSerial)});
  // Level with the sixth line of the block above, 16 + 5 * 4.3 = 37.5, so the calibration date
  // stands beside the instrument's serial number.
  Write(171, 37.5, record.calibrationDateText);
}

void Page::DrawEar(Ear ear, const TestRecord& record, const Settings& settings) const {
  // Kept in millimetres for placing the numbers; the chart gets the same area mapped to device
  // units. Only the selected frequencies have a column.
  const ChartGeometry layout{QRectF(kChartLeft[ear], kChartTop, kChartWidth, kChartHeight),
                             settings.rules.frequencyMask.Selected()};
  for (std::size_t column = 0; column < layout.frequencies.size(); ++column) {
    const Channel channel{ear, layout.frequencies[column]};
    const double x = layout.ColumnLeft(column) + 3;
    Write(x, 55, LevelText(record.previous.thresholds[channel]));
    Write(x, 60, LevelText(record.readings.thresholds[channel]));
    Write(x, 68, FrequencyLabel(channel.frequency));
  }
  PaintEarChart(painter_, {toDevice_.mapRect(layout.area), layout.frequencies}, ear, record, settings,
                Surface::Paper);
}

}  // namespace

bool PaintAudiogramPage(QPaintDevice& sheet, const TestRecord& record, const Settings& settings) {
  QPainter painter;
  if (!painter.begin(&sheet)) return false;
  // QPainter::begin resets the font, so it is set afterwards, and before Page writes, because the
  // metrics depend on it.
  painter.setFont(QFont("Arial", 10));
  const Page page(painter);
  page.WriteDetails(record, settings);
  for (const Ear ear : kEars) page.DrawEar(ear, record, settings);
  return painter.end();
}

void PrintAudiogram(const TestRecord& record, const Settings& settings, Prompts& prompts) {
  const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
  if (defaultPrinter.isNull()) return prompts.Warn("Nothing was printed: there is no default printer.");
  QPrinter printer(defaultPrinter, QPrinter::HighResolution);
  printer.setDocName("Gram");
  // Puts the origin at the corner of the paper instead of the printable area, as the layout is
  // measured from the edge of the sheet.
  printer.setFullPage(true);
  if (!PaintAudiogramPage(printer, record, settings)) prompts.Warn("The audiogram could not be printed.");
}

}  // namespace selvanix::kx470
