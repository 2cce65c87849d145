#pragma once

#include "mirelton/core/activity.h"
#include "mirelton/core/database.h"
#include "mirelton/core/error_log.h"
#include "platform/clock.h"
#include "platform/folders.h"
#include "platform/prompts.h"

namespace selvanix::mirelton {

// Who has logged in.
struct User {
  QString examinerName;
  QString password;  // as typed; never written anywhere
  int lcid = 0;

  // France, Belgium, Luxembourg and Monaco have their own categorisation schemes.
  bool HasFrenchLocale() const { return lcid == 1036 || lcid == 2060 || lcid == 5132 || lcid == 6156; }
};

// What nearly every operation works with. All of it is owned by the application and outlives its users.
struct Services {
  Database& database;
  Prompts& prompts;
  Clock& clock;
  ErrorLog& errors;
  Activity& activity;
  const Folder& programFolder;
  const User& user;
};

}  // namespace selvanix::mirelton
