#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "mirelton/core/services.h"

namespace selvanix::mirelton {

// How the user counts a job's records, such as "line" with " of the file".
struct RecordNumbering {
  QString noun = "record";
  QString place;
};

// A long run of saves. They are committed in groups, in each of which a Save that fails is undone alone, so
// a job leaves whole records only and, when it is killed, loses no more than its last moments.
class BatchJob {
 public:
  // Runs `work` while the windows take no commands, and has the registers rebuilt once at the end. A
  // failure is reported after that, with `context`, and the text of the record that the report names; the
  // records saved before it are kept. When the database failed to write them, the report says from which of
  // the numbered records on nothing was stored. False after a failure, and then `firstUnstored` is given the
  // number of that record, where one was begun.
  static bool Run(const Services& services, const QString& context,
                  const std::function<void(BatchJob&)>& work, const RecordNumbering& numbering = {},
                  std::optional<qsizetype>* firstUnstored = nullptr);

  // To be called before each record that the user can find by its number. `text` is what the user is shown
  // of the record when a failure names it, such as the line itself.
  void BeginRecord(qsizetype number, const QString& text = {});

  // To be called after each record. Commits when that is due, or when a Save that failed has undone the
  // group, and lets window events through, which is when a Stop button is heard. Throws Error when the
  // records since the last commit are lost.
  void RecordDone();

 private:
  explicit BatchJob(const Services& services) : services_(services) {}

  struct Record {
    qsizetype number;
    QString text;
  };

  void BeginGroup();
  void CommitGroup();
  // The one that a failure names: from it on, nothing is stored when the database failed.
  const std::optional<Record>& FirstUnstored() const { return groupLost_ ? groupFirst_ : current_; }
  QString FailureText(const QString& context, const RecordNumbering& numbering,
                      const std::optional<Error>& failure, const std::optional<Error>& loss,
                      bool undone) const;

  Services services_;
  std::unique_ptr<Transaction> group_;
  Milliseconds groupStart_{};
  std::optional<Record> groupFirst_;  // the first record begun in the open group
  std::optional<Record> current_;     // and the last
  bool groupLost_ = false;
};

}  // namespace selvanix::mirelton
