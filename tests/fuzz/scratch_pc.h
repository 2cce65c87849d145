#pragma once

#include <optional>
#include <utility>

#include <QTemporaryDir>

#include "platform/folders.h"
#include "platform/prompts.h"
#include "support/fake_clock.h"

namespace selvanix::fuzz {

// Takes any message, and agrees to whatever is asked.
class AgreeablePrompts final : public Prompts {
 public:
  Answer Show(const Message& message) override;
  std::optional<QString> ChooseFileToOpen(const FileRequest& /*request*/) override { return {}; }
  std::optional<QString> ChooseFileToSave(const FileRequest& /*request*/) override { return {}; }

  QStringList shown;
};

// A computer with an empty folder, on which one input is tried. Nothing of it is left for the next.
class ScratchPc {
  QTemporaryDir directory_;

 public:
  // Gives the file's path.
  QString Put(const QString& name, const QByteArray& bytes) const;

  const Folder folder{directory_.path()};
  FakeClock clock;
  AgreeablePrompts prompts;
};

// A file of the source tree, such as "data/questions.txt".
QByteArray SourceFile(const QString& path);

// An input of two parts has a zero byte after the first, which is text.
std::pair<QByteArray, QByteArray> SplitParts(const QByteArray& bytes);
QByteArray JoinParts(const QByteArray& text, const QByteArray& rest);

}  // namespace selvanix::fuzz
