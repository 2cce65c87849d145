#pragma once

#include <QObject>

#include "platform/enum_array.h"

namespace selvanix::mirelton {

// What the program is in the middle of. Modeless windows stay open while records are edited and jobs run,
// and ask here whether they may act.
class Activity : public QObject {
  Q_OBJECT

 public:
  enum class Kind { Editing, Job };

  // Counts as that kind of activity for as long as it lives.
  class Scope {
   public:
    Scope(Activity& activity, Kind kind) : activity_(activity), kind_(kind) { activity_.Count(kind_, +1); }
    ~Scope() { activity_.Count(kind_, -1); }
    Q_DISABLE_COPY_MOVE(Scope)

   private:
    Activity& activity_;
    Kind kind_;
  };

  bool IsEditing() const { return counts_[Kind::Editing] > 0; }
  bool IsJobRunning() const { return counts_[Kind::Job] > 0; }
  bool IsIdle() const { return !IsEditing() && !IsJobRunning(); }

 signals:
  void Changed();

  // Something other than a window's own editor has written to the database: registers must be rebuilt.
  void RecordsChanged();

 private:
  void Count(Kind kind, int step) {
    counts_[kind] += step;
    emit Changed();
  }

  EnumArray<Kind, int, 2> counts_{};
};

}  // namespace selvanix::mirelton
