/*
 * Paints a schematic of the slide for the current step. paintEvent maps a sheet of fixed size onto
 * the widget and picks a drawing function from kDrawings by the kind of step. Those functions work
 * in sheet units and read the TestRun without changing it; its Changed signal brings about the
 * next painting. The painter's pen, brush and font are not restored between shapes, so each shape
 * sets what it needs before it is drawn.
 */
#include "mirelton/vision/ui/slide_picture.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QRandomGenerator>
#include <QtMath>

#include "mirelton/vision/slides.h"

namespace selvanix::mirelton {
namespace {

// Every slide is drawn on this sheet, which is then scaled to the widget.
constexpr QRectF kSheet(0, 0, 630, 270);

constexpr QColor kInk(0x27, 0x41, 0x4F);
constexpr QColor kTeal(0x1F, 0x8F, 0xB0);
constexpr QColor kPale(0xD7, 0xED, 0xF4);
constexpr QColor kAmber(0xF2, 0xB1, 0x34);
constexpr QColor kRed(0xD3, 0x2F, 0x2F);
constexpr QColor kGrey(0xB4, 0xC0, 0xC7);

// The flat cap ends a stroke exactly at its end point, which keeps the gap in a broken ring as
// wide as its angles say.
QPen Pen(const QColor& colour, double width, Qt::PenStyle style = Qt::SolidLine) {
  return {colour, width, style, Qt::FlatCap, Qt::RoundJoin};
}

// Leaving out the brush clears the one before, so an outline is not filled with the colour of the
// last shape.
void Use(QPainter& painter, const QPen& pen, const QBrush& brush = Qt::NoBrush) {
  painter.setPen(pen);
  painter.setBrush(brush);
}

QRectF Around(QPointF centre, double radius) {
  return {centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius)};
}

// The square of 200 units around the centre just gives the text something to be centred in. The
// font size is in sheet units and grows with the widget.
void DrawCaption(QPainter& painter, QPointF centre, const QString& text, int size = 15,
                 const QColor& colour = kInk) {
  QFont font = painter.font();
  font.setPixelSize(size);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(Around(centre, 100), Qt::AlignCenter, text);
}

// The three faces meet at the centre point. A shade of 100 leaves the colour as it is, and 110 and
// 125 darken it, so the top is lightest and the right side darkest. The cube reaches from 26 above
// the centre to 27 below, so cubes placed 65 apart have a gap of 12.
void DrawCube(QPainter& painter, QPointF centre, const QColor& colour) {
  const auto face = [&](const QPolygonF& corners, int shade) {
    Use(painter, Pen(kInk, 1.5), colour.darker(shade));
    painter.drawPolygon(corners.translated(centre));
  };
  face({{{0, -26}, {24, -13}, {0, 0}, {-24, -13}}}, 100);
  face({{{-24, -13}, {0, 0}, {0, 27}, {-24, 14}}}, 110);
  face({{{24, -13}, {0, 0}, {0, 27}, {24, 14}}}, 125);
}

// Each eye is shown a white cube and a coloured one. The white ones fuse.
void DrawBinocular(QPainter& painter, const TestRun& /*run*/) {
  // A panel is 150 wide and the centres are 210 apart, which leaves 60 between panels. The plus
  // sign at 210 stands in the middle of the gap from 180 to 240.
  const auto drawView = [&](double x, const QString& caption, bool left, bool right) {
    Use(painter, Qt::NoPen, kInk);
    painter.drawRoundedRect(QRectF(x - 75, 18, 150, 210), 10, 10);
    if (left) DrawCube(painter, {x, 58}, kTeal);
    DrawCube(painter, {x, 123}, Qt::white);
    if (right) DrawCube(painter, {x, 188}, kAmber);
    DrawCaption(painter, {x, 247}, caption);
  };
  drawView(105, "One eye", true, false);
  DrawCaption(painter, {210, 123}, "+", 32);
  drawView(315, "Other eye", false, true);
  DrawCaption(painter, {420, 123}, "=", 32);
  drawView(525, "Both eyes", true, true);
}

// A numbered diamond with a ring in each corner. `drawRing` is told where, and whether that is the answer.
void DrawTarget(QPainter& painter, const TestRun& run, int target, QPointF centre, double size, char answer,
                const auto& drawRing) {
  static constexpr std::pair<char, QPointF> kCorners[] = {
      {'T', {0, -1}}, {'B', {0, 1}}, {'L', {-1, 0}}, {'R', {1, 0}}};
  // The next target is marked just while a record is being edited. Targets count from 0 here, but
  // the number printed below the diamond counts from 1.
  const bool isNext = run.Editor().IsEditing() && run.CurrentLadder().NextTarget() == target;
  Use(painter, Pen(isNext ? kTeal : kGrey, isNext ? 3 : 1.5), isNext ? kPale : QColor(Qt::white));
  painter.drawPolygon(QPolygonF({{0, -size}, {size, 0}, {0, size}, {-size, 0}}).translated(centre));
  for (const auto& [corner, direction] : kCorners)
    drawRing(centre + direction * size * 0.47, corner == answer);
  DrawCaption(painter, centre + QPointF(0, size + 13), QString::number(target + 1));
}

void DrawAcuity(QPainter& painter, const TestRun& run) {
  constexpr int kPerRow = 7;
  constexpr int kDegree = 16;
  for (int line = 0; line < kAcuityLines; ++line) {
    const int row = line / kPerRow;
    const QPointF centre(54 + 87 * (line % kPerRow), 60 + 128 * row);
    const double radius = 9.5 - 0.3 * line;
    DrawTarget(painter, run, line, centre, 41, kAcuityAnswers[run.CurrentEye()][line],
               [&](QPointF at, bool unbroken) {
                 // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock.
                 // Starting at 85° and running 280° it ends at 5°, which leaves a gap of 80° at
                 // the upper right. The unbroken ring is drawn thicker and in teal to stand out as
                 // the answer.
                 Use(painter, Pen(unbroken ? kTeal : kInk, radius * (unbroken ? 0.5 : 0.3)));
                 unbroken ? painter.drawEllipse(at, radius, radius)
                          : painter.drawArc(Around(at, radius), 85 * kDegree, 280 * kDegree);
               });
  }
}

void DrawDepth(QPainter& painter, const TestRun& run) {
  constexpr int kPerRow = 5;
  constexpr double kRadius = 10;
  for (int item = 0; item < kDepthItems; ++item) {
    const int row = item / kPerRow;
    // The second row is shifted by 59, half a column, so that its diamonds sit between those
    // above: item 0 is at (79, 60) and item 5 at (138, 186).
    const QPointF centre(79 + 118 * (item % kPerRow) + 59 * row, 60 + 126 * row);
    DrawTarget(painter, run, item, centre, 50, kDepthAnswers[item], [&](QPointF at, bool floats) {
      // The grey ring is a shadow, drawn first so that the ring itself lies over it. Its offset
      // falls from 4.5 at item 0 to 3 at item 5, so later rings seem to float less.
      if (floats) {
        Use(painter, Pen(kGrey, 3));
        painter.drawEllipse(at + QPointF(1, 1) * (4.5 - 0.3 * item), kRadius, kRadius);
      }
      Use(painter, Pen(floats ? kTeal : kInk, floats ? 4.5 : 2));
      painter.drawEllipse(at, kRadius, kRadius);
    });
  }
}

// Fills a disc evenly by turning a fixed angle from dot to dot. The square root makes the distance
// grow with the area covered: for a radius of 52, dot 0 lies about 3.5 from the centre and dot 109
// about 51.9.
void DrawDots(QPainter& painter, QPointF centre, double radius) {
  constexpr int kDots = 110;
  constexpr double kGoldenAngle = 2.39996;
  constexpr QColor kGreens[] = {{0xBF, 0xD8, 0x9A}, {0xDD, 0xE3, 0xA8}, {0xA9, 0xCF, 0xA6}};
  // The fixed seed gives the same dots at every painting; a random one would make them jump
  // whenever the widget is redrawn.
  QRandomGenerator scatter(1);
  for (int dot = 0; dot < kDots; ++dot) {
    const QPointF direction(std::cos(dot * kGoldenAngle), std::sin(dot * kGoldenAngle));
    const double size = 3 + scatter.bounded(1.6);
    Use(painter, Qt::NoPen, kGreens[scatter.bounded(3)]);
    painter.drawEllipse(centre + direction * radius * std::sqrt((dot + 0.5) / kDots), size, size);
  }
}

void DrawColour(QPainter& painter, const TestRun& /*run*/) {
  constexpr int kPerRow = 3;
  // Three circles to a row: A is centred at (135, 72) and D, below it, at (135, 198).
  for (char circle = 'A'; circle <= 'F'; ++circle) {
    const int row = (circle - 'A') / kPerRow;
    const QPointF centre(135 + 190 * ((circle - 'A') % kPerRow), 72 + 126 * row);
    QString numerals;
    // Numerals are joined in the order of kPlates, so two plates of the same circle are shown side
    // by side. Plate F is skipped, which leaves its circle without a numeral.
    for (const Plate plate : kPlates) {
      if (kPlateNumerals[plate].circle == circle && plate != Plate::F)
        numerals += kPlateNumerals[plate].numeral;
    }
    DrawDots(painter, centre, 52);
    DrawCaption(painter, centre, numerals, 54, QColor(0xD9, 0x62, 0x2B));
    DrawCaption(painter, centre - QPointF(74, 0), QChar(circle), 20);
  }
}

void DrawNote(QPainter& painter, QPointF head, int number) {
  Use(painter, Pen(kInk, 2.5), kInk);
  painter.drawEllipse(head, 10, 8);
  painter.drawLine(head + QPointF(10, 0), head + QPointF(10, -38));
  painter.drawLine(head + QPointF(10, -38), head + QPointF(19, -25));
  // The number takes its x from the note but a fixed height, so the numbers form a straight row
  // even where the notes step downwards.
  DrawCaption(painter, {head.x(), kSheet.bottom() - 22}, QString::number(number));
}

// The pointer stands where the patient sees it. Without an answer on the scale it is dashed, at the middle
// note.
struct PhoriaPointer {
  // Positions count in half notes from 1: position 1 is note 1, position 2 is note 1.5 and
  // position 3 is note 2. On a scale of 13 an unanswered pointer takes position 7, which is note
  // 4. Zero or a position beyond the scale counts as unanswered.
  PhoriaPointer(int position, int positions)
      : isAnswered(position > 0 && position <= positions),
        note(((isAnswered ? position : (positions + 1) / 2) + 1) / 2.0),
        pen(Pen(kRed, 3, isAnswered ? Qt::SolidLine : Qt::DotLine)) {}

