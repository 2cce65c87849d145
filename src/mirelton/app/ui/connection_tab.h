#pragma once

#include <QWidget>

#include "mirelton/core/services.h"
#include "mirelton/core/settings.h"
#include "platform/serial_port.h"

class QGroupBox;
class QLayout;

namespace selvanix::mirelton {

class PickBox;

// The configuration window's Connection tab: the series, the port and the pace of the RB470.
class ConnectionTab final : public QWidget {
  Q_OBJECT

 public:
  ConnectionTab(const Services& services, Rb470Settings& settings, SerialPort& serialPort);

  // Tries each port in turn, which leaves the RB470's link closed.
  void ListComPorts();

  // Takes the port that the box names. False when it names none: the user has been told, and the old
  // port stays.
  bool TakePort();

  void ResetLinkIfListening();

 signals:
  void SeriesChanged();
  void LinkResetWanted();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QGroupBox* MakeSeriesFrame();
  QLayout* MakeGapSlider();
  void ChooseSeries(int index);
  void ShowPort();

  const Services services_;
  Rb470Settings& settings_;
  SerialPort& serialPort_;
  PickBox* ports_;
  bool portTyped_ = false;
};

}  // namespace selvanix::mirelton
