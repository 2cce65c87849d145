#pragma once

#include "platform/prompts.h"

namespace selvanix {

// Prompts as modal boxes over the active window.
class DialogPrompts final : public Prompts {
 public:
  Answer Show(const Message& message) override;
  std::optional<QString> ChooseFileToOpen(const FileRequest& request) override;
  std::optional<QString> ChooseFileToSave(const FileRequest& request) override;
};

}  // namespace selvanix
