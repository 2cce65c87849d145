/*
 * Puts the vision window together on top of RecordWindow, which receives the titles, prompts and
 * glasses rows through its constructor. The body then adds the test page, lets it filter the
 * window's events, and sets up menus and toolbar, which are tied to each other by command names.
 * The record being edited lives in the VisionEditor, which this window refers to but does not own.
 * On closing, the edit is cancelled and the register page shown before the window announces that
 * it has closed.
 */
#include "mirelton/vision/ui/form_vision.h"

#include <QAction>
#include <QCloseEvent>

#include "mirelton/vision/ui/glasses_rows.h"
#include "mirelton/vision/ui/vision_test_page.h"

namespace selvanix::mirelton {
namespace {

// Serves as the window title, the new patient title and the name of the test page, so the three
// stay alike.
constexpr auto kVisionTest = "Vision Test";

}  // namespace

// The glasses rows are built as an argument for the base class, before any member here exists, so
// they are given the editor and the prompts and nothing of this window.
FormVision::FormVision(const Services& services, VisionEditor& editor, const PickLists& pickLists)
    : RecordWindow(services, editor,
                   {.title = kVisionTest,
                    .newPatientTitle = kVisionTest,
                    .saveFirst = strings::kSaveVisionTestFirst,
                    .saveFirstTitle = "Save Test",
                    .confirmClose = strings::kConfirmCloseVision,
                    .insertCommand = "mnuInsertVision",
                    .errorContext = "formVision"},
                   pickLists, MakeGlassesRows(editor, services.prompts)),
      editor_(editor) {
  setObjectName("FormVision");
  auto* testPage = new VisionTestPage(editor, Browser());
  AddPage(kVisionTest, testPage);
  // As an event filter, the page sees the events sent to this window before the window does, and
  // can hold them back.
  installEventFilter(testPage);
  // Menus come first: they introduce the command names, such as mnuPost, that the toolbar then
  // refers to.
  SetupMenus();
  SetupToolbar();
  // Any change of page calls Resume, whether it leads to the test page or away from it.
  connect(this, &RecordWindow::PageChanged, &testPage->Run(), &TestRun::Resume);
}

// The base class decides first. If it leaves the event ignored, the window stays open and the edit
// goes on.
void FormVision::closeEvent(QCloseEvent* event) {
  RecordWindow::closeEvent(event);
  if (!event->isAccepted()) return;
  editor_.Cancel();
  ShowPage(RegisterPage);
  emit Closed();
}

void FormVision::SetupMenus() {
  Commands& commands = GetCommands();
  commands.AddMenus({
      {1, "mnuFile", strings::kMenuFile},
      {2, "mnuImport", strings::kMenuImport},
      {2, "mnuExport", strings::kMenuExport},
      {2, "sep1"},
      {2, "mnuPrintPreview", "&Print Preview"},
      {2, "mnuPrint", strings::kMenuPrint, 'P'},
      {2, "sep2"},
      {2, "mnuExit", strings::kMenuExit},

      {1, "mnuEdit", strings::kMenuEdit},
      {2, "mnuAddPatient", strings::kMenuAddPatient, 'A'},
      {2, "mnuInsertVision", "Insert Vision", 'I'},
      {2, "mnuInsertAudiogram", strings::kMenuInsertAudiogram},
      {2, "mnuEditRecord", strings::kMenuEditRecord, 'E'},
      {2, "mnuPost", strings::kMenuSave, 'S'},
      {2, "mnuCancel", strings::kMenuCancel},
      {2, "mnu2"},
      {2, "mnuChangePatNo", strings::kMenuChangePatNo},
      {2, "mnu1"},
      {2, "mnuDelete", strings::kMenuDeleteRecord, 'D'},
      {2, "mn4"},
      {2, "mnuDeletePatient", "Delete a Patient"},

      {1, "mnuDatabase", strings::kMenuDatabase},
      {2, "mnuFind", strings::kMenuFind, 'F'},
      {2, "mnuFilter", strings::kMenuFilter},
      {2, "mnuSort", strings::kMenuSort},

      {1, "mnuType", "T&ype"},
      {2, "mnuAudiology", "&Audiology", 'V'},
      {2, "mnuVision", "Vision"},
  });
  // This is the vision window already, so its own entry under Type has nothing to switch to. The
  // action can be looked up because the menus were added just above.
  commands.Action("mnuVision")->setEnabled(false);
  // These names must match the ones given to AddMenus.
  SetBrowseMenus({"mnuAddPatient", "mnuInsertVision", "mnuInsertAudiogram", "mnuEditRecord", "mnuDelete",
                  "mnuDeletePatient"});
}

void FormVision::SetupToolbar() {
  // The last name in a button is its command, so "Post" runs the mnuPost of the Edit menu. "up"
  // and "down" have no menu entry above.
  const QList<Commands::ToolButton> buttons{
      {"up", "up", strings::kTipPreviousPatient, "up"},
      {"down", "down", strings::kTipNextPatient, "down"},
      {},
      {"New Patient", "new-patient", strings::kTipNewPatient, "mnuAddPatient"},
      {"Find", "find", strings::kTipFind, "mnuFind"},
      {},
      {"Post", "save", strings::kTipSave, "mnuPost"},
      {},
      {"Filter", "filter", strings::kTipFilter, "mnuFilter"},
      {"Sort", "sort", strings::kTipSort, "mnuSort"},
      {"Print", "print", strings::kTipPrintPreview, "mnuPrintPreview"},
      {"Export", "export", strings::kTipExport, "mnuExport"},
      {},
      {"Edit", "edit", strings::kTipEdit, "mnuEditRecord"},
      {"Insert Record", "insert", "Insert Vision", "mnuInsertVision"},
      {"Delete", "delete", strings::kTipDeleteRecord, "mnuDelete"},
      {},
      {},
      {"CancelEdit", "cancel", strings::kMenuCancel, "mnuCancel"},
      {},
      {"Vision", "headphones", "Switch to Audiogram", "mnuAudiology"},
  };
  GetCommands().AddToolbar("vToolbar1", buttons);
}

}  // namespace selvanix::mirelton
