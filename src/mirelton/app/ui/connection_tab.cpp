/*
 * Edits the RB470's settings in place: its series, its port and the delay between records. A port
 * picked from the list is stored at once, while typed text only sets portTyped_ and waits for
 * TakePort, which runs when the box is left or when called from outside. ShowPort then brings the
 * box back in line with the settings and clears the flag. The tab opens the port just to test it;
 * resetting the link is left to whoever listens to its signals.
 */
#include "mirelton/app/ui/connection_tab.h"

#include <array>

#include <QGridLayout>
#include <QGroupBox>
#include <QRegularExpression>
#include <QSlider>
#include <QVBoxLayout>

#include "mirelton/patients/ui/entry_boxes.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {
namespace {

constexpr int kLongestPortText = 40;
constexpr int kInputWidth = 240;

// 0 for "COM -"; nothing for a text that names no port.
std::optional<int> ParsePortChoice(const QString& text) {
  if (text.contains('-')) return 0;
  // Four non-digits, an optional space, then the number: "COM 12  (available)" gives 12, while
  // "COM12" does not match. A failed match captures an empty text, which toInt turns into 0, so
  // the range test rejects it as well.
  const int port = QRegularExpression(R"(^\D{4} ?(\d+))").match(text).captured(1).toInt();
  return port >= 1 && port <= kLastComPort ? std::optional(port) : std::nullopt;
}

bool TestCommPort(SerialPort& serialPort, int port) {
  const bool opened = serialPort.Open(port, {});
  serialPort.Close();
  return opened;
}

}  // namespace

ConnectionTab::ConnectionTab(const Services& services, Rb470Settings& settings, SerialPort& serialPort)
    : services_(services),
      settings_(settings),
      serialPort_(serialPort),
      ports_(MakeNamed<PickBox>("ComboPorts", QStringList{"COM -"}, kLongestPortText)) {
  // Port n has to land at index n, behind "COM -" at 0, because the index is used as the port's
  // number.
  for (int port = 1; port <= kLastComPort; ++port) ports_->addItem(QString("COM %1").arg(port));
  ports_->setFixedWidth(kInputWidth);
  ports_->setMaxVisibleItems(ports_->count());
  ShowPort();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeLabel("Label5", strings::kRb470ConnectionHint));
  layout->addSpacing(8);
  layout->addWidget(MakeSeriesFrame());
  layout->addSpacing(8);
  layout->addWidget(MakeLabel("Label4", strings::kPort, ports_));
  layout->addWidget(ports_);
  layout->addSpacing(8);
  layout->addLayout(MakeGapSlider());
  layout->addStretch();

  ports_->installEventFilter(this);
  // textEdited fires for typing but not for text set by code, so ShowPort never marks its own
  // output as typed.
  connect(ports_->lineEdit(), &QLineEdit::textEdited, this, [this] { portTyped_ = true; });
  connect(ports_, &QComboBox::activated, this, [this](int port) {
    settings_.comPort = port;
    ShowPort();
  });
}

void ConnectionTab::ListComPorts() {
  for (int port = 1; port <= kLastComPort; ++port) {
    const bool available = TestCommPort(serialPort_, port);
    ports_->setItemText(port,
                        QString("COM %1  (%2)").arg(port).arg(available ? "available" : "not available"));
  }
  ShowPort();
}

bool ConnectionTab::TakePort() {
  if (!portTyped_) return true;
  const std::optional<int> port = ParsePortChoice(ports_->currentText());
  settings_.comPort = port.value_or(settings_.comPort);
  // Clears portTyped_ before the message box opens, so that the loss of focus it causes does not
  // queue the same check again.
  ShowPort();
  if (!port) services_.prompts.Tell("Invalid port number. Please try again.", strings::kErrorTitle);
  return port.has_value();
}

void ConnectionTab::ResetLinkIfListening() {
  if (PushesRecords(settings_.Series())) emit LinkResetWanted();
}

bool ConnectionTab::eventFilter(QObject* watched, QEvent* event) {
  // Leaving the box after typing "COM 3" stores 3 and resets the link if the series pushes
  // records; "COM -" stores 0 and resets nothing. If the text has been taken before the queued
  // call runs, TakePort just returns true.
  if (IsLeaving(event) && portTyped_) {
    // A message box may not open while Qt is still moving the focus.
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (TakePort() && settings_.comPort != 0) ResetLinkIfListening();
        },
        Qt::QueuedConnection);
  }
  return QWidget::eventFilter(watched, event);
}

QGroupBox* ConnectionTab::MakeSeriesFrame() {
  QList<OptionRow::Option> options;
  // The options follow the order of kRb470ModelCodes, so an option's index is both the series'
  // number and the place of its code.
  for (const char* code : kRb470ModelCodes) {
    options.append({IndexedName("OptionRB470Model", static_cast<int>(options.size())), code});
  }
  auto* series = new OptionRow(options);
  series->SetChoice(static_cast<int>(settings_.Series()));
  connect(series, &OptionRow::Chosen, this, &ConnectionTab::ChooseSeries);

  return MakeGroup("Frame5", "RB470", {series});
}

QLayout* ConnectionTab::MakeGapSlider() {
  static constexpr Milliseconds kStep{100};
  auto* slider = MakeNamed<QSlider>("SliderRS232Gap", Qt::Horizontal);
  slider->setRange(5, 10);
  slider->setPageStep(1);
  slider->setTickPosition(QSlider::TicksBelow);
  slider->setFixedWidth(kInputWidth);
  // Counts whole steps of 100 ms, so 750 ms shows as 7. This comes before the signal is connected:
  // a stored gap outside 500 to 1000 ms shows at the nearer end, yet stays in the settings until
  // the slider is moved.
  slider->setValue(static_cast<int>(settings_.gap / kStep));
  connect(slider, &QSlider::valueChanged, this, [this](int steps) { settings_.gap = steps * kStep; });

  auto* layout = new QGridLayout;
  layout->addWidget(MakeLabel("Label1", strings::kDelayBetweenRecords, slider), 0, 0, 1, 3);
  layout->addWidget(slider, 1, 0, 1, 2);
  layout->addWidget(MakeLabel("ShortestGap", "0.5"), 2, 0);
  layout->addWidget(MakeLabel("LongestGap", "1s"), 2, 1, Qt::AlignRight);
  layout->setColumnStretch(2, 1);
  return layout;
}

void ConnectionTab::ChooseSeries(int index) {
  if (index == static_cast<int>(settings_.Series())) return;
  settings_.modelCode = kRb470ModelCodes.at(index);
  // The model code is stored first, because this call reads the series back from the settings.
  ResetLinkIfListening();
  emit SeriesChanged();
}

// An entry's place in the list is its port's number.
void ConnectionTab::ShowPort() {
  const int port = settings_.comPort;
  ports_->SetValue(ports_->itemText(port >= 1 && port <= kLastComPort ? port : 0));
  portTyped_ = false;
}

}  // namespace selvanix::mirelton
