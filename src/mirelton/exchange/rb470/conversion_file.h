#pragma once

#include <optional>

#include <QList>
#include <QStringList>

#include "mirelton/core/settings.h"
#include "mirelton/exchange/rb470/rb470_record.h"

namespace selvanix::mirelton {

// One field of a record line, as a line of a conversion file describes it.
struct ConversionField {
  enum class Type { Plain, Text, Inline, Constant };  // any other letter, S, I and U

  Type type = Type::Plain;
  QString label;
  std::optional<Rb470Field> field;  // nothing for a field that only takes its place
};

// The fields in the order in which they stand in a record line.
using ConversionFile = QList<ConversionField>;

ConversionFile ParseConversionFile(const QStringList& lines);

// Throws Error when the series' file is missing or cannot be read.
ConversionFile ReadRB470File(const Folder& programFolder, Rb470Series series);

}  // namespace selvanix::mirelton
