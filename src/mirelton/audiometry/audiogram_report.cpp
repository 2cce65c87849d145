/*
 * Prints audiogram reports, one for a single test or many for a listed register. AudiogramReport
 * first reads everything about the test into a ReportData, and hands back a report whose compose
 * function holds a copy of it, so drawing needs no database. Compose then adds the parts from top
 * to bottom: details, charts with their threshold tables, categorisation, notes and questionnaire.
 * BatchPrint builds the reports one by one and adds them to a print job, passing over tests whose
 * reading fails with an Error.
 */
#include "mirelton/audiometry/audiogram_report.h"

#include <algorithm>

#include "mirelton/audiometry/audiogram_store.h"
#include "mirelton/audiometry/chart_painter.h"
#include "mirelton/core/dash.h"
#include "mirelton/patients/address_history.h"
#include "mirelton/patients/patient_store.h"
#include "mirelton/patients/print_job.h"
#include "platform/dates.h"

namespace selvanix::mirelton {
namespace {

constexpr TextStyle kCaption{.points = 8.5, .colour = kCaptionColour};
constexpr TextStyle kValue{.points = 8.5};
constexpr TextStyle kStressed{.points = 8.5, .bold = true};
constexpr TextStyle kLegend{.points = 7, .colour = kCaptionColour};
constexpr int kColumnGap = 30;

// Thresholds are held twice: as stored text for the tables, and parsed inside the charts for the
// curves.
struct ReportData {
  Patient patient;
  Address address;
  TestDetails details;
  ThresholdTexts current;
  std::optional<TestKey> previousTest;
  ThresholdTexts previous;
  PerEar<EarChart> charts;
  QuestionTexts questions;
  Answers answers;
};

ReportData ReadReportData(Database& database, const ReportSources& sources, const TestKey& test) {
  RefuseUntoldTest(database, Side::Audiometry, test);
  const std::optional<ThresholdTexts> thresholds = FindThresholds(database, test);
  // Blank charts would say that nothing was tested.
  if (!thresholds) throw Error(ErrorNumber::NoCurrentRecord, "The results of this test are missing.");
  ReportData data{.patient = ReadPatient(database, test.patNo),
                  .address = ReadAddress(database, test),
                  .details = ReadTestDetails(database, Side::Audiometry, test),
                  .current = *thresholds,
                  .previousTest = FindTestBefore(database, Side::Audiometry, test),
                  .questions = sources.questions,
                  .answers = ReadAnswers(database, test)};
  if (data.previousTest) data.previous = ReadThresholds(database, *data.previousTest);

  const ChartSettings& settings = sources.settings.chart;
  // A stored text that is no number is printed in the table but counts as not tested in the chart.
  const Audiogram current = ParseThresholds(data.current);
  const Audiogram previous = ParseThresholds(data.previous);
  for (const Ear ear : kEars) {
    // Band colours are handed over only when both settings are on. The predictive band goes by the
    // date of the test, not by today's, so a later reprint does not age the patient.
    data.charts[ear] = {
        ear, current[ear], previous[ear],
        settings.bands && settings.printBands ? std::optional(sources.charts.bandColours) : std::nullopt,
        sources.charts.PredictiveBandFor(settings, data.patient.sex, data.patient.dateOfBirth,
                                         test.moment.date)};
  }
  return data;
}

struct Detail {
  QString caption;
  QString value;
  TextStyle style = kValue;
};

struct DetailGroup {
  QString heading;
  int captionWidth;
  int valueWidth;
  QList<Detail> details;
};

// An empty box is stored as a dash.
QString JoinFilled(const Address& address) {
  QStringList lines(address.begin(), address.end());
  // Blank boxes go as well as dashes: "A", "-" and "B" join to two lines.
  lines.removeIf([](const QString& line) { return line.trimmed().isEmpty() || line == u"-"; });
  return lines.join('\n');
}

// The two numbers of a group are the widths of its captions and values. The groups come to 640,
// 660 and 520, and with two gaps of 30 they reach 1880 across. Widening one pushes those to its
// right further along.
QList<DetailGroup> DetailGroups(const ReportData& data) {
  const Patient& patient = data.patient;
  const TestDetails& test = data.details;
  const Employment& job = test.employment;
  return {{strings::kPatient,
           200,
           440,
           {{strings::kPatNo, patient.patNo, kStressed},
            {strings::kSurname, patient.surname, kStressed},
            {strings::kForenames, patient.forenames, kStressed},
            {strings::kDateOfBirth, FormatDate(patient.dateOfBirth)},
            {strings::kSex, SexText(patient.sex)},
            {strings::kAddress, JoinFilled(data.address)}}},
          {"Employment",
           265,
           395,
           {{strings::kCompany, job.company},
            {strings::kLocation, job.location},
            {strings::kDeptUnit, job.deptUnit},
            {strings::kPositionRank, job.positionRank},
            {strings::kStatus, job.status},
            {strings::kDateJoined, FormatDate(job.dateJoined)},
            {strings::kDateLeft, FormatDate(job.dateLeft)},
            {strings::kLeavingReason, job.leavingReason},
            {strings::kLengthOfService, job.serviceLengthText}}},
          {strings::kTest,
           215,
           305,
           {{strings::kDateOfTest, FormatDate(test.key.moment.date), kStressed},
            {strings::kTimeOfTest, FormatTime(test.key.moment.time)},
            {strings::kTestType, test.testType},
            {strings::kExaminer, test.examiner},
            {strings::kSerialNo, test.serialNo},
            {strings::kCalibrated, FormatDate(test.calibrated)},
            {strings::kPreviousTest, FormatDate(test.previousTest)},
            {strings::kRecallDate, FormatDate(test.recallDate), kStressed},
            {"F1", test.userFields[0]},
            {"F2", test.userFields[1]},
            {"F3", test.userFields[2]}}}};
}

void AddDetails(ReportPages& pages, const ReportData& data) {
  const int top = pages.Top();
  int bottom = top;
  for (int left = 0; const DetailGroup& column : DetailGroups(data)) {
    const int width = column.captionWidth + column.valueWidth;
    pages.DrawHeading({left, top, width, ReportPages::kHeadingHeight}, column.heading);
    QPoint place(left, top + ReportPages::kHeadingHeight);
    for (const auto& [caption, value, style] : column.details) {
      const QList<Cell> row{{caption, column.captionWidth, kCaption},
                            {DashIfEmpty(value), column.valueWidth, style}};
      pages.DrawRow(place, row);
      place.ry() += RowHeight(row);
    }
    bottom = std::max(bottom, place.y());
    left += width + kColumnGap;
  }
  // The columns are drawn before their room is taken, because the height is known only now: that
  // of the tallest column.
  pages.Take(bottom - top);
}

constexpr int kThresholdRowHeight = 46;

// Draws three rows, each moving row down by its height. It takes no room itself: AddEars has set
// aside three rows of kThresholdRowHeight below the chart, so a further row needs more there.
void DrawThresholds(ReportPages& pages, QRect row, const ReportData& data, Ear ear) {
  constexpr int kCaptionWidth = 145;
  const int cellWidth = (row.width() - kCaptionWidth) / static_cast<int>(kFrequencyCount);
  const auto draw = [&](const QString& caption, const auto& texts, TextStyle style, const QColor& fill) {
    pages.DrawBox(row, fill, kRuleColour);
    pages.DrawText(row, caption, style);
    // Set after the caption is drawn, so only the cells are centred; style is a copy, and the next
    // row starts afresh.
    style.align = Qt::AlignHCenter;
    QRect cell(row.left() + row.width(), row.top(), cellWidth, row.height());
    // Steps back from the right edge, so what the division leaves over widens the caption. In a
    // row of 925 the cells are (925 - 145) / 11 = 70 wide and start at 155, not 145.
    cell.translate(-cellWidth * static_cast<int>(kFrequencyCount), 0);
    for (const Frequency frequency : kFrequencies) {
      pages.DrawBox(cell, {}, kRuleColour);
      pages.DrawText(cell, texts[frequency], style);
      cell.translate(cellWidth, 0);
    }
    row.translate(0, row.height());
  };
  draw("Hz", kFrequencyLabels, {.points = 8}, kShadeColour);
  draw(strings::kCurrent, data.current[ear], kStressed, {});
  draw(strings::kPrevious, data.previous[ear], kValue, {});
}

QString Legend(const ReportData& data) {
  const auto describe = [](const char* form, Moment moment) {
    return QString(form).arg(FormatDateTime(moment.date, moment.time));
  };
  QString legend =
      describe("Hearing levels in dB HL.   Solid line: current test, %1.", data.details.key.moment);
  if (data.previousTest) legend += describe("   Dotted line: previous test, %1.", data.previousTest->moment);
  // The left ear speaks for both, as ReadReportData asks for the predictive band with the same
  // settings, sex and dates for each ear.
  if (!data.charts[Ear::Left].predictive.isEmpty()) legend += "   Grey: predicted for age and sex.";
  return legend;
}

// The shades of the charts, named as on the screen's colour key.
void AddBandKey(ReportPages& pages, const BandColours& colours) {
  constexpr int kHeight = 36;
  constexpr int kSwatchWidth = 56;
  constexpr int kEntryWidth = 340;
  QList<std::pair<QColor, QString>> entries{{Qt::white, BandMeaning(std::nullopt)}};
  for (const Band band : kBands) entries.append({colours[band], BandMeaning(band)});
  const QRect row = pages.Take(kHeight);
  // Entries start at 10, 350, 690 and so on, each 340 wide with 56 of it for the swatch.
  for (int left = 10; const auto& [colour, meaning] : entries) {
    pages.DrawBox({left, row.top() + 7, kSwatchWidth, kHeight - 14}, colour, kRuleColour);
    pages.DrawText({left + kSwatchWidth, row.top(), kEntryWidth - kSwatchWidth, kHeight}, meaning, kLegend);
    left += kEntryWidth;
  }
}

void AddEars(ReportPages& pages, const ReportData& data) {
  constexpr int kChartHeight = 700;
  // Taken as one block for both ears, which stand side by side: below the heading, the chart and
  // the three rows need 700 + 138 = 838.
  const QRect band = pages.Take(ReportPages::kHeadingHeight + kChartHeight + 3 * kThresholdRowHeight);
  const int width = (band.width() - kColumnGap) / 2;
  for (const Ear ear : kEars) {
    const int left = ear == Ear::Left ? 0 : width + kColumnGap;
    const QRect chart(left, band.top() + ReportPages::kHeadingHeight, width, kChartHeight);
    pages.DrawHeading({left, band.top(), width, ReportPages::kHeadingHeight},
                      ear == Ear::Left ? strings::kLeftEar : strings::kRightEar, EarColour(ear));
    pages.Paint([&](QPainter& painter) { PaintChart(painter, chart, data.charts[ear]); });
    DrawThresholds(pages, {left, chart.top() + kChartHeight, width, kThresholdRowHeight}, data, ear);
  }
  pages.Take(10);
  pages.AddRow({{Legend(data), pages.Width(), kLegend}});
  // Bands are set for both ears or for neither, so looking at the left is enough.
  if (data.charts[Ear::Left].bands) AddBandKey(pages, *data.charts[Ear::Left].bands);
}

void AddSection(ReportPages& pages, const QString& heading, const QString& text, const TextStyle& style) {
  pages.AddUnderHeading(heading, [&] { pages.AddRow({{text.trimmed(), pages.Width(), style}}); });
}

QString AnswerText(const QuestionAnswer& answer) {
  QStringList parts;
  // Yes with the text "left ear" prints as "Yes, left ear". A code other than Yes and No adds no
  // word, so a text then stands by itself, and nothing at all gives a dash.
  if (answer.code == AnswerCode::Yes) parts << strings::kAnswerYes;
  if (answer.code == AnswerCode::No) parts << strings::kAnswerNo;
  if (!answer.text.isEmpty()) parts << answer.text;
  return DashIfEmpty(parts.join(", "));
}

// An answer is printed even when its question has since left the list.
void AddQuestionnaire(ReportPages& pages, const ReportData& data) {
  constexpr int kNumberWidth = 60;
  constexpr int kAnswerWidth = 620;
  QList<QList<Cell>> rows;
  for (int index = 0; index < kQuestionCount; ++index) {
    const QuestionAnswer& answer = data.answers.at(index);
    const QString& question = data.questions.at(index);
    // Skips a number only when it has neither wording nor answer. A question without an answer is
    // still printed, with a dash, and the numbers keep their gaps: with the third skipped, 4
    // follows 2.
    if (question.isEmpty() && answer == QuestionAnswer()) continue;
    rows.append({{QString::number(index + 1), kNumberWidth, kCaption},
                 {question, pages.Width() - kNumberWidth - kAnswerWidth, kValue},
                 {AnswerText(answer), kAnswerWidth, kStressed}});
  }
  // Returns before the heading is added, so that none stands over an empty list.
  if (rows.isEmpty()) return;
  pages.AddUnderHeading(strings::kPageQuestionnaire, [&] {
    for (qsizetype row = 0; row < rows.size(); ++row) {
      // Shades every second printed row, by its place in the list and not by question number, so
      // skipped questions do not upset the pattern.
      pages.AddRow(rows[row], row % 2 == 1 ? kShadeColour : QColor());
    }
  });
}

void Compose(ReportPages& pages, const ReportData& data) {
  AddDetails(pages, data);
  AddEars(pages, data);
  AddSection(pages, strings::kCategorisation, data.details.categorisation, {.points = 10, .bold = true});
  AddSection(pages, strings::kNotes, data.details.notes, kValue);
  AddQuestionnaire(pages, data);
}

// A test that cannot be read is reported with its patient, so that the batch can print the others.
std::optional<Report> ListedReport(const Services& services, const ReportSources& sources,
                                   const TestKey& test) {
  try {
    return AudiogramReport(services, sources, test);
  } catch (const Error& error) {
    // Keeps the error's number and adds the patient number and test date, which tell the user
    // which report the batch lacks.
    const Error named(error.Number(), QString("%1 %2 %3, test of %4.")
                                          .arg(error.Description(), QString(strings::kPatNo), test.patNo,
                                               FormatDateTime(test.moment.date, test.moment.time)));
    services.errors.Report(StandardErrorText(named, " (printaudiogram:954)"));
    return std::nullopt;
  }
}

}  // namespace

// A test that cannot be read throws here, before any of it is drawn. The data is captured by value
// because compose outlives this call.
Report AudiogramReport(const Services& services, const ReportSources& sources, const TestKey& test) {
  const ReportData data = ReadReportData(services.database, sources, test);
  return {.name = "Audiogram " + data.patient.patNo,
          .title = "Audiogram Report",
          .subject = ReportSubject(data.patient, test.moment.date),
          .issuer = sources.pickLists.PrinterName(),
          .printedOn = services.clock.Today(),
          .compose = [data](ReportPages& pages) { Compose(pages, data); }};
}

void BatchPrint(const Services& services, const ReportSources& sources, const Register& listed,
                QPrinter& printer, const std::function<bool(int done)>& goOn) {
  PrintJob job(printer);
  for (int row = 0; row < listed.RecordCount(); ++row) {
    if (const std::optional<Report> report = ListedReport(services, sources, listed.RowAt(row).key)) {
      job.Add(*report);
    }
    // Asked after each row, printed or not, with the number of rows done: 1 after the first. A
    // false ends the batch early, yet Finish below still runs for the reports already added.
    if (!goOn(row + 1)) break;
  }
  job.Finish();
}

}  // namespace selvanix::mirelton
