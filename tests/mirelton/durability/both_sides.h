#pragma once

#include "mirelton/vision/vision_editor.h"
#include "support/mirelton/practice.h"

namespace selvanix::mirelton {

// Says yes to everything, counts the failures that it is told of, and keeps the warnings.
class WillingUser final : public Prompts {
 public:
  Answer Show(const Message& message) override {
    if (message.text.startsWith(strings::kErrorOccurred)) {
      ++failuresSeen;
      lastFailure = message.text;
    }
    if (message.severity == Severity::Warning) warnings << message.text;
    return message.buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
  }
  std::optional<QString> ChooseFileToOpen(const FileRequest& /*request*/) override { return std::nullopt; }
  std::optional<QString> ChooseFileToSave(const FileRequest& /*request*/) override { return std::nullopt; }

  int failuresSeen = 0;
  QString lastFailure;
  QStringList warnings;
};

// A practice with an editor for each side, and a user who agrees to whatever is asked.
class BothSides : public Practice {
 protected:
  RecordEditor& EditorOf(Side side) {
    return side == Side::Audiometry ? static_cast<RecordEditor&>(audiogramEditor) : visionEditor;
  }

  // Opens an entry for a new test, of a new patient or a known one. The mark tells its rows from others.
  RecordEditor& BeginTest(Side side, const QString& patNo, const QString& date, int mark);
  void Mark(Side side, int mark);

  // What must hold for every patient, whatever has been done. Tests from another program's file bear no mark.
  void CheckInvariants(bool marked = true);

  WillingUser nurse;
  ErrorLog log{folder, clock, nurse};
  const Services willing{database, nurse, clock, log, activity, folder, user};
  AudiogramEditor audiogramEditor{willing, settings, Driver::Job};
  VisionEditor visionEditor{willing, Driver::Job};
};

}  // namespace selvanix::mirelton
