/*
 * Builds both lists of leading columns at the first call, for whichever side it asks, and from
 * then on hands out references to the same two lists.
 */
#include "mirelton/patients/details_columns.h"

namespace selvanix::mirelton {

const QList<DetailsColumn>& DetailsColumns(Side side) {
  // Other programs know the columns by these headings, "Recall Data" included.
  static const QList<DetailsColumn> kAudiometry{
      {"Pat No", Field::PatNo},
      {"Surname", Field::Surname},
      {"Forenames", Field::Forenames},
      {"Last Test", Field::TestDate},
      {"Time of Test", Field::TestTime},
      {"Previous Test", Field::PreviousTest},
      {"Date of Birth", Field::DateOfBirth},
      {"Categorisation", Field::Categorisation},
      {"Position/Rank", Field::PositionRank},
      {"Dept/Unit", Field::DeptUnit},
      {"Company", Field::Company},
      {"Location", Field::Location},
      {"Sex", std::nullopt},
      {"Examiner", Field::Examiner},
      {"Recall Data", Field::RecallDate},
      {"Status", Field::Status},
      {"Date Joined", Field::DateJoined},
      {"Date Left", Field::DateLeft},
      {"Leaving Reason", Field::LeavingReason},
      {"Length of Service", Field::ServiceLength},
      {"Test Type", Field::TestType},
      {"Serial No.", Field::SerialNo},
      {"Calibrated", Field::Calibrated},
      {"F1", Field::F1},
      {"F2", Field::F2},
      {"F3", Field::F3},
      {"Notes", Field::Notes},
      {"Address1", Field::Address1},
      {"Address2", Field::Address2},
      {"Address3", Field::Address3},
      {"Address4", Field::Address4},
      {"Address5", Field::Address5},
      {"Address6", Field::Address6},
  };
  // Derived from the audiometry list, so a column added, renamed or moved there changes for vision
  // too. The sex column has no field and therefore equals neither of the two, so it stays. What
  // follows a removed column moves up: "Position/Rank" is at index 8 for audiometry and 7 for
  // vision, "Notes" at 26 and 24.
  static const QList<DetailsColumn> kVision = [] {
    QList<DetailsColumn> columns = kAudiometry;
    columns.removeIf([](const DetailsColumn& column) {
      return column.field == Field::Categorisation || column.field == Field::Calibrated;
    });
    return columns;
  }();
  return side == Side::Audiometry ? kAudiometry : kVision;
}

}  // namespace selvanix::mirelton
