/*
 * Owns the parts of the running program and wires them together: login, settings, database, the
 * two record windows, the configuration window and the exchanges. Start() builds them in an order
 * in which each step finds what it needs, and the parts then talk through signals and callbacks
 * that this class connects. The settings, chart resources, pick lists and questions live here and
 * are handed on to the windows. Both ways out of the program end in EndAtOnce().
 */
#include "mirelton/app/ui/application.h"

#include "mirelton/app/start_up.h"
#include "mirelton/app/ui/form_config.h"
#include "mirelton/app/ui/form_login.h"
#include "mirelton/app/ui/form_main.h"
#include "mirelton/app/ui/frm_about.h"
#include "mirelton/app/ui/side_switch.h"
#include "mirelton/audiometry/ui/average_commands.h"
#include "mirelton/audiometry/ui/form_recall.h"
#include "mirelton/audiometry/ui/print_commands.h"
#include "mirelton/exchange/rb470/ui/rb470_commands.h"
#include "mirelton/exchange/ui/exchange_commands.h"
#include "mirelton/vision/ui/vision_commands.h"
#include "platform/text_files.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {

// The parameter is moved from in the first initialiser, so the rest read the environment_ member
// instead.
Application::Application(Environment environment)
    : environment_(std::move(environment)),
      errors_(environment_.programFolder, environment_.clock, environment_.prompts),
      user_{.lcid = environment_.lcid},
      services_{
          database_, environment_.prompts, environment_.clock, errors_, activity_, environment_.programFolder,
          user_},
      audiogramEditor_(services_, settings_, Driver::User) {}

Application::~Application() = default;

bool Application::Start() {
  // Login comes first because opening the database needs the password. A cancelled login ends the
  // start before any settings are read.
  if (!LogIn() || !Initialise()) return false;
  // Needs the loaded settings, and has to be done before the main window is given the result.
  chartResources_ = LoadChartResources(services_, settings_.chart);
  WriteStartLines(services_);
  BuildMainWindow();
  BuildVisionWindow();
  BuildConfiguration();
  // Comes last of the four because it connects to the configuration window, which in turn needs
  // the main window.
  BuildRb470Exchange();
  mainWindow_->Browser().ShowRegister();
  mainWindow_->show();
  rb470_->ResetRB470Link();
  return true;
}

void Application::ApplyChartSettings() {
  // Cleared before the redraw, since the main window was given these resources to draw with.
  if (!settings_.chart.predictive) chartResources_.predictiveWithheld = false;
  mainWindow_->RedrawCharts();
}

// Serves the first login and also the repeated one after a wrong password.
bool Application::LogIn() { return FormLogin(user_).exec() != QDialog::Rejected; }

bool Application::Initialise() {
  const Folder& folder = environment_.programFolder;
  try {
    // Read first, since the database path comes from it. If this throws, settings_ still has its
    // defaults, and the report below names the default path.
    settings_ = LoadSettings(folder);
    pickLists_ = PickLists(ReadLinesIfPresent(folder.File(kPickListFile)));
    questions_ = LoadQuestions(folder);
    return OpenOrCreateDatabase(services_, settings_.databasePath, [this] { return LogIn(); });
  } catch (const Error& error) {
    ReportStartUpError(errors_, error, settings_.databasePath);
    return false;
  }
}

void Application::BuildMainWindow() {
  using enum Commands::When;
  mainWindow_ = std::make_unique<FormMain>(services_, audiogramEditor_, pickLists_, questions_,
                                           settings_.chart, chartResources_);
  connect(mainWindow_.get(), &FormMain::Closed, this, &Application::EndProgram);
  // Set here and not in the constructor, where the editor is made, because the question needs the
  // main window as its parent.
  audiogramEditor_.SetRecallQuestion([this](const QString& categoryText) {
    return FormRecall(services_, categoryText, mainWindow_.get()).Ask();
  });
  // Has to exist before the configuration window can ask for a change of port, which is passed on
  // to it.
  exchange_ = std::make_unique<ExchangeCommands>(*mainWindow_, services_, settings_, audiogramEditor_,
                                                 environment_.launcher, environment_.serialPort);

  AddAverageCommands(*mainWindow_, services_, audiogramEditor_);
  AddPrintCommands(*mainWindow_, services_, {settings_, chartResources_, questions_, pickLists_});

  Commands& commands = mainWindow_->GetCommands();
  commands.On("mnuAbout", Always,
              [this] { ShowModeless<FrmAbout>(*mainWindow_, environment_.programFolder); });
}

void Application::BuildVisionWindow() {
  visionWindow_ = std::make_unique<FormVision>(services_, visionEditor_, pickLists_);
  AddVisionCommands(*visionWindow_, services_);
  // Made once both windows exist, since it takes a reference to each.
  sideSwitch_ = std::make_unique<SideSwitch>(services_.prompts, *mainWindow_, *visionWindow_);
}

void Application::BuildConfiguration() {
  configuration_ =
      new FormConfig(services_, {settings_, user_, questions_}, environment_.serialPort, *mainWindow_);
  mainWindow_->GetCommands().On("mnuConfiguration", Commands::When::Browsing,
                                [this] { configuration_->Show(); });
  connect(configuration_, &FormConfig::ChartSettingsChanged, this, &Application::ApplyChartSettings);
  // Goes past EndProgram(), so the settings are not saved when the database is lost.
  connect(configuration_, &FormConfig::DatabaseLost, this, &Application::EndAtOnce);
  // The configuration window is passed along as the caller, while the work is done by the exchange
  // commands made with the main window.
  connect(configuration_, &FormConfig::Kx470PortWanted, this,
          [this] { exchange_->ChangeComPort(configuration_); });
}

void Application::BuildRb470Exchange() {
  rb470_ = std::make_unique<Rb470Commands>(*mainWindow_, services_, settings_, environment_.serialPort);
  connect(configuration_, &FormConfig::Rb470LinkResetWanted, rb470_.get(), &Rb470Commands::ResetRB470Link);
  connect(configuration_, &FormConfig::Rb470SeriesChanged, rb470_.get(), &Rb470Commands::FollowSeries);
  // The port list is made inside a callback of LendPort() and not directly, as the configuration
  // window and this exchange share one serial port.
  connect(configuration_, &FormConfig::PortListWanted, rb470_.get(),
          [this] { rb470_->LendPort([this] { configuration_->ListComPorts(); }); });
  connect(rb470_.get(), &Rb470Commands::ConfigureWanted, configuration_, &FormConfig::ShowConnectionTab);
}

void Application::EndProgram() {
  // Saves what the configuration window gives and not settings_ itself, which may hold schemes
  // that were ticked but never kept.
  errors_.Attempt(" (endprogram:954)",
                  [this] { SaveSettings(configuration_->SettingsToSave(), environment_.programFolder); });
  EndAtOnce();
}

// As when the file cannot be opened at start-up: the settings file stays as the last normal exit left it.
void Application::EndAtOnce() {
  // The port and the database are closed before the signal, because main() leaves the event loop
  // on it.
  environment_.serialPort.Close();
  database_.Close();
  emit Ended();
}

}  // namespace selvanix::mirelton
