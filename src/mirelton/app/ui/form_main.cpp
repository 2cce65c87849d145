/*
 * Builds the audiogram side's main window on top of RecordWindow: two pages, the menus, the
 * toolbar and the rules for when some commands can be used. The menus and the toolbar are plain
 * tables handed to the shared Commands object, and a command's name is what ties a menu entry, a
 * button and later lookups together. What the commands do is not decided here. Closing goes
 * through RecordWindow first, and Closed is emitted once the close is accepted.
 */
#include "mirelton/app/ui/form_main.h"

#include <QAction>
#include <QCloseEvent>

#include "mirelton/audiometry/ui/questionnaire_page.h"
#include "mirelton/core/product.h"

namespace selvanix::mirelton {

// RecordWindow gets its texts and names as one set of values, among them insertCommand, which has
// to match the entry of that name in SetupMenus. The base is complete before audiograms_ is made,
// which is what allows Browser() to be called in the initialiser list.
FormMain::FormMain(const Services& services, AudiogramEditor& editor, const PickLists& pickLists,
                   const QuestionTexts& questions, const ChartSettings& chartSettings,
                   const ChartResources& chartResources)
    : RecordWindow(services, editor,
                   {.title = kProductTitle,
                    .newPatientTitle = "Mirelton5.5",
                    .saveFirst = strings::kSaveAudiogramFirst,
                    .saveFirstTitle = strings::kSaveAudiogramTitle,
                    .confirmClose = strings::kConfirmExit,
                    .insertCommand = "mnuInsertResults",
                    .errorContext = "formmain"},
                   pickLists),
      audiograms_(new AudiogramsPage(editor, Browser(), chartSettings, chartResources)) {
  setObjectName("FormMain");
  AddPage(strings::kPageAudiograms, audiograms_);
  AddPage(strings::kPageQuestionnaire, new QuestionnairePage(*this, editor, questions), EditNotice::None);
  // Menus come before the toolbar, since most buttons carry the name of a command from the menu
  // table. A command renamed in one table has to be renamed in the other.
  SetupMenus();
  SetupToolbar();

  // No menu has this command; the toolbar table is where it is named, so it is looked up after
  // SetupToolbar. It starts disabled because ModeChanged reports changes only, and from then on it
  // can be used just while the editor is editing.
  QAction* ask = GetCommands().Action("Questions");
  ask->setEnabled(false);
  connect(&editor, &RecordEditor::ModeChanged, ask, [&editor, ask] { ask->setEnabled(editor.IsEditing()); });
}

void FormMain::closeEvent(QCloseEvent* event) {
  // The base class has its say first and may refuse the close by ignoring the event. Without the
  // test below, Closed would go out for a window that stays open.
  RecordWindow::closeEvent(event);
  if (event->isAccepted()) emit Closed();
}

void FormMain::SetupMenus() {
  Commands& commands = GetCommands();
  // The number is the depth in the menu tree, and an entry belongs to the nearest one above it
  // that is a level higher: mnuImportFile (3) sits under mnuImport (2), which sits under mnuFile
  // (1). Order therefore matters, and moving a parent means moving its children with it. Entries
  // without a caption divide the groups, and each still has a name of its own.
  commands.AddMenus({
      {1, "mnuFile", strings::kMenuFile},
      {2, "mnuImport", strings::kMenuImport},
      {3, "mnuImportFile", "Import File"},
      {3, "mnuImportM3_1", "Import Mirelton3.1"},
      {2, "mnuExport", strings::kMenuExport},
      {2, "mnudash11"},
      {2, "mnuSetupPrinter", strings::kMenuPrintPreview},
      {2, "mnuPrint", strings::kMenuPrint, 'P'},
      {2, "mnuBatchPrint", "&Batch Print", 'B'},
      {2, "mnudash20"},
      {2, "mnuExit", strings::kMenuExit},

      {1, "mnuSetup", strings::kMenuSetup},
      {2, "mnuConfiguration", strings::kMenuConfiguration},

      {1, "mnuTestMenu", "&Test"},
      {2, "mnuTest", strings::kMenuLaunchTest, 'T'},
      {2, "mnuGetData", strings::kMenuGetTestData, 'D'},
      {2, "mnuSendData", "&Send Data"},

      {1, "mnuEdit", strings::kMenuEdit},
      {2, "mnuAddPatient", strings::kMenuAddPatient, 'A'},
      {2, "mnuInsertResults", strings::kMenuInsertAudiogram, 'I'},
      {2, "mnuInsertVision", "Insert &Vision"},
      {2, "mnuEditRecord", strings::kMenuEditRecord, 'E'},
      {2, "mnuPost", strings::kMenuSave, 'S'},
      {2, "mnuCancel", strings::kMenuCancel},
      {2, "mnudash2"},
      {2, "mnuChangePatNo", strings::kMenuChangePatNo},
      {2, "mnudash1"},
      {2, "mnuDelete", strings::kMenuDeleteRecord},
      {2, "mndash2"},
      {2, "mnuDeletePatient", "Delete a Patient"},

      {1, "mnuDatabase", strings::kMenuDatabase},
      {2, "mnuFind", strings::kMenuFind, 'F'},
      {2, "mnuFilter", strings::kMenuFilter},
      {2, "mnuSort", strings::kMenuSort},
      {2, "mnudashdb"},
      {2, "mnuCreateAverage", strings::kCreateAverage},
      {3, "mnuAddNewAverage", strings::kAddNewAverage},
      {3, "mnuInsertAverage", strings::kInsertAverage},

      {1, "mnuConnect", strings::kMenuConnect},
      {2, "mnuImportRB470", strings::kMenuImportRb470},
      {2, "mnuExportRB470", strings::kMenuExportRb470},

      {1, "mnuType", "T&ype"},
      {2, "mnuAudiology", "Audiology"},
      {2, "mnuVision", "Vision", 'V'},

      {1, "mnuHelp", strings::kMenuHelp},
      {2, "mnuAbout", strings::kMenuAbout},
  });
  commands.Action("mnuSendData")->setVisible(false);
  // This window is the audiology side already, so the entry is shown but cannot be chosen;
  // mnuVision is the one that leads away.
  commands.Action("mnuAudiology")->setEnabled(false);
  // Commands that begin a change to the records, by adding, editing, renumbering or deleting.
  // mnuPost and mnuCancel are left out, as they finish an edit rather than begin one. The names
  // must match the menu table above.
  SetBrowseMenus({"mnuAddPatient", "mnuInsertResults", "mnuInsertVision", "mnuEditRecord", "mnuDelete",
                  "mnuChangePatNo", "mnuDeletePatient", "mnuAddNewAverage"});
}

void FormMain::SetupToolbar() {
  // The last field of a button is the command it stands for, which may differ from the button's
  // own name: "Post" stands for mnuPost and "KX470" for mnuTest. The names "up", "down" and
  // "Questions" appear in no menu. Empty entries divide the buttons into groups.
  const QList<Commands::ToolButton> buttons{
      {"up", "up", strings::kTipPreviousPatient, "up"},
      {"down", "down", strings::kTipNextPatient, "down"},
      {},
      {"New Patient", "new-patient", strings::kTipNewPatient, "mnuAddPatient"},
      {"Find", "find", strings::kTipFind, "mnuFind"},
      {"Questions", "questions", strings::kTipQuestions, "Questions"},
      {},
      {"KX470", "headphones", strings::kTipLaunchTest, "mnuTest"},
      {"GetTest", "download", strings::kTipGetTestResults, "mnuGetData"},
      {"Post", "save", strings::kTipSave, "mnuPost"},
      {},
      {"Filter", "filter", strings::kTipFilter, "mnuFilter"},
      {"Sort", "sort", strings::kTipSort, "mnuSort"},
      {"Print", "print", strings::kTipPrintPreview, "mnuSetupPrinter"},
      {"Export", "export", strings::kTipExport, "mnuExport"},
      {},
      {"Edit", "edit", strings::kTipEdit, "mnuEditRecord"},
      {"Insert Record", "insert", strings::kTipInsertAudiogram, "mnuInsertResults"},
      {"Delete", "delete", strings::kTipDeleteRecord, "mnuDelete"},
      {},
      {"Configure", "configure", strings::kTipConfigure, "mnuConfiguration"},
      {},
      {"CancelEdit", "cancel", strings::kMenuCancel, "mnuCancel"},
      {},
      {"Vision", "vision", "Switch to Vision", "mnuVision"},
  };
  GetCommands().AddToolbar("Toolbar1", buttons);
}

}  // namespace selvanix::mirelton
