/*
 * Builds the page of inputs for each kind of step. Ladder boxes report to TestRun::Tick and most
 * other inputs to TestRun::Record; the run then emits Changed, and Follow has each input show what
 * the results or the current ladder now hold. One panel serves all steps of its kind, so its
 * handlers ask the run for the distance when they are called, not when they are built.
 */
#include "mirelton/vision/ui/answer_panels.h"

#include <memory>

#include <QBoxLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QStackedWidget>

#include "mirelton/patients/ui/entry_boxes.h"
#include "mirelton/vision/slides.h"
#include "mirelton/vision/ui/tick_table.h"
#include "mirelton/vision/ui/yes_no_row.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {
namespace {

// Keeps a frame of inputs in step with the run, and locked in browse mode.
void Follow(QWidget* frame, const TestRun& run, StepKind kind, const std::function<void()>& show) {
  // With the frame as context, the connection ends when the frame is destroyed, so show never
  // touches deleted widgets.
  QObject::connect(&run, &TestRun::Changed, frame, [frame, &run, kind, show] {
    // Panels of other kinds are left as they are. They catch up when their step is entered, since
    // that emits Changed too.
    if (run.Step().kind != kind) return;
    LockButtons(frame, !run.Editor().IsEditing());
    show();
  });
}

// The contents stand in the middle of the frame's height.
QGroupBox* MakeCentredFrame(const QString& name, const QString& title, const QWidgetList& contents) {
  QGroupBox* frame = MakeGroup(name, title, contents);
  // Relies on MakeGroup using a box layout; with another kind the cast would give null.
  auto* layout = qobject_cast<QBoxLayout*>(frame->layout());
  layout->insertStretch(0);
  layout->addStretch();
  return frame;
}

// A stretch of 0 keeps a frame near its preferred width, and the others share the spare room in
// proportion to theirs.
QWidget* SideBySide(const QList<std::pair<QWidget*, int>>& stretchedFrames) {
  auto* panel = new QWidget;
  auto* layout = new QHBoxLayout(panel);
  layout->setContentsMargins({});
  for (const auto& [frame, stretch] : stretchedFrames) layout->addWidget(frame, stretch);
  return panel;
}

QStringList Numbers(int count) {
  return TextsFor(count, [](int index) { return QString::number(index + 1); });
}

// Choices count from 0, and codes from 1.
std::optional<int> ChoiceFor(int code) { return code > 0 ? std::optional(code - 1) : std::nullopt; }

QWidget* MakeBinocularPanel(TestRun& run) {
  // The order of the options is the order of the codes: Four is stored as 1, Two as 2 and Three as
  // 3. Moving an option would change what stored results mean.
  auto* options = new OptionRow({{"Option1(0)", "Four"}, {"Option1(1)", "Two"}, {"Option1(2)", "Three"}});
  options->layout()->setSpacing(48);
  QObject::connect(options, &OptionRow::Chosen, &run, [&run](int index) {
    run.Record([&](VisionResults& results) {
      results.at[run.Step().distance].binocular = static_cast<Binocular>(index + 1);
    });
  });
  // A code of 0 stands for no answer and leaves no option chosen.
  Follow(options, run, StepKind::Binocular,
         [options, &run] { options->SetChoice(ChoiceFor(static_cast<int>(run.ResultsHere().binocular))); });

  QGroupBox* frame = MakeCentredFrame("FrameFarBinoc", {}, {options});
  frame->layout()->setAlignment(options, Qt::AlignHCenter);
  return frame;
}

// The names under which a ladder table's three rows are added.
struct LadderNames {
  const char* numbers;
  const char* answers;
  const char* boxes;
};

// Sets both states, so that a label goes back to plain black once its judgement is forgotten.
void MarkAnswer(QLabel* label, bool judged) {
  SetBold(label, judged);
  SetTextColour(label, judged ? Qt::red : Qt::black);
}

// The targets' numbers, the answers expected, which turn red as they are judged, and the boxes.
TickTable* MakeLadderTable(TestRun& run, StepKind kind, const LadderNames& names, std::string_view expected) {
  // The number of targets comes from the answer string, whose length must therefore match the
  // ladder's: IsTicked and IsJudged check no bounds.
  const int count = static_cast<int>(expected.size());
  auto* table = new TickTable;
  table->AddLabels(names.numbers, Numbers(count), "Target");
  const QList<QLabel*> answers = table->AddLabels(
      names.answers, TextsFor(count, [&](int target) { return QChar(expected[target]); }), "Answer");
  table->AddBoxes(names.boxes, Numbers(count));

  QObject::connect(table, &TickTable::Ticked, &run, &TestRun::Tick);
  // All three acuity tables show the current eye's ladder, the hidden ones too. That does no harm,
  // because the stack brings the current eye's slide to the front on the same signal.
  Follow(table, run, kind, [table, answers, count, &run] {
    const Ladder& ladder = run.CurrentLadder();
    table->ShowTicks([&](int target) { return ladder.IsTicked(target); });
    for (int target = 0; target < count; ++target) MarkAnswer(answers[target], ladder.IsJudged(target));
  });
  return table;
}

QWidget* MakeAcuitySlide(TestRun& run, Eye eye) {
  static constexpr EnumArray<Eye, LadderNames, kEyes.size()> kNames{{{{"LabelS2", "LabelS2X", "CheckS2X"},
                                                                      {"LabelS3", "LabelSR", "CheckS2R"},
                                                                      {"LabelS4", "LabelSL", "CheckS2L"}}}};
  static constexpr EnumArray<Eye, const char*, kEyes.size()> kFractionNames{
      {"Label77", "Label66", "Label44"}};
  const auto fraction = [](int line) { return QString("6/") + kAcuityDenominators.at(line); };
  // Lines without a print size, such as 5, 8 and those from 10 on, get an empty label, so that the
  // later sizes stay under their own lines.
  const auto printSize = [](int line) {
    return kPrintSizes.at(line) ? QString::number(kPrintSizes.at(line)) : QString();
  };

  TickTable* table = MakeLadderTable(run, StepKind::Acuity, kNames[eye], kAcuityAnswers[eye]);
  table->AddLabels(kFractionNames[eye], TextsFor(kAcuityLines, fraction), "Acuity");
  const QList<QLabel*> printSizes = table->AddLabels("LabelSnellen", TextsFor(kAcuityLines, printSize), "N:");
  // Comes on top of the table's own Follow, and hides the print sizes at the other two distances.
  Follow(table, run, StepKind::Acuity, [printSizes, &run] {
    for (QLabel* label : printSizes) label->setVisible(run.Step().distance == Distance::Near);
  });
  return MakeCentredFrame(IndexedName("FrameSlideAc", static_cast<int>(eye)), {}, {table});
}

// Row 0 of the grid holds the buttons, row 1 the inches and row 2 the centimetres; column 0 is for
// the headings.
QWidget* MakeTestDistanceFrame(TestRun& run) {
  auto* frame = MakeNamed<QGroupBox>("FrameIntTestDistance", "Test Distance");
  auto* options = new QButtonGroup(frame);
  auto* grid = new QGridLayout(frame);
  // Room between the columns, so that each option stands clearly over its own distance.
  grid->setHorizontalSpacing(frame->fontMetrics().horizontalAdvance("000"));
  grid->addWidget(MakeLabel("LabelInches", "Inches"), 1, 0);
  grid->addWidget(MakeLabel("LabelCM", "CM"), 2, 0);
  for (int index = 0; index < kTestDistances; ++index) {
    const auto [inches, centimetres] = kTestDistanceChoices.at(index);
    auto* option = MakeNamed<QRadioButton>(IndexedName("OptionTD", index));
    // The button has no text of its own, so this is what a screen reader can say for it.
    option->setAccessibleName(QString("%1 inches, %2 cm").arg(inches).arg(centimetres));
    options->addButton(option, index);
    grid->addWidget(option, 0, index + 1, Qt::AlignHCenter);
    grid->addWidget(MakeLabel(IndexedName("LabelInches", index), QString::number(inches)), 1, index + 1,
                    Qt::AlignHCenter);
    grid->addWidget(MakeLabel(IndexedName("LabelCM", index), QString::number(centimetres)), 2, index + 1,
                    Qt::AlignHCenter);
  }
  // Only a click by the user emits idClicked. Setting the choice from the results does not, so
  // showing a slide writes nothing back.
  QObject::connect(options, &QButtonGroup::idClicked, &run, [&run](int index) {
    // 26 inches has index 2 and is stored as 3, which leaves 0 for no distance chosen.
    run.Record([index](VisionResults& results) { results.testDistance = index + 1; });
  });
  // The frame follows every acuity step, not just the intermediate one, because it must also hide
  // itself at the other two.
  Follow(frame, run, StepKind::Acuity, [frame, options, &run] {
    frame->setVisible(run.Step().distance == Distance::Intermediate);
    SetChoice(*options, ChoiceFor(run.Results().testDistance));
  });
  return frame;
}

QWidget* MakeAcuityPanel(TestRun& run) {
  auto* slides = new QStackedWidget;
  // The slides must be added in the order of Eye's values, since the current eye's value is used
  // as the index into the stack.
  for (const Eye eye : kEyes) slides->addWidget(MakeAcuitySlide(run, eye));
  Follow(slides, run, StepKind::Acuity,
         [slides, &run] { slides->setCurrentIndex(static_cast<int>(run.CurrentEye())); });
  return SideBySide({{slides, 1}, {MakeTestDistanceFrame(run), 0}});
}

QWidget* MakeDepthPanel(TestRun& run) {
  return MakeCentredFrame(
      "FrameSSD", {},
      {MakeLadderTable(run, StepKind::Depth, {"LabelSSD", "LabelSSDx", "CheckSSD"}, kDepthAnswers)});
}

QWidget* MakeColourPanel(TestRun& run) {
  QStringList circles;
  QStringList numerals;
  for (const PlateNumeral& plate : kPlateNumerals) {
    circles << QChar(plate.circle);
    numerals << plate.numeral;
  }
  auto* table = new TickTable;
  table->AddLabels("LabelSCDCircle", circles, "Circle");
  table->AddLabels("LabelSCD", numerals, "Numeral");
  // A box is named by both its circle and its numeral; the third is "B, 5".
  table->AddBoxes("CheckSCD", TextsFor(kPlates.size(),
                                       [&](int index) { return circles[index] + ", " + numerals[index]; }));

  QObject::connect(table, &TickTable::Ticked, &run, [&run](int index, bool ticked) {
    // Results are kept by a plate's place in kPlateNumerals, so that order must match the one in
    // the results.
    run.Record([=](VisionResults& results) { results.plates.at(index) = ticked; });
  });
  Follow(table, run, StepKind::Colour,
         [table, &run] { table->ShowTicks([&](int index) { return run.Results().plates.at(index); }); });
  return MakeCentredFrame("FrameSCD", {}, {table});
}

// Tells the vertical and the lateral panel apart. The member pointer picks the field of
// ResultsAtDistance that holds the code, and positions is the number of boxes.
struct Phoria {
  StepKind kind;
  int ResultsAtDistance::*position;
  int positions;
  const char* frameName;
  QString arrayName;
};

// One box at most is ticked. The notes are named above the boxes, and the steps between them below.
QWidget* MakePhoriaPanel(TestRun& run, const Phoria& phoria) {
  // Blanks keep the two rows of labels in line with the boxes. From index 0 the texts are "1", "",
  // "2"; from index 1 they are "", "1-2", "".
  const auto everyOther = [&](int first) {
    return TextsFor(phoria.positions,
                    [=](int index) { return index % 2 == first ? PhoriaText(index + 1) : QString(); });
  };
  auto* table = new TickTable;
  for (QLabel* note : table->AddLabels("Label" + phoria.arrayName, everyOther(0))) SetBold(note);
  table->AddBoxes("Check" + phoria.arrayName,
                  TextsFor(phoria.positions, [](int index) { return PhoriaText(index + 1); }));
  table->AddLabels("LabelHalf" + phoria.arrayName, everyOther(1));

  // The caller's Phoria may be a temporary, as it is in MakeAnswerPanel. The lambdas below outlive
  // it, so they keep a copy of the pointer and not a reference to the struct.
  const auto position = phoria.position;
  QObject::connect(table, &TickTable::Ticked, &run, [&run, position](int index, bool ticked) {
    // Ticking the box at index 4 stores 5, and unticking it stores 0.
    run.Record(
        [&](VisionResults& results) { results.at[run.Step().distance].*position = ticked ? index + 1 : 0; });
  });
  Follow(table, run, phoria.kind, [table, &run, position] {
    // Since one code is stored, a new tick replaces the old one: the redraw unticks the earlier
    // box. A code of 0 matches no box.
    table->ShowTicks([&](int index) { return index + 1 == run.ResultsHere().*position; });
  });
  return MakeCentredFrame(phoria.frameName, {}, {table});
}

// In degrees. It is worked out from the lamps and not stored, so it cannot be typed over. A new test shows
// no total until one of the lamps that it counts has been ticked or unticked, and from then on "0" too.
QWidget* MakeTotal(const QString& name, const TestRun& run, const QList<const TickTable*>& lamps,
                   const std::function<int(const VisionResults&)>& total) {
  auto* box = MakeNamed<QLineEdit>(name);
  box->setAlignment(Qt::AlignCenter);
  box->setFixedWidth(box->fontMetrics().horizontalAdvance("0000000"));
  SetLocked(box, true);

  // Shared, because the lambdas below all need the same flag after this function has returned.
  const auto counted = std::make_shared<bool>(false);
  const auto show = [box, &run, total, counted] {
    const int degrees = total(run.Results());
    // A test that has a key shows its total even when that is 0.
    box->setText(degrees > 0 || *counted || run.Editor().Key() ? QString::number(degrees) : QString());
  };
  // Each change of mode starts afresh. The box itself is redrawn at the next Changed on the
  // peripheral step.
  QObject::connect(&run.Editor(), &RecordEditor::ModeChanged, box, [counted] { *counted = false; });
  for (const TickTable* table : lamps) {
    QObject::connect(table, &TickTable::Ticked, box, [show, counted] {
      *counted = true;
      // The run was connected to the table earlier, so it has already stored the tick and had the
      // box redrawn, but with the flag possibly still false. Without this second call, a first
      // change that leaves 0 degrees would show nothing.
      show();
    });
  }
  Follow(box, run, StepKind::Peripheral, show);
  // The empty widget takes the spare width, so that the box stays beside its label.
  return SideBySide({{MakeLabel("Label" + name, "Total", box), 0}, {box, 0}, {new QWidget, 1}});
}

// The member pointer chooses the eye, so one function builds both tables. An index means the same
// lamp in kLamps, kLampDegrees and the results.
TickTable* MakeLampsTable(TestRun& run, QChar side, Lamps VisionResults::*lamps) {
  const auto angle = [](int index) { return QString("%1°").arg(kLampDegrees.at(index)); };
  auto* table = new TickTable;
  // The labels give the angles alone; the slide above them shows which lamp is the nasal one.
  table->AddLabels(QString("LabelP") + side, TextsFor(kLamps.size(), angle));
  table->AddBoxes(QString("CheckP") + side, TextsFor(kLamps.size(), [&](int index) {
                    return (kLamps.at(index) == Lamp::Nasal45 ? "Nasal " : "") + angle(index);
                  }));

  QObject::connect(table, &TickTable::Ticked, &run, [&run, lamps](int index, bool ticked) {
    run.Record([=](VisionResults& results) { (results.*lamps).at(index) = ticked; });
  });
  Follow(table, run, StepKind::Peripheral, [table, &run, lamps] {
    table->ShowTicks([&](int index) { return (run.Results().*lamps).at(index); });
  });
  return table;
}

QWidget* MakeLampsFrame(const TestRun& run, const QString& title, TickTable* table,
                        Lamps VisionResults::*lamps) {
  const auto extent = [lamps](const VisionResults& results) { return PeripheralExtent(results.*lamps); };
  // The title's first letter goes into the object names: "Left" gives FramePL and TextTotalL.
  // Rewording a title can therefore rename the widgets.
  const QChar side = title.front();
  return MakeCentredFrame(QString("FrameP") + side, title,
                          {table, MakeTotal(QString("TextTotal") + side, run, {table}, extent)});
}

QWidget* MakePeripheralPanel(TestRun& run, VisionEditor& editor) {
  // Both tables come first, because the total for both eyes listens to the two of them as well as
  // each eye's own total.
  TickTable* left = MakeLampsTable(run, 'L', &VisionResults::leftLamps);
  TickTable* right = MakeLampsTable(run, 'R', &VisionResults::rightLamps);
  // Each eye gives at most 85 + 45 = 130 degrees, so the sum is at most 260.
  const auto sum = [](const VisionResults& results) {
    return PeripheralExtent(results.rightLamps) + PeripheralExtent(results.leftLamps);
  };
  // The two lamp frames get twice the stretch of the others. The Referred row is given the editor
  // itself and does not go through the run.
  return SideBySide({
      {MakeLampsFrame(run, "Left", left, &VisionResults::leftLamps), 2},
      {MakeLampsFrame(run, "Right", right, &VisionResults::rightLamps), 2},
      {MakeCentredFrame("FrameBoth", "Both Eyes", {MakeTotal("TextBoth", run, {left, right}, sum)}), 1},
      {MakeCentredFrame("FrameRefered", "Referred",
                        {MakeYesNoRow("OptionRefered", editor, &VisionResults::refer)}),
       1},
  });
}

}  // namespace

QWidget* MakeAnswerPanel(StepKind kind, TestRun& run, VisionEditor& editor) {
  // With no default, a compiler can warn when a new kind has no case here. The peripheral case
  // leaves the switch, so that every path returns a panel.
  switch (kind) {
    case StepKind::Binocular:
      return MakeBinocularPanel(run);
    case StepKind::Acuity:
      return MakeAcuityPanel(run);
    case StepKind::Depth:
      return MakeDepthPanel(run);
    case StepKind::Colour:
      return MakeColourPanel(run);
    case StepKind::VerticalPhoria:
      return MakePhoriaPanel(
          run, {kind, &ResultsAtDistance::vertical, kVerticalPositions, "FrameSlide2(1)", "Svp"});
    case StepKind::LateralPhoria:
      return MakePhoriaPanel(run,
                             {kind, &ResultsAtDistance::lateral, kLateralPositions, "FrameSlide2(2)", "SLP"});
    case StepKind::Peripheral:
      break;
  }
  return MakePeripheralPanel(run, editor);
}

}  // namespace selvanix::mirelton
