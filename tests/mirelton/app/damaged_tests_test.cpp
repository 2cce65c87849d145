#include <QAbstractEventDispatcher>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>

#include "support/mirelton/app/running_mirelton.h"

namespace selvanix::mirelton {
namespace {

constexpr auto kUntold = "The tests of patient A1 on 01/03/2010 at 09:00:00 cannot be told apart";

// The side's window: the bar of its tests, and what it shows beside it.
struct DamagedSide {
  Side side;
  const char* bar;
  const char* number;
  const char* count;
};

constexpr DamagedSide kSides[] = {
    {.side = Side::Audiometry, .bar = "VScrollResults", .number = "LabelRecNo(0)", .count = "LabelRecNo(1)"},
    {.side = Side::Vision, .bar = "VScrollVTest", .number = "LabelTestNo1", .count = "LabelTestNo2"},
};

void PrintTo(const DamagedSide& side, std::ostream* out) { *out << side.bar; }

// A1 has four tests on the side, the two of 01/03/2010 having lost their details, and a whole one of the
// other side. The side's window is in front, on the page of the test's results. Each message opens a box as
// in the program, in which the user lets go of the mouse button before closing it.
class DamagedTestsInTheWindow : public RunningMirelton, public testing::WithParamInterface<DamagedSide> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Start());
    const Side side = GetParam().side;
    for (const QString date : {"01/03/2009", "01/03/2010", "01/03/2010", "01/03/2011"}) AddTest(side, date);
    AddTest(OtherSide(side), "01/03/2012");
    GetDatabase().Execute("DELETE FROM " + TablesOf(side).details + " WHERE DateofTest = '2010-03-01'");
    emit GetServices().activity.RecordsChanged();
    if (side == Side::Vision) OpenVision();
    window_ = side == Side::Audiometry ? static_cast<RecordWindow*>(&Window()) : &Vision();
    window_->ShowPage(RecordWindow::ResultsPage);
    prompts.ShowInBoxes([](QWidget& box) { QTest::mouseRelease(&box, Qt::LeftButton); });
  }

  void AddTest(Side side, const QString& date) {
    side == Side::Audiometry ? AddAudiogram("A1", date) : AddVisionTest(GetServices(), "A1", date);
  }

  void OpenVision() {
    Press(Window(), "mnuVision");
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Vision()));
  }

  QScrollBar& Bar() { return *Find<QScrollBar>(*window_, GetParam().bar); }
  QString Position() { return Shown(GetParam().number) + " of " + Shown(GetParam().count); }
  QString Shown(const QString& name) { return TextOf(*window_, name); }

  // The middle of the arrow that steps to older tests.
  QPoint DownArrow() {
    QScrollBar& bar = Bar();
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    return bar.style()
        ->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, &bar)
        .center();
  }

  // What the bar would do by itself as time passes.
  void LetTimePass() {
    for (const QAbstractEventDispatcher::TimerInfo& timer :
         QAbstractEventDispatcher::instance()->registeredTimers(&Bar())) {
      QTimerEvent tick(timer.timerId);
      QCoreApplication::sendEvent(&Bar(), &tick);
    }
  }

  RecordWindow* window_ = nullptr;
};

// A click on the arrow that opens a box, in which the button is let go, steps once: the user stands on the
// damaged test, the one that Delete a Record needs. The keyboard and the mouse go on from there.
TEST_P(DamagedTestsInTheWindow, StopsTheBarOnATestThatCannotBeToldApartWhereTheClickEnds) {
  EXPECT_EQ(Position(), "4 of 4");
  prompts.Expect(kUntold);
  QTest::mousePress(&Bar(), Qt::LeftButton, {}, DownArrow());
  for (int tick = 0; tick < 3; ++tick) LetTimePass();
  EXPECT_EQ(Position(), "3 of 4");
  EXPECT_EQ(Bar().value(), 1);

  Bar().setFocus();
  QTest::keyClick(&Bar(), Qt::Key_Up);
  EXPECT_EQ(Position(), "4 of 4");
  prompts.Expect(kUntold);
  QTest::mouseClick(&Bar(), Qt::LeftButton, {}, DownArrow());
  LetTimePass();
  EXPECT_EQ(Position(), "3 of 4");
}

// Every road of the windows that begins a new test for the patient is refused at once, as Save would refuse
// the test, and begins nothing.
TEST_P(DamagedTestsInTheWindow, RefusesANewTestAtOnceOnEveryRoad) {
  struct Road {
    RecordWindow* window;
    const char* command;
    const char* context;
  };
  const QList<Road> roads =
      GetParam().side == Side::Audiometry
          ? QList<Road>{{&Window(), "mnuInsertResults", "mnuinsertresults_click"},
                        {&Window(), "mnuTest", "mnuinsertresults_click"},
                        {&Window(), "mnuGetData", "mnuinsertresults_click"},
                        {&Vision(), "mnuInsertAudiogram", "updatemaindisplayfromvision"}}
          : QList<Road>{{&Vision(), "mnuInsertVision", "mnuinsertvision_click"},
                        {&Window(), "mnuInsertVision", "updatevisiondisplayfromaudio"}};
  for (const Road& road : roads) {
    SCOPED_TRACE(road.command);
    if (road.window == &Window() && Vision().isVisible()) Press(Vision(), "mnuAudiology");
    if (road.window == &Vision() && !Vision().isVisible()) OpenVision();
    prompts.Expect(kUntold);
    Press(*road.window, road.command);
    EXPECT_THAT(prompts.LastMessage().text, HasText(QString("Error No: 4001 (%1:954)").arg(road.context)));
    EXPECT_FALSE(Find<QAction>(*window_, "mnuPost")->isEnabled());
  }
}

INSTANTIATE_TEST_SUITE_P(BothSides, DamagedTestsInTheWindow, testing::ValuesIn(kSides),
                         [](const testing::TestParamInfo<DamagedSide>& side) {
                           return side.param.side == Side::Audiometry ? "Audiometry" : "Vision";
                         });

}  // namespace
}  // namespace selvanix::mirelton
