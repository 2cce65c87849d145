/*
 * Makes a pseudo-terminal, sets it raw and only then links it into the Windows folder, so that a
 * program cannot open it while it still echoes. The destructor takes the link away before it
 * closes both ends.
 */
#include "support/instruments/terminal_carrier.h"

#include <cstdlib>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

#include "platform/error.h"

namespace selvanix {
namespace {

// A new terminal would echo the instrument's bytes back to it.
bool MakeRaw(int terminal) {
  termios settings{};
  if (::tcgetattr(terminal, &settings) != 0) return false;
  ::cfmakeraw(&settings);
  return ::tcsetattr(terminal, TCSANOW, &settings) == 0;
}

}  // namespace

TerminalCarrier::TerminalCarrier(SimulatedInstrument& instrument, const Clock& clock, int comPort,
                                 const Folder& windowsFolder)
    : DescriptorCarrier(instrument, clock), linkPath_(windowsFolder.File("COM" + QString::number(comPort))) {
  // A link that leads nowhere was left by a simulator that was killed.
  if (!QFileInfo::exists(linkPath_)) QFile::remove(linkPath_);

  // Neither end may become the controlling terminal, block the carrier or be inherited by programs
  // that are started meanwhile.
  constexpr int kFlags = O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
  instrumentEnd_ = ::posix_openpt(kFlags);
  // The port end cannot be opened before it is granted and unlocked. If a step fails, portEnd_
  // stays or becomes -1 and MakeRaw fails below.
  if (::grantpt(instrumentEnd_) == 0 && ::unlockpt(instrumentEnd_) == 0) {
    portEnd_ = ::open(::ptsname(instrumentEnd_), kFlags);
  }
  // A link is not made over an existing one, so a COM port that another simulator holds ends in
  // the error.
  if (MakeRaw(portEnd_) && QFile::link(::ptsname(instrumentEnd_), linkPath_)) return;

  ::close(portEnd_);
  ::close(instrumentEnd_);
  throw Error(ErrorNumber::DeviceUnavailable, "Cannot put a pseudo-terminal behind " + linkPath_);
}

TerminalCarrier::~TerminalCarrier() {
  QFile::remove(linkPath_);
  ::close(portEnd_);
  ::close(instrumentEnd_);
}

}  // namespace selvanix
