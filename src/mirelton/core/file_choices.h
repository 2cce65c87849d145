#pragma once

#include <optional>

#include "mirelton/core/services.h"

namespace selvanix::mirelton {

inline constexpr auto kDatabaseFileFilter = "Mirelton Database files (*.mdb)";

// Asks where a backup or an export is to go. Nothing when the user cancels, or names the open database by any
// path or link and has been told so.
std::optional<QString> ChooseFileToWrite(const Services& services, const FileRequest& request);

// The same for a file to import. Merely reading the open database would release its lock.
std::optional<QString> ChooseFileToRead(const Services& services, const FileRequest& request);

}  // namespace selvanix::mirelton
