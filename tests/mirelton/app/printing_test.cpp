/*
 * Drives the print commands of a running Mirelton through its menus and dialogs, and reads the PDF
 * that comes out. PressOk works a command's dialog as a user would, and Printed wraps it to return
 * the pages.
 */
#include "support/mirelton/app/running_mirelton.h"
#include "support/printed_pdf.h"

namespace selvanix::mirelton {
namespace {

using testing::ElementsAre;

class Printing : public RunningMirelton {
 protected:
  void SetUp() override { ASSERT_TRUE(Start()); }

  void PressOk(const QString& command, const QString& dialog, const QString& option = {}) {
    // A dialog closed by an earlier command may still await deletion. It goes first, so that Find
    // cannot return it instead of the new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Press(Window(), command);
    if (!option.isEmpty()) Press(*Find(Window(), dialog), option);
    Press(*Find(Window(), dialog), "CommandOK");
  }

  QStringList Printed(const QString& command, const QString& dialog, const QString& option = {}) {
    const QString path = folder.File("printed.pdf");
    // Without this, a command that printed nothing would pass on the pages of the one before.
    QFile::remove(path);
    PrintNextTo(path);
    PressOk(command, dialog, option);
    return PrintedPdf(path).Pages();
  }
};

TEST_F(Printing, TheMenusPrintTheShownTestTheSummaryAndTheBatch) {
  prompts.Expect("No records available");
  PressOk("mnuPrint", "FormPrint");

  AddAudiogram("B2", "01/03/2008");
  AddAudiogram("A1", "01/03/2009");
  AddAudiogram("A1", "01/03/2010");
  Window().Browser().ShowResult(1);
  EXPECT_THAT(Printed("mnuPrint", "FormPrint"), ElementsAre(HasText("SurnameA1, on 01/03/2009")));
  EXPECT_THAT(Printed("mnuPrint", "FormPrint", "Option1(1)"), ElementsAre(HasText("Register Summary")));
  // The batch holds the newest test of each patient, so A1's test of 2009 is not in it.
  EXPECT_THAT(Printed("mnuBatchPrint", "FormBatchPrint"),
              ElementsAre(HasText("SurnameA1, on 01/03/2010"), HasText("SurnameB2")));

  QString title;
  WhenDialogOpens("PrintPreview", [&title](QWidget& preview) {
    title = preview.windowTitle();
    preview.close();
  });
  PressOk("Print", "FormPrint");
  EXPECT_EQ(title, "Audiogram A1");

  Press(Window(), "mnuEditRecord");
  Press(Window(), "mnuBatchPrint");
  EXPECT_FALSE(Find(*Find(Window(), "FormBatchPrint"), "CommandOK")->isEnabled());
}

}  // namespace
}  // namespace selvanix::mirelton
