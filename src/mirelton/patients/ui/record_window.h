#pragma once

#include <array>

#include <QMainWindow>

#include "mirelton/patients/record_browser.h"
#include "mirelton/patients/ui/commands.h"
#include "mirelton/patients/ui/details_panel.h"

class QLabel;
class QTabWidget;

namespace selvanix::mirelton {

class PageFrame;
class RegisterGrid;

// What the audiogram window and the vision window have in common: the Register and Details pages, the
// title, the status bar, and the commands that add, edit, save, delete, renumber, find, sort and filter.
// Each side adds its menus, its toolbar and the pages of its results.
class RecordWindow : public QMainWindow {
  Q_OBJECT

 public:
  // A side's own pages follow these two, the first of them holding the test's results.
  enum Page { RegisterPage, DetailsPage, ResultsPage };

  ~RecordWindow() override;

  RecordBrowser& Browser() { return browser_; }
  Commands& GetCommands() { return commands_; }

  void ShowPage(int page);
  int CurrentPage() const { return currentPage_; }

  // Starts a test of this side for the patient whom the other side's browser shows.
  void InsertTestFrom(const RecordBrowser& otherSide);

 signals:
  void PageChanged(int page);

 protected:
  struct Wording {
    QString title;
    QString newPatientTitle;
    QString saveFirst;  // asked on the way to the register while a record is being edited
    QString saveFirstTitle;
    QString confirmClose;   // asked on closing while a record is being edited
    QString insertCommand;  // the menu item that starts a new test of this side
    QString errorContext;
  };

  RecordWindow(const Services& services, RecordEditor& editor, Wording wording, const PickLists& pickLists,
               const QList<DetailsPanel::ExtraRow>& extraRows = {}, QWidget* parent = nullptr);

  // A page of the test's results says "Edit Mode" while a record is open, unless it keeps no notice.
  enum class EditNotice { Shown, None };
  void AddPage(const QString& caption, QWidget* content, EditNotice editNotice = EditNotice::Shown);

  // Menu items that are enabled only in browse mode; Save and Cancel then are not. Call once the menus exist.
  void SetBrowseMenus(const QStringList& names);

  // Accepts the event unless a job is running or the user wants to keep an unsaved record.
  void closeEvent(QCloseEvent* event) override;

 private:
  void AddRecordCommands();
  bool ChangeRecords(const std::function<bool()>& change, const std::function<void()>& showFile);
  void ShowRegisterPage();
  void Save();
  void ChangePatNo();
  void ShowRenumbered(const QString& oldPatNo, const QString& newPatNo);
  void ChangePage(int page);
  void ShowMode();
  void ShowShownTest();
  void UpdateStatusBar();
  void BlockDuringJob();

  const Services services_;
  RecordEditor& editor_;
  const Wording wording_;
  RecordBrowser browser_;
  Commands commands_;
  QStringList browseMenus_;
  std::optional<RegisterRow> insertedFrom_;  // names the patient in the title until that test is left
  QList<int> pagesWithoutEditNotice_;
  // An Edit begun on the Details page leaves it saying which test it shows, and Cancel leaves it saying
  // nothing, until another page is chosen or another test is shown.
  enum class DetailsNotice { OfModeAndTest, OfTest, None };
  DetailsNotice detailsNotice_ = DetailsNotice::OfModeAndTest;

  QTabWidget* pages_;
  RegisterGrid* grid_;
  DetailsPanel* details_;
  std::array<QLabel*, 4> statusPanels_{};
  int currentPage_ = RegisterPage;
  bool isShowingPage_ = false;  // the window's own change of page, which is no step of the user's
};

}  // namespace selvanix::mirelton
