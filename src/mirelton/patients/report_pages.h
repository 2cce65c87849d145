#pragma once

#include <functional>

#include <QColor>
#include <QDate>
#include <QPageLayout>
#include <QRect>
#include <QStringList>

#include "mirelton/core/rows.h"

class QPainter;

// The page layout that all reports share. Lengths are tenths of a millimetre on A4, from the top left
// corner inside the margins.
namespace selvanix::mirelton {

class ReportPages;

struct Report {
  QString name;  // of the print job and of the preview's window

  // On every page: the first three at its head, the date at its foot.
  QString title;
  QString subject;
  QString issuer;
  QDate printedOn;

  QPageLayout::Orientation orientation = QPageLayout::Portrait;

  // Run once to count the pages and again to paint them, so it must lay out the same every time.
  std::function<void(ReportPages&)> compose;
};

// Forenames and surname, without the dash of a name that nobody filled in.
QString FullName(const Patient& patient);

// Says whose test it is, for pages that have come apart.
QString ReportSubject(const Patient& patient, QDate testDate);

QString PageCaption(int page, int pageCount);

struct TextStyle {
  double points = 9;
  bool bold = false;
  Qt::AlignmentFlag align = Qt::AlignLeft;
  QColor colour{0, 0, 0};
};

struct Cell {
  QString text;
  int width = 0;
  TextStyle style;
};

inline constexpr QColor kCaptionColour(0x55, 0x5F, 0x66);
inline constexpr QColor kRuleColour(0xA9, 0xB2, 0xB8);
inline constexpr QColor kShadeColour(0xEC, 0xF1, 0xF4);

// A4 without its margins.
QSize ReportPageSize(QPageLayout::Orientation orientation);

// The lines into which a cell's text breaks. There is always one.
QStringList WrapText(const Cell& cell);

int RowHeight(const QList<Cell>& cells);

// Fills a report's pages from top to bottom, starting a new one whenever the next thing does not fit.
class ReportPages {
 public:
  // Starts a page and gives its painter, or null for a page that is only counted.
  using PageStarter = std::function<QPainter*()>;

  ReportPages(const Report& report, int pageCount, PageStarter startPage);

  int PageNumber() const { return pageNumber_; }
  int Width() const { return size_.width(); }
  int Top() const { return top_; }
  int HeightLeft() const;

  // Adds something, such as column heads, now and at the top of every further page.
  void AddOnEveryPage(std::function<void()> add);

  // Starts a new page unless this one has that much room.
  void KeepTogether(int height);

  // The next band of the page's whole width.
  QRect Take(int height);

  void AddHeading(const QString& text);

  // The heading, then what `add` adds, with the heading marked as continued on each further page.
  void AddUnderHeading(const QString& heading, const std::function<void()>& add);

  // Cells side by side, their texts wrapped. A very tall row continues on the next page.
  void AddRow(const QList<Cell>& cells, const QColor& fill = {});

  // These draw on the current page and take no room.
  void DrawHeading(const QRect& area, const QString& text, const QColor& colour = {});
  void DrawRow(QPoint topLeft, const QList<Cell>& cells);
  void DrawText(const QRect& area, const QString& line, const TextStyle& style);
  void DrawBox(const QRect& area, const QColor& fill, const QColor& outline = {});
  void DrawRule(QPoint from, int length, const QColor& colour = kRuleColour);
  void Paint(const std::function<void(QPainter&)>& paint);

  static constexpr int kHeadingHeight = 80;

 private:
  void StartPage();
  void DrawHeadAndFoot();
  void DrawLineOfRow(QPoint topLeft, const QList<Cell>& cells, const QList<QStringList>& texts, int line);

  const Report& report_;
  const int pageCount_;
  const PageStarter startPage_;
  const QSize size_;
  std::function<void()> addOnEveryPage_;
  QPainter* painter_ = nullptr;
  int pageNumber_ = 0;
  int top_ = 0;
};

}  // namespace selvanix::mirelton
