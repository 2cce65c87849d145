/*
 * Passes the answer of either file prompt through one check, so a cancelled choice and the open
 * database's own file both reach the caller as nothing.
 */
#include "mirelton/core/file_choices.h"

namespace selvanix::mirelton {
namespace {

std::optional<QString> UnlessDatabase(const Services& services, std::optional<QString> path) {
  // A cancelled choice has no path to dereference, so it is tested first and returned without a
  // message.
  if (path && IsSameFile(*path, services.database.Path())) {
    services.prompts.Tell(strings::kFileIsCurrentDatabase, strings::kErrorTitle);
    return std::nullopt;
  }
  return path;
}

}  // namespace

std::optional<QString> ChooseFileToWrite(const Services& services, const FileRequest& request) {
  return UnlessDatabase(services, services.prompts.ChooseFileToSave(request));
}

std::optional<QString> ChooseFileToRead(const Services& services, const FileRequest& request) {
  return UnlessDatabase(services, services.prompts.ChooseFileToOpen(request));
}

}  // namespace selvanix::mirelton
