#pragma once

#include <QStringList>

#include "mirelton/core/settings.h"
#include "mirelton/exchange/rb470/rb470_record.h"

namespace selvanix::mirelton {

// The lines of a transfer at one moment. Those of series S1 are frames, and keep their closing ">".
struct ReceivedLines {
  Rb470Series series = Rb470Series::S3;
  QStringList lines;
  qint64 firstNumber = 0;  // lines are numbered on through all transfers
};

// Cuts what arrives into lines, however it is split, and keeps them until they are stored or discarded.
class LineBuffer {
 public:
  // Empties the buffer for a new transfer.
  void Reset(Rb470Series series);

  void Append(QStringView text);

  // Takes a last line that came without its line end. An unfinished frame is no record, and stays behind.
  void CollectRest();
  void DropRest() { partialLine_.clear(); }

  // Removes these lines, and none that have arrived since.
  void Remove(const ReceivedLines& lines);

  const ReceivedLines& Received() const { return received_; }
  const QString& PartialLine() const { return partialLine_; }

  // A line was lost because the buffer was full, and no room has been made since.
  bool HasOverflowed() const { return overflowed_; }

 private:
  void TakeLine();

  ReceivedLines received_;
  QString partialLine_;
  bool overflowed_ = false;
};

// One record for each line. Throws Error when the series' conversion file cannot be read.
QList<RB470Record> TransferImportToBuffer(const ReceivedLines& received, const Folder& programFolder);

}  // namespace selvanix::mirelton
