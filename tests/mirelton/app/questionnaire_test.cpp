/*
 * Works the questionnaire window of a running Mirelton by its buttons and reads the answers back
 * from the main window's grid and from the database. The fixture opens the newest record, B2's,
 * for editing before the question window, as answers count only for a record being edited. The
 * recall dialog is tested at the end, without the main window.
 */
#include <QTableWidget>

#include "mirelton/audiometry/ui/form_recall.h"
#include "platform/text_files.h"
#include "support/mirelton/app/running_mirelton.h"

namespace selvanix::mirelton {
namespace {

using testing::ElementsAre;

class QuestionWindow : public RunningMirelton {
 protected:
  void SetUp() override {
    // The second question has no text, and the file holds 60 questions, more than the window goes
    // through.
    QStringList questions{"Noise?", "", "Cold?"};
    while (questions.size() < 60) questions << QString("Q%1").arg(questions.size() + 1);
    WriteLines(folder.File("questions.txt"), questions);
    ASSERT_TRUE(Start());
    AddAudiogram("A1", "01/03/2010");
    AddAudiogram("B2", "01/03/2011");
    Press(Window(), "mnuEditRecord");
    Press(Window(), "Questions");
  }

  QWidget& Dialog() { return *Find(Window(), "FormQuestion"); }

  void PressAll(const QStringList& buttons) {
    for (const QString& button : buttons) Press(Dialog(), "Command" + button);
  }

  void AnswerInWords(const QString& text, const QString& button) {
    // The reply is arranged before the button is pressed, since it is the press that opens the
    // dialog.
    WhenDialogOpens("FormAnswer", [=](QWidget& dialog) {
      Type(dialog, "Text1", text);
      Press(dialog, button);
    });
    PressAll({"Text"});
  }

  // The rows that are not blank.
  QStringList Grid() {
    const auto* grid = Find<QTableWidget>(Window(), "MSFlexGrid1");
    QStringList rows;
    for (int row = 0; row < grid->rowCount(); ++row) {
      QStringList cells;
      for (int column = 0; column < grid->columnCount(); ++column) cells << grid->item(row, column)->text();
      if (const QString text = cells.join(' ').simplified(); !text.isEmpty()) rows << text;
    }
    return rows;
  }
};

TEST_F(QuestionWindow, ListsAnswersAsTheyAreGivenAndByNumberAfterADeletion) {
  PressAll({"Back", "Forward", "Forward"});
  AnswerInWords("Since Monday", "Command1");
  AnswerInWords("Cancelled", "Command2");
  // The cancelled dialog left question 4 current, so No answers that one and moves to 5. Four
  // steps back lead to question 1, and Yes moves on to 2, where Delete finds no answer and leaves
  // the order alone.
  PressAll({"No", "Back", "Back", "Back", "Back", "Yes", "Delete"});
  EXPECT_THAT(Grid(), ElementsAre("- Cold? Since Monday", "No Q4", "Yes Noise?", ">"));

  PressAll({"Forward", "Yes"});
  EXPECT_THAT(Grid(), ElementsAre("Yes Cold?", "> No Q4", "Yes Noise?"));
  PressAll({"Delete"});
  EXPECT_THAT(Grid(), ElementsAre("Yes Noise?", "Yes Cold?", ">"));

  // Forward stops at question 50. Yes stays there too, so No replaces it.
  PressAll(QStringList(60, "Forward") << "Yes"
                                      << "No");
  EXPECT_EQ(Grid().sliced(2), QStringList{"> No Q50"});
}

TEST_F(QuestionWindow, AnswersOnlyForTheRecordThatIsOpen) {
  PressAll({"Yes"});
  AnswerInWords("Plugs", "Command1");
  Press(Window(), "Post");
  // Yes is stored as 1, an answer in words as 2 and no answer as 0.
  EXPECT_THAT(Rows("PatNo, [Q 1], [Q 2], [Ans 2]", "TestQuestions"), ElementsAre("A1|0|0|", "B2|1|2|Plugs"));
  EXPECT_THAT(Grid(), ElementsAre("Yes Noise?", "- Plugs"));

  Press(Window(), "down");
  PressAll({"No"});
  EXPECT_THAT(Grid(), ElementsAre());

  Press(Window(), "up");
  Press(Window(), "mnuInsertResults");
  EXPECT_FALSE(Dialog().isVisible());
  EXPECT_THAT(Grid(), ElementsAre());
}

using RecallDialog = Practice;

TEST_F(RecallDialog, StaysOpenUntilItHasAPeriodOrIsCancelled) {
  WhenDialogOpens("FormRecall", [this](QWidget& dialog) {
    EXPECT_EQ(TextOf(dialog, "Text1") + TextOf(dialog, "Combo1"), "Cat 12 years");
    Type(dialog, "Combo1", "30 days");
    prompts.Expect("Invalid recall period.");
    Press(dialog, "Command3");
    Type(dialog, "Combo1", "8 months");
    Press(dialog, "Command3");
  });
  // Eight months from the clock's 15/06/2020. The 30 days were refused and left the dialog open.
  EXPECT_EQ(FormRecall(services, "Cat 1", nullptr).Ask(), QDate(2021, 2, 15));

  WhenDialogOpens("FormRecall", [](QWidget& dialog) { Press(dialog, "Command1"); });
  EXPECT_EQ(FormRecall(services, {}, nullptr).Ask(), std::nullopt);
}

}  // namespace
}  // namespace selvanix::mirelton
