/*
 * Two menu commands share one routine: it averages the records that the register lists, runs an
 * ordinary entry command to get a record into editing, and writes the average into the editor.
 */
#include "mirelton/audiometry/ui/average_commands.h"

#include "mirelton/audiometry/averages.h"

namespace selvanix::mirelton {

void AddAverageCommands(RecordWindow& window, const Services& services, AudiogramEditor& editor) {
  // The handlers keep their own copy of services but only references to the window and the editor,
  // so both must outlive the commands.
  const auto enter = [&window, services, &editor](const QString& entryCommand, const QString& exceptPatNo) {
    const Average average =
        AverageFilteredResults(services.database, window.Browser().GetRegister(), exceptPatNo);
    // An empty sample ends here, before the entry command runs, so no record is opened for
    // nothing.
    if (average.sampleSize == 0)
      return services.prompts.Tell(strings::kNoRecordsAvailable, strings::kNoDataTitle);
    window.GetCommands().Run(entryCommand);
    // The entry command may leave the editor out of editing, and then nothing is filled in.
    if (editor.IsEditing()) EnterAverage(editor, average);
  };

  // Only while browsing: in an edit mode there is no new patient to put it into, only the open record.
  window.GetCommands().On("mnuAddNewAverage", Commands::When::Browsing, [services, enter] {
    if (services.prompts.AskYesNo(strings::kConfirmNewAverage, strings::kAddNewAverage))
      enter("mnuAddPatient", {});
  });
  window.GetCommands().On("mnuInsertAverage", Commands::When::Always, [services, &editor, enter] {
    if (!services.prompts.AskYesNo(strings::kConfirmInsertAverage, strings::kInsertAverageTitle)) return;
    enter("mnuInsertResults", editor.Details()[Field::PatNo]);
  });
}

}  // namespace selvanix::mirelton
