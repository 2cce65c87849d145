/*
 * Shows the questionnaire's current question with buttons to answer it and to move back and
 * forward. The buttons act on the questionnaire and leave the display alone; its Changed signal
 * then brings ShowQuestion to refresh the text and the answer buttons. The position and the
 * answers live in the questionnaire, so closing the window loses neither.
 */
#include "mirelton/audiometry/ui/form_question.h"

#include <QGridLayout>
#include <QPlainTextEdit>
#include <QPushButton>

#include "mirelton/audiometry/ui/form_answer.h"
#include "mirelton/patients/ui/entry_boxes.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {

FormQuestion::FormQuestion(Questionnaire& questionnaire, QWidget* parent)
    : QDialog(parent), questionnaire_(questionnaire), question_(MakeNamed<QPlainTextEdit>("Text1")) {
  NameDialog(this, "FormQuestion", strings::kQuestionTitle);
  question_->setAccessibleName(strings::kQuestionTitle);
  SetLocked(question_, true);
  SetBold(question_);

  // The order in this list is the order on screen, as the index becomes the column. ShowQuestion
  // also enables and disables these buttons as a group.
  answerButtons_ = {
      MakeButton("CommandYes", strings::kAnswerYes, this,
                 [this] { questionnaire_.AnswerQuestion({AnswerCode::Yes}); }),
      MakeButton("CommandNo", strings::kAnswerNo, this,
                 [this] { questionnaire_.AnswerQuestion({AnswerCode::No}); }),
      MakeButton("CommandText", strings::kAnswerText, this, [this] { AskForText(); }),
      MakeButton("CommandDelete", strings::kAnswerDelete, this, [this] { questionnaire_.DeleteAnswer(); }),
  };
  auto* layout = new QGridLayout(this);
  layout->setSpacing(8);
  layout->addWidget(question_, 0, 0, 1, -1);
  for (int column = 0; column < answerButtons_.size(); ++column) {
    layout->addWidget(answerButtons_[column], 1, column);
  }
  layout->addWidget(MakeButton("CommandBack", strings::kBack, this, [this] { questionnaire_.Back(); }), 2, 0);
  layout->addWidget(
      MakeButton("CommandForward", strings::kForward, this, [this] { questionnaire_.Forward(); }), 2, 1);
  // Column 2 is left free, which sets Finish apart from Back and Forward.
  layout->addWidget(MakeButton("CommandFinish", strings::kFinish, this, [this] { close(); }), 2, 3);
  resize(460, 190);

  connect(&questionnaire_, &Questionnaire::Changed, this, &FormQuestion::ShowQuestion);
  ShowQuestion();
}

void FormQuestion::AskForText() {
  // Read once, so that the question and the answer shown in the dialog belong together.
  const int question = questionnaire_.CurrentQuestion();
  FormAnswer dialog(questionnaire_.TextOf(question), questionnaire_.AnswerTo(question).text, this);
  // An empty text still counts as an answer and is passed on; only cancelling leaves the earlier
  // answer as it was.
  if (const std::optional<QString> text = dialog.Ask()) {
    questionnaire_.AnswerQuestion({AnswerCode::Text, *text});
  }
}

void FormQuestion::ShowQuestion() {
  question_->setPlainText(questionnaire_.TextOf(questionnaire_.CurrentQuestion()));
  // Back, Forward and Finish stay usable when no answer can be taken. The as_const keeps the loop
  // from detaching the list.
  for (QPushButton* button : std::as_const(answerButtons_)) button->setEnabled(questionnaire_.CanAnswer());
}

}  // namespace selvanix::mirelton
