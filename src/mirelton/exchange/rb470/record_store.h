#pragma once

#include <functional>

#include "mirelton/core/rows.h"
#include "mirelton/core/services.h"
#include "mirelton/exchange/rb470/line_buffer.h"

namespace selvanix::mirelton {

// The patient of a series S1 record, with what is stored of a known one.
struct PatientQuestion {
  QString patNo;
  Sex sex = Sex::NotSpecified;
  QString dateOfBirth;
};

// Lets the user put the patient's sex and date of birth into the record.
using AskPatient = std::function<void(const PatientQuestion& question, RB470Record& record)>;

// Enters each received test through Save, as a job, and tells the user how many were added. False after a
// failure, which has been reported: the lines from the first that was not stored are then still needed.
// `linesDone` is given how many lines, from the first, are not: all of them after success. Lines that a
// failed store left are `leftByFailure`: their first record no longer stands first in what was received.
bool StoreImportDataInDatabase(const Services& services, const Settings& settings,
                               const ReceivedLines& received, const AskPatient& askPatient,
                               qsizetype* linesDone = nullptr, bool leftByFailure = false);

}  // namespace selvanix::mirelton
