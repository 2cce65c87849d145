/*
 * Turns the results of one test into four blocks of rows, each scale written out in full with the
 * patient's result marked. Most scales go through Cells, whose codes start at 1, so a result of 0
 * or one past the end marks nothing. The helpers share no state; VisionFormBlocks gives them the
 * results of the right distance and sets the order of the rows.
 */
#include "mirelton/vision/vision_form_rows.h"

#include <functional>

#include "mirelton/core/string_table.h"
#include "mirelton/vision/slides.h"

namespace selvanix::mirelton {
namespace {

using enum FormRow::Kind;

// The cells for the codes 1 to `count`, of which the result's is marked.
QList<FormCell> Cells(int count, const std::function<QString(int code)>& textOf, int result = 0) {
  QList<FormCell> cells;
  for (int code = 1; code <= count; ++code) cells.append({textOf(code), code == result});
  return cells;
}

QList<FormCell> Numbers(int count) {
  return Cells(count, [](int code) { return QString::number(code); });
}

// The targets of a slide, with the last one read marked.
QList<FormCell> Letters(std::string_view answers, int count) {
  const int targets = static_cast<int>(answers.size());
  // The count is bounded before it is compared. On a slide of 9 targets a stored 12 becomes 9 and
  // marks the last letter, while -1 becomes 0 and marks none.
  return Cells(
      targets, [answers](int code) { return QString(answers[code - 1]); }, CountShown(count, targets));
}

FormRow BinocularRow(Binocular result) {
  // The cells follow the order of the enum's codes, not the number of cubes. None, or a code
  // outside the enum, leaves all three unmarked.
  return {"1",
          "Binoc. Vision",
          {{"4 Cubes", result == Binocular::Four},
           {"2 Cubes", result == Binocular::Two},
           {"3 Cubes", result == Binocular::Three}}};
}

QList<FormRow> AcuityRows(const ResultsAtDistance& results) {
  const auto row = [&results](const char* testNo, const char* title, Eye eye) {
    return FormRow{testNo, title, Letters(kAcuityAnswers[eye], results.acuity[eye])};
  };
  return {{"", "Target", Numbers(kAcuityLines), Captions},
          row("2", "Both Eyes", Eye::Both),
          row("3", "Right", Eye::Right),
          row("4", "Left", Eye::Left)};
}

FormRow SnellenRow() {
  return {"", "Snellen Equivalents",
          Cells(kAcuityLines, [](int line) { return QString("6/") + kAcuityDenominators.at(line - 1); }),
          Captions};
}

QList<FormRow> DepthRows(int result) {
  return {{"", "", Numbers(kDepthItems), Captions}, {"5", "Stereo  Depth", Letters(kDepthAnswers, result)}};
}

QList<FormRow> ColourRows(const VisionResults& results) {
  FormRow circles{.kind = Captions};
  FormRow numerals{"6", "Colour"};
  for (const Plate plate : kPlates) {
    const auto [circle, numeral] = kPlateNumerals[plate];
    // Only the last caption is compared, so the plates of a circle must be neighbours in kPlates.
    // Two of them give one caption of span 2 above two numerals, and both rows still add up to
    // nine columns.
    if (!circles.cells.isEmpty() && circles.cells.last().text == QString(circle)) {
      ++circles.cells.last().span;
    } else {
      circles.cells.append({QString(circle)});
    }
    // Circle F has no numeral to show, so its cell reads 0.
    numerals.cells.append({plate == Plate::F ? "0" : numeral, results.plates[plate]});
  }
  return {circles, numerals};
}

// The half steps are the blank cells between the numbers.
QList<FormRow> PhoriaRows(const ResultsAtDistance& results) {
  // A blank cell is still marked when the result falls on it: position 4 is the blank between the
  // second and third numbers, at positions 3 and 5.
  const auto text = [](int position) { return position % 2 == 1 ? PhoriaText(position) : QString(); };
  return {{"7", "Vertical", Cells(kVerticalPositions, text, results.vertical)},
          {"8", "Lateral", Cells(kLateralPositions, text, results.lateral)}};
}

QList<FormRow> TestDistanceRows(int result) {
  const auto row = [result](const char* title, const char* unit, int TestDistance::*length) {
    const auto text = [length](int code) {
      return QString::number(kTestDistanceChoices.at(code - 1).*length);
    };
    // The unit takes a cell of its own in front, outside the codes, so code 1 marks the second
    // cell. Both rows use the same result and mark the same column.
    return FormRow{"", title, QList<FormCell>{{unit}} + Cells(kTestDistances, text, result)};
  };
  return {row("TEST DISTANCE", "INCHES", &TestDistance::inches),
          row("", "CM", &TestDistance::centimetres),
          {"", "", {{"CORRECT TEST LENS MUST BE USED FOR THESE TESTS"}}, Captions}};
}

QString Degrees(int angle) { return QString::number(angle) + QChar(0xB0); }

// An extent of 0 leaves the second cell empty, but the cell stays so that the row keeps its width.
QList<FormCell> Total(int extent) { return {{"Total"}, {extent > 0 ? ' ' + Degrees(extent) : QString()}}; }

FormRow PeripheralRow(const char* title, const char* eye, const Lamps& seen) {
  FormRow row{"", title, {{.text = eye, .span = 2}}};
  for (const Lamp lamp : kLamps) {
    if (lamp == Lamp::Nasal45) row.cells.append({"Nasal"});
    row.cells.append({Degrees(kLampDegrees[lamp]), seen[lamp]});
  }
  row.cells << Total(PeripheralExtent(seen));
  return row;
}

QList<FormRow> PeripheralRows(const VisionResults& results) {
  const int extent = PeripheralExtent(results.rightLamps) + PeripheralExtent(results.leftLamps);
  // Every row here adds up to a span of 9, which keeps the columns in line. An eye has 2 for its
  // name, 4 lamps, 1 for "Nasal" and 2 for the total; the others are 2 + 5 + 2 and 1 + 1 + 7. A
  // cell added to one row must be made up in the rest.
  return {PeripheralRow("Perimeter", "Right Temporal", results.rightLamps),
          PeripheralRow("Score", "Left Temporal", results.leftLamps),
          {"", "", QList<FormCell>{{.text = "Both Eyes", .span = 2}, {.span = 5}} + Total(extent)},
          {"", "Referred", {{strings::kYes, results.refer}, {strings::kNo, !results.refer}, {.span = 7}}}};
}

}  // namespace

QList<FormBlock> VisionFormBlocks(const VisionResults& results) {
  const ResultsAtDistance& distant = results.at[Distance::Far];
  const ResultsAtDistance& close = results.at[Distance::Near];
  // The indexes below depend on this order. Depth and colour are stored once, not by distance, and
  // are listed with the far tests; the last block has no name.
  QList<FormBlock> blocks{{"FAR PT 20 ft TESTS"}, {"NEAR PT 14 in"}, {"INTERMEDIATE"}, {}};
  blocks[0].rows << BinocularRow(distant.binocular) << AcuityRows(distant) << SnellenRow()
                 << DepthRows(results.depth) << ColourRows(results) << PhoriaRows(distant);
  blocks[1].rows << BinocularRow(close.binocular) << AcuityRows(close) << PhoriaRows(close);
  blocks[2].rows << TestDistanceRows(results.testDistance) << AcuityRows(results.at[Distance::Intermediate]);
  blocks[3].rows << PeripheralRows(results);
  return blocks;
}

}  // namespace selvanix::mirelton
