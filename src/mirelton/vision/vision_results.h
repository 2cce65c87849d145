#pragma once

#include <algorithm>

#include <QDate>
#include <QString>

#include "platform/enum_array.h"

// What a vision test records. The numbers are the stored codes, and 0 always stands for no answer.
namespace selvanix::mirelton {

enum class Distance { Far, Near, Intermediate };

enum class Eye { Both, Right, Left };
inline constexpr auto kEyes = EnumValues<Eye, 3>();

// How many cubes the patient sees. Three is the pass.
enum class Binocular { None, Four, Two, Three };

// The numerals of the colour slide, by circle. Circle F is blank.
enum class Plate { Aa, Ab, B, Ca, Cb, D, Ea, Eb, F };
inline constexpr auto kPlates = EnumValues<Plate, 9>();

// The lamps of one eye's peripheral field, by their angle.
enum class Lamp { Temporal85, Temporal70, Temporal55, Nasal45 };
inline constexpr auto kLamps = EnumValues<Lamp, 4>();
using Lamps = EnumArray<Lamp, bool, kLamps.size()>;

// The highest code of each scale.
inline constexpr int kAcuityLines = 14;
inline constexpr int kDepthItems = 9;
inline constexpr int kVerticalPositions = 13;
inline constexpr int kLateralPositions = 29;
inline constexpr int kTestDistances = 5;

// A code is kept as it is stored, even off its scale, where an older database may have left it; only what
// shows it is bounded. A count above its scale shows every target seen, one below it none; a position or a
// choice off its scale shows as no answer.
constexpr int CountShown(int count, int highest) { return std::clamp(count, 0, highest); }

// At the intermediate distance only acuity is tested.
struct ResultsAtDistance {
  Binocular binocular = Binocular::None;
  EnumArray<Eye, int, kEyes.size()> acuity{};  // the last line read

  // Phorias, in half steps: 1 is the first note, 2 between the first and the second, and so on.
  int vertical = 0;
  int lateral = 0;

  bool operator==(const ResultsAtDistance&) const = default;
};

// A row of VisionTest.
struct VisionResults {
  EnumArray<Distance, ResultsAtDistance, 3> at{};
  int depth = 0;  // the last item seen
  EnumArray<Plate, bool, kPlates.size()> plates{};
  int testDistance = 0;  // of the intermediate step, the shortest being 1
  Lamps rightLamps{};
  Lamps leftLamps{};

  bool glasses = false;
  QString glassesType;
  bool contacts = false;
  bool changeInRx = false;
  QDate lastExam;
  bool refer = false;

  bool operator==(const VisionResults&) const = default;
};

// Calls `visit` with each result in the order of the table's fields, from FarBinoc to Refer. The lamps of an
// eye come together.
void VisitResults(auto& results, auto&& visit) {
  const auto visitAcuity = [&](Distance distance) {
    for (auto& lines : results.at[distance].acuity) visit(lines);
  };
  const auto visitPhorias = [&](Distance distance) {
    visit(results.at[distance].vertical);
    visit(results.at[distance].lateral);
  };
  visit(results.at[Distance::Far].binocular);
  visitAcuity(Distance::Far);
  visit(results.depth);
  for (auto& read : results.plates) visit(read);
  visitPhorias(Distance::Far);

  visit(results.at[Distance::Near].binocular);
  visitAcuity(Distance::Near);
  visitPhorias(Distance::Near);

  visit(results.testDistance);
  visitAcuity(Distance::Intermediate);
  visit(results.rightLamps);
  visit(results.leftLamps);

  visit(results.glasses);
  visit(results.glassesType);
  visit(results.contacts);
  visit(results.changeInRx);
  visit(results.lastExam);
  visit(results.refer);
}

}  // namespace selvanix::mirelton
