/*
 * Measures, wraps and places a report's texts, and breaks them into pages. The Add methods claim
 * room through Take(), which moves top_ down and lets KeepTogether() start a page when the room is
 * short; the Draw methods only paint at a given place. Without a painter the same calls still move
 * top_ and count pages, so a counting run breaks pages where the painting run does. Each new page
 * gets its head and foot first, then whatever was registered for every page.
 */
#include "mirelton/patients/report_pages.h"

#include <algorithm>

#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QTextLayout>

#include "mirelton/core/dash.h"
#include "mirelton/core/product.h"
#include "platform/dates.h"
#include "platform/text_files.h"

namespace selvanix::mirelton {
namespace {

// An inch is 254 tenths of a millimetre and 72 points, so 9 points become 31.75 units, set as a
// font of 32 pixels.
constexpr double kUnitsPerPoint = 254.0 / 72;
constexpr QSize kA4(2100, 2970);
constexpr int kMargin = 110;
constexpr int kHeadHeight = 130;
constexpr int kFootHeight = 55;
constexpr int kPadding = 10;  // to the left and right of a text
constexpr int kRuleWidth = 2;
constexpr QColor kAccentColour(0x1F, 0x6F, 0x8B);

// Sized in the page's own unit and unhinted, a text measures the same on every device.
QFont FontOf(const TextStyle& style) {
  static const QStringList kFamilies{"Arial", "Liberation Sans"};
  QFont font(kFamilies);
  font.setPixelSize(qRound(style.points * kUnitsPerPoint));
  font.setBold(style.bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

// The largest style in the row sets the height for all its cells: 9 points give 31.75 * 1.3,
// rounded to 41.
int LineHeight(const QList<Cell>& cells) {
  constexpr double kLeading = 1.3;
  double points = 0;
  for (const Cell& cell : cells) points = std::max(points, cell.style.points);
  return qRound(points * kUnitsPerPoint * kLeading);
}

QList<QStringList> WrapTexts(const QList<Cell>& cells) {
  QList<QStringList> texts;
  for (const Cell& cell : cells) texts << WrapText(cell);
  return texts;
}

int LineCount(const QList<QStringList>& texts) {
  qsizetype count = 0;
  for (const QStringList& lines : texts) count = std::max(count, lines.size());
  return static_cast<int>(count);
}

}  // namespace

QString FullName(const Patient& patient) {
  QStringList names{patient.forenames, patient.surname};
  names.removeIf([](const QString& name) { return IsEmptyOrDash(name.trimmed()); });
  return names.join(' ');
}

QString ReportSubject(const Patient& patient, QDate testDate) {
  return QString("%1, %2, on %3").arg(patient.patNo, DashIfEmpty(FullName(patient)), FormatDate(testDate));
}

QString PageCaption(int page, int pageCount) { return QString("Page %1 of %2").arg(page).arg(pageCount); }

QSize ReportPageSize(QPageLayout::Orientation orientation) {
  return (orientation == QPageLayout::Portrait ? kA4 : kA4.transposed()) - 2 * QSize(kMargin, kMargin);
}

QStringList WrapText(const Cell& cell) {
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  QStringList lines;
  for (const QString& paragraph : SplitLines(QString(cell.text).replace('\t', ' '))) {
    QTextLayout layout(paragraph, FontOf(cell.style));
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      // Takes off the same padding that DrawText() insets, so that a wrapped line fits when drawn:
      // a cell 215 wide wraps at 195. The width must be set before the next createLine(), which
      // continues where this line ends.
      line.setLineWidth(cell.width - 2 * kPadding);
      lines << paragraph.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
  }
  return lines.isEmpty() ? QStringList{QString()} : lines;
}

int RowHeight(const QList<Cell>& cells) { return LineCount(WrapTexts(cells)) * LineHeight(cells); }

ReportPages::ReportPages(const Report& report, int pageCount, PageStarter startPage)
    : report_(report),
      pageCount_(pageCount),
      startPage_(std::move(startPage)),
      size_(ReportPageSize(report.orientation)) {
  // Nothing is registered for every page yet, so the first page gets only its head and foot here.
  // The report is held by reference and must outlive this object.
  StartPage();
}

int ReportPages::HeightLeft() const { return size_.height() - kFootHeight - top_; }

void ReportPages::AddOnEveryPage(std::function<void()> add) {
  // Replaces what was registered before. The call that follows serves the current page, whose
  // start has already passed.
  addOnEveryPage_ = std::move(add);
  addOnEveryPage_();
}

void ReportPages::KeepTogether(int height) {
  if (height > HeightLeft()) StartPage();
}

QRect ReportPages::Take(int height) {
  // Must come before top_ is used, as a new page resets it.
  KeepTogether(height);
  top_ += height;
  return {0, top_ - height, Width(), height};
}

void ReportPages::AddHeading(const QString& text) {
  // A heading is never the last thing on its page.
  KeepTogether(3 * kHeadingHeight);
  DrawHeading(Take(kHeadingHeight), text);
}

void ReportPages::AddUnderHeading(const QString& heading, const std::function<void()>& add) {
  AddHeading(heading);
  // The earlier function is kept and run first on further pages, so column heads or an outer
  // heading stand above the continued one. Putting it back afterwards lets these calls nest.
  const std::function<void()> before = addOnEveryPage_;
  addOnEveryPage_ = [this, before, continued = heading + " (continued)"] {
    if (before) before();
    AddHeading(continued);
  };
  add();
  addOnEveryPage_ = before;
}

void ReportPages::AddRow(const QList<Cell>& cells, const QColor& fill) {
  constexpr int kLinesKeptTogether = 6;
  const QList<QStringList> texts = WrapTexts(cells);
  const int lineCount = LineCount(texts);
  const int lineHeight = LineHeight(cells);
  // A row of up to six lines moves to the next page whole: six lines of 9 points need 6 * 41 = 246
  // units. A longer row needs room for just its first line, and may then break between any two
  // lines, because each takes its own band below.
  KeepTogether((lineCount <= kLinesKeptTogether ? lineCount : 1) * lineHeight);
  for (int line = 0; line < lineCount; ++line) {
    const QRect band = Take(lineHeight);
    // The fill goes down before the text, which it would otherwise cover.
    if (fill.isValid()) DrawBox(band, fill);
    DrawLineOfRow(band.topLeft(), cells, texts, line);
  }
}

void ReportPages::DrawHeading(const QRect& area, const QString& text, const QColor& colour) {
  const QRect line = area.adjusted(0, 22, 0, -10);
  DrawText(line, text, {.points = 10, .bold = true, .colour = colour.isValid() ? colour : kAccentColour});
  DrawRule(line.bottomLeft(), line.width());
}

// Takes no room and never breaks the page, which lets the page head use it while top_ is still
// being worked out.
void ReportPages::DrawRow(QPoint topLeft, const QList<Cell>& cells) {
  const QList<QStringList> texts = WrapTexts(cells);
  for (int line = 0; line < LineCount(texts); ++line) {
    DrawLineOfRow(topLeft + QPoint(0, line * LineHeight(cells)), cells, texts, line);
  }
}

void ReportPages::DrawText(const QRect& area, const QString& line, const TextStyle& style) {
  // There is no painter while pages are only counted.
  if (!painter_ || line.isEmpty()) return;
  painter_->setFont(FontOf(style));
  painter_->setPen(style.colour);
  painter_->drawText(QRectF(area.adjusted(kPadding, 0, -kPadding, 0)),
                     style.align | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, line);
}

void ReportPages::DrawBox(const QRect& area, const QColor& fill, const QColor& outline) {
  Paint([&](QPainter& painter) {
    painter.setPen(outline.isValid() ? QPen(outline, kRuleWidth) : QPen(Qt::NoPen));
    painter.setBrush(fill.isValid() ? QBrush(fill) : QBrush());
    painter.drawRect(QRectF(area));
  });
}

void ReportPages::DrawRule(QPoint from, int length, const QColor& colour) {
  DrawBox({from, QSize(length, kRuleWidth)}, colour);
}

// Restores the painter's state, so pens, brushes and hints set inside do not leak into later
// drawing. While pages are only counted `paint` is not run at all, so it must not do anything the
// layout depends on.
void ReportPages::Paint(const std::function<void(QPainter&)>& paint) {
  if (!painter_) return;
  painter_->save();
  paint(*painter_);
  painter_->restore();
}

// The order matters: the foot prints the new page number, and the head sets top_, from which the
// registered function then adds its rows.
void ReportPages::StartPage() {
  painter_ = startPage_();
  ++pageNumber_;
  DrawHeadAndFoot();
  if (addOnEveryPage_) addOnEveryPage_();
}

void ReportPages::DrawHeadAndFoot() {
  constexpr int kLogoSize = 100;
  constexpr int kTextLeft = kLogoSize + 15;
  constexpr int kIssuerWidth = 640;
  constexpr TextStyle kSmall{.points = 7.5, .colour = kCaptionColour};

  Paint([](QPainter& painter) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRect(0, 0, kLogoSize, kLogoSize), QGuiApplication::windowIcon().pixmap(256));
  });
  const int titleWidth = Width() - kTextLeft - kIssuerWidth;
  constexpr int kTitleHeight = 58;
  DrawText({kTextLeft, 0, titleWidth, kTitleHeight}, report_.title, {.points = 14, .bold = true});
  const QList<Cell> subject{{report_.subject, titleWidth}};
  const QList<Cell> issuer{
      {report_.issuer, kIssuerWidth, {.points = 10, .bold = true, .align = Qt::AlignRight}}};
  DrawRow({kTextLeft, kTitleHeight}, subject);
  DrawRow({Width() - kIssuerWidth, kPadding}, issuer);
  constexpr int kGap = 30;
  // The body starts below the taller of the two texts. A subject of one 9-point line needs 58 + 41
  // + 30 = 129, so the minimum of 130 holds; with two lines the body starts at 170.
  top_ = std::max({kHeadHeight, kTitleHeight + RowHeight(subject) + kGap, RowHeight(issuer) + kGap});
  DrawBox({0, top_ - 2 * kPadding + 2, Width(), 2 * kRuleWidth}, kAccentColour);

  const QRect foot(0, size_.height() - kFootHeight + 15, Width(), kFootHeight - 15);
  DrawRule(foot.topLeft(), Width());
  TextStyle style = kSmall;
  // The three foot texts share one rectangle and differ only in alignment.
  DrawText(foot, kProductTitle, style);
  style.align = Qt::AlignHCenter;
  DrawText(foot, "Printed " + FormatDate(report_.printedOn), style);
  style.align = Qt::AlignRight;
  DrawText(foot, PageCaption(pageNumber_, pageCount_), style);
}

void ReportPages::DrawLineOfRow(QPoint topLeft, const QList<Cell>& cells, const QList<QStringList>& texts,
                                int line) {
  QRect area(topLeft, QSize(0, LineHeight(cells)));
  for (qsizetype i = 0; i < cells.size(); ++i) {
    area.setWidth(cells[i].width);
    // A cell with fewer lines than the row yields an empty string here, which DrawText() skips.
    DrawText(area, texts[i].value(line), cells[i].style);
    area.translate(cells[i].width, 0);
  }
}

}  // namespace selvanix::mirelton
