#pragma once

#include <QStringList>

#include "mirelton/patients/details_entry.h"
#include "mirelton/patients/side.h"

namespace selvanix::mirelton {

inline constexpr auto kPickListFile = "patdetails.txt";

// What patdetails.txt offers for the boxes of the Details page: sections under tags such as [Company].
class PickLists {
 public:
  PickLists() = default;
  explicit PickLists(const QStringList& lines);

  QStringList Items(Side side, Field field) const;

  // The line that the audiogram report prints: the last one under [Printer].
  QString PrinterName() const { return reportLines_.isEmpty() ? QString() : reportLines_.last(); }

 private:
  QStringList* SectionOf(const QString& line);

  EnumArray<Field, QStringList, kFieldCount> items_;
  QStringList reportLines_;
};

}  // namespace selvanix::mirelton
