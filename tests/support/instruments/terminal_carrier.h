#pragma once

#include <QString>

#include "platform/folders.h"
#include "support/instruments/descriptor_carrier.h"

namespace selvanix {

// A simulated instrument on a COM port that real programs can open: a pseudo-terminal behind the link COMn
// in their Windows folder. The link is there for as long as this object.
class TerminalCarrier final : public DescriptorCarrier {
 public:
  // Throws Error when the terminal or the link cannot be made.
  TerminalCarrier(SimulatedInstrument& instrument, const Clock& clock, int comPort,
                  const Folder& windowsFolder = WindowsFolder());
  ~TerminalCarrier() override;

 private:
  int Descriptor() override { return instrumentEnd_; }

  QString linkPath_;
  int instrumentEnd_ = -1;
  int portEnd_ = -1;  // held open, so that the line outlives each program that uses it
};

}  // namespace selvanix
