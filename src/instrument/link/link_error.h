#pragma once

namespace selvanix::instrument {

// Why a link could not be opened. The numbers reach error dialogs and Seldata.tmp; they never change.
enum class LinkError {
  None = 0,
  EntryPointMissing = 1,
  DeviceOpenFailed = 2,
  DeviceInfoFailed = 3,
  BaudRateRefused = 4,
  DataFormatRefused = 5,
  FlowControlRefused = 6,
  RtsRefused = 7,
  DtrRefused = 8,
  ComPortUnavailable = 9,
  LibraryMissing = 10,
  ListEntryPointMissing = 11,
  ListFailed = 12,
  NoDevice = 13,
  TooManyDevices = 14,
  StatusEntryPointMissingAtOpen = 15,
  NoDeviceQualifies = 16,
  StatusEntryPointMissingAtSearch = 18,
};

}  // namespace selvanix::instrument