  // Has to stay the first member, since members are initialised in this order and the other two
  // are worked out from it.
  bool isAnswered;
  double note;
  QPen pen;
};

void DrawVerticalPhoria(QPainter& painter, const TestRun& run) {
  // Each note stands 27 lower than the one before, so the height of a level line tells the note.
  // At note 2.5 it passes at 97.5, midway between the second head and the third.
  const auto headOf = [](double note) { return QPointF(15 + 75 * note, 30 + 27 * note); };
  for (int note = 1; note <= (kVerticalPositions + 1) / 2; ++note) DrawNote(painter, headOf(note), note);
  const PhoriaPointer pointer(run.ResultsHere().vertical, kVerticalPositions);
  const double y = headOf(pointer.note).y();
  Use(painter, pointer.pen);
  painter.drawLine(QPointF(30, y), QPointF(kSheet.right() - 30, y));
}

void DrawLateralPhoria(QPainter& painter, const TestRun& run) {
  const auto headOf = [](double note) { return QPointF(39 * note, 210); };
  for (int note = 1; note <= (kLateralPositions + 1) / 2; ++note) DrawNote(painter, headOf(note), note);
  const PhoriaPointer pointer(run.ResultsHere().lateral, kLateralPositions);
  // Heads are at 210 and their stems reach up to 172, so a tip at 160 stays clear of them.
  const QPointF tip(headOf(pointer.note).x(), 160);
  Use(painter, pointer.pen);
  painter.drawLine(tip - QPointF(0, 90), tip - QPointF(0, 20));
  Use(painter, Qt::NoPen, kRed);
  painter.drawPolygon(QPolygonF({{0, 0}, {-11, -22}, {11, -22}}).translated(tip));
}

// The patient from above, looking up the sheet. The lamps that were seen are lit.
void DrawPeripheral(QPainter& painter, const TestRun& run) {
  // `outwards` is -1 for the left eye and +1 for the right, and mirrors the whole half of the
  // drawing. Angles are measured from straight up the sheet; the nasal lamp has its sign turned,
  // so it leans towards the other eye.
  const auto drawEye = [&](int outwards, const QString& caption, const Lamps& seen) {
    const QPointF eye(kSheet.center().x() + outwards * 125, 205);
    Use(painter, Pen(kGrey, 1.5, Qt::DashLine));
    painter.drawLine(eye, eye - QPointF(0, 160));
    for (const Lamp lamp : kLamps) {
      const bool nasal = lamp == Lamp::Nasal45;
      const double angle = qDegreesToRadians(kLampDegrees[lamp] * (nasal ? -outwards : outwards));
      const QPointF direction(std::sin(angle), -std::cos(angle));
      Use(painter, Pen(kGrey, 1.5));
      painter.drawLine(eye, eye + direction * 125);
      Use(painter, Pen(kInk, 2), seen[lamp] ? kAmber : QColor(Qt::white));
      painter.drawEllipse(eye + direction * 125, 10, 10);
      // Other captions stand beyond their lamp, but the nasal lamps of the two eyes lean towards
      // each other and captions there would nearly collide. Theirs go 24 above the lamp instead.
      DrawCaption(painter, eye + direction * (nasal ? 125 : 156) - QPointF(0, nasal ? 24 : 0),
                  QString(nasal ? "N %1°" : "%1°").arg(kLampDegrees[lamp]));
    }
    // Drawn after the rays, so that the white disc covers where they start.
    Use(painter, Pen(kInk, 2), Qt::white);
    painter.drawEllipse(eye, 20, 20);
    Use(painter, Pen(kInk, 2), kTeal);
    painter.drawEllipse(eye - QPointF(0, 13), 9, 6);
    DrawCaption(painter, eye + QPointF(0, 40), caption);
  };
  DrawCaption(painter, {kSheet.center().x(), 28}, "Straight ahead");
  drawEye(-1, "Left", run.Results().leftLamps);
  drawEye(+1, "Right", run.Results().rightLamps);
}

// Looked up by position, so the order has to be that of StepKind. paintEvent calls the entry
// unchecked, and a new kind needs a drawing here.
constexpr EnumArray<StepKind, void (*)(QPainter&, const TestRun&), kStepKinds.size()> kDrawings{
    {DrawBinocular, DrawAcuity, DrawDepth, DrawColour, DrawVerticalPhoria, DrawLateralPhoria,
     DrawPeripheral}};

}  // namespace

