#pragma once

#include "fendra/run.h"
#include "instrument/records/seldata_record.h"

// How a run's outcome reaches Mirelton and the user.
namespace selvanix::fendra {

// Replaces Seldata.tmp. Throws Failure when it cannot.
void WriteDownloadRecord(const Run& run, const instrument::SeldataRecord& record);

// Shows the error dialog and leaves the error record, as far as the command line wants either. Call it before
// closing the link: the code tells whether the instrument was on USB.
void ReportError(const Run& run, const Failure& failure);

void ShowFileError(Prompts& prompts, const QString& fileName);

}  // namespace selvanix::fendra
