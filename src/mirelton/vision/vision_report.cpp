/*
 * Lays out a stored vision test as a printed form. VisionReport reads the whole test into a
 * FormData, and Compose later draws from that without the database. Compose works down the page:
 * details, comments, the blocks of scales, signatures, then any comments left over. ReportPages
 * keeps the position, so each AddRow or Take moves what follows, and the order of the calls is the
 * order on paper.
 */
#include "mirelton/vision/vision_report.h"

#include <QPainter>

#include "mirelton/core/dash.h"
#include "mirelton/patients/patient_store.h"
#include "mirelton/vision/vision_form_rows.h"
#include "mirelton/vision/vision_store.h"
#include "platform/dates.h"

namespace selvanix::mirelton {
namespace {

constexpr TextStyle kCaption{.points = 7.5, .bold = true, .colour = kCaptionColour};
constexpr int kCaptionWidth = 190;
// The most lines that comments may fill on the form, counting the notice that they continue.
constexpr int kCommentLines = 4;
constexpr int kBlockGap = 12;
constexpr int kSignatureHeight = 150;
constexpr int kNameWidth = 70;
constexpr int kTestNoWidth = 60;
constexpr int kTitleWidth = 340;

// AddDetails unpacks the members by position and VisionReport fills them the same way, so their
// order matters in both places.
struct FormData {
  Patient patient;
  TestDetails details;
  VisionResults results;
};

QString YesOrNo(bool yes) { return yes ? strings::kYes : strings::kNo; }

void AddDetails(ReportPages& pages, const FormData& data) {
  const auto& [patient, details, results] = data;
  // `width` is that of caption and value together; the value gets what the caption leaves.
  const auto field = [](const char* caption, const QString& value, int width,
                        int captionWidth = kCaptionWidth) {
    return QList<Cell>{{caption, captionWidth, kCaption}, {value, width - captionWidth}};
  };
  constexpr int kWideCaption = 370;
  const int half = pages.Width() / 2;
  const int quarter = half / 2;
  // Two quarters, not a half, so that the right-hand fields start at the same place in each row.
  // With a width of 1002 a half is 501 but two quarters are 500.
  pages.AddRow(field("NAME", FullName(patient), 2 * quarter) +
               field("DATE", FormatDate(details.key.moment.date), half, kWideCaption));
  pages.AddRow(field("DEPT", details.employment.deptUnit, 2 * quarter) +
               field("PAT NO", patient.patNo, half, kWideCaption));
  pages.AddRow(field("DOB", DashIfEmpty(FormatDate(patient.dateOfBirth)), quarter) +
               field("SEX", SexText(patient.sex), quarter) +
               field("CONTACT LENSES", YesOrNo(results.contacts), quarter, kWideCaption) +
               field("CHANGE IN RX", YesOrNo(results.changeInRx), quarter, kWideCaption));
  pages.AddRow(field("GLASSES", YesOrNo(results.glasses), quarter) +
               field("TYPE", results.glassesType, quarter) +
               field("LAST EXAM BY DOCTOR", DashIfEmpty(FormatDate(results.lastExam)), half, kWideCaption));
}

void AddComments(ReportPages& pages, const QStringList& lines) {
  pages.AddRow({{"COMMENTS", kCaptionWidth, kCaption}, {lines.join('\n'), pages.Width() - kCaptionWidth}});
}

void DrawScale(ReportPages& pages, const QRect& area, const FormRow& row) {
  const bool isScale = row.kind == FormRow::Kind::Scale;
  int spans = 0;
  for (const FormCell& cell : row.cells) spans += cell.span;
  // Each edge comes from the total of spans before it, not from adding up rounded widths, so
  // neighbours meet and the last cell ends at the area's edge. A width of 100 over 3 spans gives
  // edges at 0, 33, 66 and 100. A row without cells never gets to the division.
  const auto edge = [&](int span) { return area.left() + area.width() * span / spans; };

  for (int start = 0; const FormCell& cell : row.cells) {
    const QRect box(edge(start), area.top(), edge(start + cell.span) - edge(start), area.height());
    start += cell.span;
    // The mark comes first: a marked cell is black with white text in either kind of row.
    // Otherwise captions are shaded and scale cells get an invalid colour in place of a fill.
    pages.DrawBox(box, cell.marked ? Qt::black : isScale ? QColor() : kShadeColour, kRuleColour);
    pages.DrawText(box, cell.text,
                   {.points = isScale ? 8.5 : 7.5,
                    .bold = cell.marked,
                    .align = Qt::AlignHCenter,
                    .colour = cell.marked ? Qt::white : Qt::black});
  }
}

// The name runs up the left edge.
void DrawBlockName(ReportPages& pages, const QRect& area, const QString& name) {
  pages.DrawBox(area, kShadeColour);
  pages.Paint([&](QPainter& painter) {
    // Once the origin is at the bottom left and turned by -90 degrees, x runs up the page and y to
    // the right. The box therefore swaps its sides: a strip 70 wide and 400 high becomes 400 by
    // 70.
    painter.translate(area.bottomLeft());
    painter.rotate(-90);
    pages.DrawText({QPoint(), area.size().transposed()}, name,
                   {.points = 8, .bold = true, .align = Qt::AlignHCenter});
  });
}

void AddBlock(ReportPages& pages, const FormBlock& block, int rowHeight) {
  pages.Take(kBlockGap);
  // The block is taken in one piece, as its name and its frame run the full height of its rows.
  const QRect area = pages.Take(static_cast<int>(block.rows.size()) * rowHeight);
  DrawBlockName(pages, {area.topLeft(), QSize(kNameWidth, area.height())}, block.name);
  QRect line(kNameWidth, area.top(), area.width() - kNameWidth, rowHeight);
  for (const FormRow& row : block.rows) {
    pages.DrawText({line.topLeft(), QSize(kTestNoWidth, rowHeight)}, row.testNo,
                   {.points = 8.5, .align = Qt::AlignHCenter, .colour = kCaptionColour});
    pages.DrawText(line.adjusted(kTestNoWidth, 0, 0, 0), row.title,
                   {.points = 8.5, .bold = row.kind == FormRow::Kind::Scale});
    DrawScale(pages, line.adjusted(kTestNoWidth + kTitleWidth, 0, 0, 0), row);
    line.translate(0, rowHeight);
  }
  // Drawn last, so that the frame lies over the rules of the cells that touch it.
  pages.DrawBox(area, {}, Qt::black);
}

void AddSignatures(ReportPages& pages) {
  constexpr int kLineLength = 900;
  constexpr int kTextHeight = 35;
  // This is 150 - 70 + 10 = 90 below the top of the strip. "Signed" stands in the 35 above the
  // rule and the signers' captions in the 35 below it.
  const int lineTop = pages.Take(kSignatureHeight).top() + kSignatureHeight - 2 * kTextHeight + 10;
  int left = kNameWidth + kTestNoWidth;
  pages.DrawText({left, lineTop - kTextHeight, kTitleWidth, kTextHeight}, "Signed",
                 {.points = 8.5, .bold = true});
  // Now 70 + 60 + 340 = 470, where the scales above begin, so the employee's line starts level
  // with them.
  left += kTitleWidth;
  pages.DrawText({0, lineTop + kTextHeight, pages.Width(), kTextHeight},
                 "For slides, lenses and servicing, contact your Selvanix supplier.",
                 {.points = 6.5, .align = Qt::AlignHCenter, .colour = kCaptionColour});
  for (const auto& [signer, start] :
       {std::pair("Employee", left), std::pair("Test Administrator", pages.Width() - kLineLength)}) {
    pages.DrawRule({start, lineTop}, kLineLength, Qt::black);
    pages.DrawText({start, lineTop, kLineLength, kTextHeight}, signer,
                   {.points = 7.5, .align = Qt::AlignHCenter});
  }
}

// The scales share out whatever room the details have left.
void Compose(ReportPages& pages, const FormData& data) {
  AddDetails(pages, data);
  // The comments keep their lines while they fit, and are run together when they would not.
  const int width = pages.Width() - kCaptionWidth;
  QStringList comments = WrapText({data.details.notes.trimmed(), width});
  if (comments.size() > kCommentLines) comments = WrapText({data.details.notes.simplified(), width});
  const bool commentsFit = comments.size() <= kCommentLines;
  // Of six lines, the first three and the notice go here, and the other three follow the
  // signatures. The slice at the end must start where this one stops.
  AddComments(pages,
              commentsFit ? comments : comments.first(kCommentLines - 1) << "(continued on the next page)");

  const QList<FormBlock> blocks = VisionFormBlocks(data.results);
  int rowCount = 0;
  // Measured only now, with details and comments placed. The signatures and the gap above each
  // block are set aside before the rest is shared.
  int room = pages.HeightLeft() - kSignatureHeight;
  for (const FormBlock& block : blocks) {
    rowCount += static_cast<int>(block.rows.size());
    room -= kBlockGap;
  }
  // The rows of all blocks get the same height, rounded down. With 30 rows and a room of 1202 each
  // is 40 high, and the 2 left over stay empty.
  for (const FormBlock& block : blocks) AddBlock(pages, block, room / rowCount);
  AddSignatures(pages);
  if (!commentsFit) AddComments(pages, comments.sliced(kCommentLines - 1));
}

}  // namespace

Report VisionReport(const Services& services, const TestKey& test) {
  Database& database = services.database;
  RefuseUntoldTest(database, Side::Vision, test);
  const std::optional<VisionResults> results = FindVisionResults(database, test);
  // A blank form would say that the patient was not referred.
  if (!results) throw Error(ErrorNumber::NoCurrentRecord, "The results of this test are missing.");

  const FormData data{ReadPatient(database, test.patNo), ReadTestDetails(database, Side::Vision, test),
                      *results};
  // `compose` captures the data by value, because it can run after this function has returned and
  // its local is gone.
  return {.name = "Vision " + data.patient.patNo,
          .title = "Titmus Vision Tester Occupational Record Form",
          .subject = ReportSubject(data.patient, test.moment.date),
          .printedOn = services.clock.Today(),
          .orientation = QPageLayout::Landscape,
          .compose = [data](ReportPages& pages) { Compose(pages, data); }};
}

}  // namespace selvanix::mirelton
