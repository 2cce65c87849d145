#include "mirelton/audiometry/recat_all.h"

#include "mirelton/audiometry/audiogram_editor.h"
#include "mirelton/core/batch_job.h"
#include "mirelton/patients/register.h"

namespace selvanix::mirelton {

bool RecatAll(const Services& services, const Settings& settings, const RecatProgress& progress) {
  constexpr auto kContext = " (recatall:954)";
  if (!services.activity.IsIdle()) return false;

  // The settings can be changed while the walk lets events through.
  const Settings settingsAtStart = settings;
  bool stopped = false;
  const bool worked = BatchJob::Run(services, kContext, [&](BatchJob& job) {
    Register patients(services.database, Side::Audiometry);
    patients.SetPatientListQuery();
    const int patientCount = patients.PatientCount();
    const auto mayGoOn = [&](int done) { return !progress || progress(done, patientCount); };

    AudiogramEditor editor(services, settingsAtStart, Driver::Job);
    for (int row = 0; row < patients.RecordCount(); ++row) {
      stopped = !mayGoOn(row);
      if (stopped) return;
      services.errors.Attempt(kContext, [&] {
        editor.BeginEdit(patients.RowAt(row).key);
        std::ignore = editor.Save();
      });
      // A record that was not saved is still open, and would be taken for the next.
      editor.Cancel();
      job.RecordDone();
    }
    mayGoOn(patients.RecordCount());
  });
  return worked && !stopped;
}

}  // namespace selvanix::mirelton