// The run is held by reference and has to outlive the picture. The empty qOverload picks the
// update() without arguments, which schedules a repaint instead of painting at once.
SlidePicture::SlidePicture(const TestRun& run, QWidget* parent) : QWidget(parent), run_(run) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  connect(&run_, &TestRun::Changed, this, qOverload<>(&QWidget::update));
}

QSize SlidePicture::sizeHint() const { return minimumSizeHint(); }

// Seven tenths of the sheet, 441 by 189. It is also the preferred size, and the expanding policy
// lets the picture grow from there.
QSize SlidePicture::minimumSizeHint() const { return (kSheet.size() * 0.7).toSize(); }

void SlidePicture::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  Use(painter, Pen(kGrey, 1), Qt::white);
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);

  // The smaller ratio lets the whole sheet fit undistorted: at 882 by 300 the width would allow
  // 1.4, but the height limits it to about 1.11.
  const double scale = std::min(width() / kSheet.width(), height() / kSheet.height());
  // The painter applies these to a point in reverse order: the sheet's centre moves to the origin,
  // is scaled there, and then lands on the widget's centre. The frame above is drawn before them
  // and so keeps its size in widget units.
  painter.translate(QRectF(rect()).center());
  painter.scale(scale, scale);
  painter.translate(-kSheet.center());
  kDrawings[run_.Step().kind](painter, run_);
}

}  // namespace selvanix::mirelton
