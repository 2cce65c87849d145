#pragma once

#include "dualKX470/dialogs.h"
#include "dualKX470/settings.h"
#include "dualKX470/test_record.h"
#include "dualKX470/test_state.h"
#include "instrument/link/instrument_link.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "platform/folders.h"
#include "platform/prompts.h"

namespace selvanix::kx470 {

// All that lies outside the program's rules.
struct Environment {
  instrument::InstrumentLink& link;
  Clock& clock;
  Prompts& prompts;
  Dialogs& dialogs;
  SettingsFile settingsFile;
  Folder workingFolder;  // where the exchange files lie
};

// What the program's parts share, and its window shows.
struct ProgramState {
  bool databaseMode = false;  // started for Mirelton, which gets the result in place of a store file
  bool secondUnit = false;
  Settings settings;
  TestRecord record;
  Indicators indicators;
};

// Runs an operation on a file. When it fails, tells the user "Error <number> <doing> <fileName>." and is
// false.
template <typename Operation>
bool TryFile(Prompts& prompts, const QString& doing, const QString& fileName, Operation operation) {
  try {
    operation();
    return true;
  } catch (const Error& error) {
    const QString number = QString::number(static_cast<int>(error.Number()));
    prompts.Show(
        {.text = QString("Error %1 %2 %3.").arg(number, doing, fileName), .severity = Severity::Critical});
    return false;
  }
}

}  // namespace selvanix::kx470
