#include "mirelton/core/file_choices.h"

namespace selvanix::mirelton {

std::optional<QString> ChooseFileToWrite(const Services& services, const FileRequest& request) {
  std::optional<QString> path = services.prompts.ChooseFileToSave(request);
  if (path && IsSameFile(*path, services.database.Path())) {
    services.prompts.Tell(strings::kFileIsCurrentDatabase, strings::kErrorTitle);
    return std::nullopt;
  }
  return path;
}

}  // namespace selvanix::mirelton
