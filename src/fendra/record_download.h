#pragma once

#include <QByteArray>
#include <QStringList>

#include "fendra/transfer.h"

namespace selvanix::fendra {

// Asks the instrument for its stored records and saves each as a KDR file. They come back to back, all of one
// size, which a header before the first may announce.
class RecordDownload final : public Transfer {
 public:
  explicit RecordDownload(const Run& run);

 private:
  enum class Expecting { FirstByte, Header, Records };

  void Begin() override;
  void Step() override;
  std::optional<ErrorCode> Abandon() override;

  void TakeFirstByte(char byte);
  void TakeHeaderByte(char byte);
  void TakeRecordByte(char byte);
  void PassSilentTick();
  void SaveRawRecord();
  QString FreeFileName() const;
  void ShowRecordCounter();

  Expecting expecting_ = Expecting::FirstByte;
  qsizetype recordSize_ = 2820;
  QByteArray pending_;  // the header or the record, as far as it has come
  QStringList savedFiles_;
  int silentTicks_ = 0;
};

}  // namespace selvanix::fendra
