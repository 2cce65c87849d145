/*
 * Builds the command that asks the instrument for its tests.
 */
#include "mirelton/exchange/rb470/data_request.h"

#include "mirelton/exchange/rb470/record_lines.h"

namespace selvanix::mirelton {

QString RequestCommand(const DataRequest& request) {
  const QString command = "EXPORT,BATCH,MODE3,";
  if (!request.selection) return command;
  // None still sends both places, empty, as "EXPORT,BATCH,MODE3,,,"; an unset selection ends after
  // "MODE3,".
  const QString value =
      request.selection == Rb470Selection::None ? QString() : UnquotedField(request.filterText);
  return command + kRb470Selections[*request.selection].keyword + ',' + value + ',';
}

}  // namespace selvanix::mirelton
