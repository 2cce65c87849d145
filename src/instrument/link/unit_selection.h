#pragma once

#include <optional>

#include <QByteArrayList>

namespace selvanix::instrument {

// Which of several USB instruments a program wants.
enum class UnitSelector { Audiometer = 0, Unit1 = 1, Unit2 = 2, Unit3 = 3, RecordInstrument = 4 };

// The index of the device to open, by the devices' serial numbers: "SEL" as characters 3 to 5, then a digit
// for the kind of instrument and one for its unit. An audiometer of unit 0 answers to every selector.
std::optional<int> SelectUnit(const QByteArrayList& serialNumbers, UnitSelector selector);

// True for the serial number of an instrument that exchanges whole records and knows no commands.
bool IsRecordTypeInstrument(const QByteArray& serialNumber);

}  // namespace selvanix::instrument
