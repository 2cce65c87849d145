#pragma once

#include <functional>
#include <optional>

#include <QList>

namespace selvanix::mirelton {

// A typed read cursor: a record source and a current row. The rows are read when they are first asked
// for, so every accessor may throw what the source throws.
template <typename Row>
class DataControl {
 public:
  using RecordSource = std::function<QList<Row>()>;

  void SetRecordSource(RecordSource source) {
    source_ = std::move(source);
    Refresh();
  }

  // Marks the rows stale and goes back to the first.
  void Refresh() {
    rows_.reset();
    position_ = 0;
  }

  const QList<Row>& Rows() const {
    if (!rows_) {
      // A source that fails is not tried again by everybody who looks.
      rows_.emplace();
      if (source_) rows_ = source_();
    }
    return *rows_;
  }

  int Count() const { return static_cast<int>(Rows().size()); }
  int Position() const { return position_; }

  // Null when there is no such row.
  const Row* At(int position) const {
    return position >= 0 && position < Count() ? &Rows()[position] : nullptr;
  }
  const Row* Current() const { return At(position_); }

  // False when there is no such row, or it is the current one already.
  bool MoveTo(int position) {
    if (position == position_ || !At(position)) return false;
    position_ = position;
    return true;
  }

 private:
  RecordSource source_;
  mutable std::optional<QList<Row>> rows_;
  int position_ = 0;
};

}  // namespace selvanix::mirelton
