/*
 * Lays out the listed register as a landscape report, one row for each record. RegisterSummary
 * fills in the texts at once, but the rows are read through a reference whenever compose runs. One
 * column table supplies both the heads and the cells, which keeps them aligned.
 */
#include "mirelton/patients/register_summary.h"

namespace selvanix::mirelton {
namespace {

struct SummaryColumn {
  Column column;
  int width;
};

// The widths add up to 2750, the full width of a landscape page inside its margins (2970 - 2 *
// 110), so a wider column needs a narrower one elsewhere.
constexpr SummaryColumn kSummaryColumns[] = {
    {Column::PatNo, 215},
    {Column::Surname, 320},
    {Column::Forenames, 270},
    {Column::DateOfBirth, 190},
    {Column::Sex, 125},
    {Column::Company, 390},
    {Column::DeptUnit, 260},
    {Column::LastTest, 175},
    {Column::PreviousTest, 210},
    {Column::RecallDate, 180},
    {Column::Categorisation, 415},
};

constexpr double kPoints = 8;

void AddColumnHeads(ReportPages& pages) {
  QList<Cell> cells;
  for (const auto& [column, width] : kSummaryColumns) {
    cells.append({kColumns[column].heading, width, {.points = kPoints, .bold = true}});
  }
  pages.AddRow(cells);
  pages.DrawRule(pages.Take(10).topLeft(), pages.Width(), kCaptionColour);
}

void AddRows(ReportPages& pages, const Register& listed) {
  // Draws the heads at once and again after each page break, so it has to come before the first
  // row.
  pages.AddOnEveryPage([&pages] { AddColumnHeads(pages); });
  for (int index = 0; index < listed.RecordCount(); ++index) {
    const RegisterRow row = listed.RowAt(index);
    QList<Cell> cells;
    for (const auto& [column, width] : kSummaryColumns) {
      // Line breaks and runs of spaces become single spaces, so a cell wraps only for its width.
      cells.append({row.cells[column].simplified(), width, {.points = kPoints}});
    }
    pages.AddRow(cells, index % 2 == 1 ? kShadeColour : QColor());
  }
}

QString DescribeListing(const Register& listed) {
  const RegisterQuery& query = listed.Query();
  QStringList parts{strings::kRecords + QString::number(listed.RecordCount()),
                    query.IsFiltered() ? strings::kFilterOn : strings::kFilterOff};
  if (!query.sortCaption.isEmpty()) parts << strings::kSorted + query.sortCaption;
  return parts.join("     ");
}

}  // namespace

Report RegisterSummary(const Register& listed, QDate today) {
  return {.name = "Register Summary",
          .title = "Register Summary",
          .subject = DescribeListing(listed),
          .printedOn = today,
          .orientation = QPageLayout::Landscape,
          .compose = [&listed](ReportPages& pages) { AddRows(pages, listed); }};
}

}  // namespace selvanix::mirelton
