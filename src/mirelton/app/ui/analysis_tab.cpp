/*
 * Shows the chart band options and the categorisation schemes as tick boxes. A tick goes straight
 * into the shared settings, while keptSchemes_ holds the list of schemes to return to and to save.
 * One table of schemes drives the building, ticking and reading of the boxes, which are found
 * again by their object names.
 */
#include "mirelton/app/ui/analysis_tab.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

#include "mirelton/audiometry/categories.h"
#include "mirelton/audiometry/ui/form_recat.h"
#include "mirelton/audiometry/ui/frm_age_tables.h"
#include "mirelton/patients/ui/idle_only.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {
namespace {

// Ties a tick box to its piece of the settings text and, by a member pointer, to the flag that
// says whether the scheme is in force.
struct SchemeBox {
  const char* name;
  const char* text;
  const char* setting;               // what a tick adds to the list in the settings
  bool Schemes::*enabled = nullptr;  // none for a scheme that is never offered
  bool french = false;
};

// The rows' order is that of the boxes and of the saved list: HSE and MP42 ticked give
// "HSE2006,MP42". A row without a flag gets a hidden box that is never ticked by the set-up, and
// so adds nothing to the list.
constexpr SchemeBox kSchemeBoxes[] = {
    {"CheckHSE", "HSE", "HSE2006", &Schemes::hse},
    {"CheckNIHL", "NIHL", ",NIHL"},
    {"CheckSTS", "STS", ",STS"},
    {"CheckIA", "IAF(ahr)", ",IA"},
    {"CheckMP42", "MP42", ",MP42", &Schemes::mp42, true},
    {"CheckPAM", "PAM", ",PAM", &Schemes::pam, true},
    {"CheckIPA", "IPA", ",IPA", &Schemes::ipa, true},
    {"CheckBA", "British Army", "BA"},
};

}  // namespace

AnalysisTab::AnalysisTab(const Services& services, Settings& settings, RecordWindow& mainWindow)
    : services_(services),
      settings_(settings),
      mainWindow_(mainWindow),
      keptSchemes_(settings.categorisationSchemes) {
  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(12);
  layout->addWidget(MakeBandFrame());
  layout->addWidget(MakeSchemeFrame("Frame3", false));
  layout->addWidget(MakeSchemeFrame("Frame4", true));

  // It stands outside both frames, since either group of schemes needs it.
  QPushButton* recategorise =
      MakeButton("cmdRecategorise", strings::kRecategorise, this, &AnalysisTab::Recategorise);
  EnableWhileIdle(recategorise, services_.activity);
  layout->addWidget(recategorise, 0, Qt::AlignLeft);
  layout->addStretch();

  // No scheme on offer corrects for age.
  auto* viewAgeTables = MakeNamed<QPushButton>("cmdViewAgeTables", "View STS Age Corrections", this);
  viewAgeTables->hide();
  connect(viewAgeTables, &QPushButton::clicked, this,
          [this] { FrmAgeTables({}, services_.errors, this).exec(); });

  // Must come after both frames are made, since it looks up the boxes by name and uses what it
  // finds without a null check.
  SetupCategorisationSchemes();
}

void AnalysisTab::KeepSchemes() {
  // The list is rebuilt from the boxes first, so a scheme in the settings text that has no ticked
  // box is dropped from what is kept.
  GetAnalysisOptions();
  keptSchemes_ = settings_.categorisationSchemes;
}

Settings AnalysisTab::SettingsToSave() const {
  // Works on a copy: the other settings go out as they now stand, and the schemes still being
  // tried stay in force.
  Settings saved = settings_;
  saved.categorisationSchemes = keptSchemes_;
  return saved;
}

void AnalysisTab::RestoreSchemes() {
  settings_.categorisationSchemes = keptSchemes_;
  SetupCategorisationSchemes();
}

QGroupBox* AnalysisTab::MakeBandFrame() {
  ChartSettings& chart = settings_.chart;
  QCheckBox* bands = MakeChartBox("CheckBand", "Enabled", chart.bands);
  QCheckBox* print = MakeChartBox("CheckBandPrint", "Print", chart.printBands);
  QCheckBox* predictive = MakeChartBox("CheckPredictive", "Predictive", chart.predictive);
  // The connection below acts on changes alone, so the first state has to be set by hand.
  print->setEnabled(chart.bands);
  connect(bands, &QCheckBox::toggled, print, &QWidget::setEnabled);

  return MakeGroup("FrameBand", "Audiogram Bands", {bands, print, predictive});
}

QCheckBox* AnalysisTab::MakeChartBox(const QString& name, const QString& text, bool& setting) {
  auto* box = MakeNamed<QCheckBox>(name, text);
  // Ticked before the connection is made, so that building the tab does not announce a change of
  // the chart settings.
  box->setChecked(setting);
  // The lambda holds a reference to the setting itself, so the settings object must outlive the
  // box.
  connect(box, &QCheckBox::toggled, this, [this, &setting](bool ticked) {
    setting = ticked;
    emit ChartSettingsChanged();
  });
  return box;
}

QGroupBox* AnalysisTab::MakeSchemeFrame(const QString& name, bool french) {
  auto* frame = MakeNamed<QGroupBox>(name, strings::kCategorisation, this);
  // Both frames are built whatever the locale and one of them is hidden, so the lookups by name
  // find the boxes of either.
  frame->setVisible(french == services_.user.HasFrenchLocale());
  auto* layout = new QVBoxLayout(frame);
  for (const SchemeBox& scheme : kSchemeBoxes) {
    if (scheme.french != french) continue;
    auto* box = MakeNamed<QCheckBox>(scheme.name, scheme.text, frame);
    box->setVisible(scheme.enabled != nullptr);
    // clicked comes from the user and not from setChecked(), unlike toggled. With toggled,
    // SetupCategorisationSchemes() would have the list rewritten while some boxes still showed
    // their old state.
    connect(box, &QCheckBox::clicked, this, &AnalysisTab::GetAnalysisOptions);
    layout->addWidget(box);
  }
  return frame;
}

void AnalysisTab::SetupCategorisationSchemes() {
  const Schemes schemes = EnabledSchemes(settings_.categorisationSchemes, services_.user);
  for (const SchemeBox& scheme : kSchemeBoxes) {
    // The pointer is tested first, because using a null member pointer is undefined.
    findChild<QCheckBox*>(scheme.name)->setChecked(scheme.enabled && schemes.*scheme.enabled);
  }
}

void AnalysisTab::GetAnalysisOptions() {
  // The list is built anew from all boxes, those of the hidden frame included, so unticking a
  // scheme needs no search in the text.
  settings_.categorisationSchemes.clear();
  for (const SchemeBox& scheme : kSchemeBoxes) {
    if (findChild<QCheckBox*>(scheme.name)->isChecked()) settings_.categorisationSchemes += scheme.setting;
  }
}

void AnalysisTab::Recategorise() {
  if (!services_.prompts.AskOkCancel(strings::kConfirmRecategorise, strings::kRecategoriseTitle)) return;
  mainWindow_.ShowPage(RecordWindow::RegisterPage);
  // The run gets the live settings, so schemes that are ticked but not yet kept count too.
  ShowModeless<FormRecat>(mainWindow_)->Run(services_, settings_);
}

}  // namespace selvanix::mirelton
