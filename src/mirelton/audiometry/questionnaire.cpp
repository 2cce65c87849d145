/*
 * Keeps the current question and the order of the answer rows, while the answers themselves live
 * in the editor's entry. Moving goes through MoveTo(), and the editor's signals either start
 * afresh or bring the rows up to date; both end in Changed().
 */
#include "mirelton/audiometry/questionnaire.h"

#include <algorithm>

namespace selvanix::mirelton {

Questionnaire::Questionnaire(AudiogramEditor& editor, const QuestionTexts& texts)
    : editor_(editor), texts_(texts), rows_(AnsweredQuestions()) {
  connect(&editor_, &RecordEditor::ModeChanged, this, &Questionnaire::StartAfresh);
  connect(&editor_, &RecordEditor::EntryChanged, this, &Questionnaire::FollowEntry);
}

std::optional<int> Questionnaire::CurrentRow() const {
  if (!started_) return std::nullopt;
  // A question without a row is not found, which gives the row count: with questions 0 and 3
  // answered and question 5 current, the answer will get row 2.
  return static_cast<int>(std::ranges::find(rows_, currentQuestion_) - rows_.begin());
}

void Questionnaire::AnswerQuestion(QuestionAnswer answer) {
  if (!CanAnswer()) return;
  editor_.Results().answers.at(currentQuestion_) = std::move(answer);
  // Must come before Forward(), which changes the current question and emits Changed(). A replaced
  // answer keeps its row.
  if (!rows_.contains(currentQuestion_)) rows_ << currentQuestion_;
  Forward();
}

void Questionnaire::DeleteAnswer() {
  if (!CanAnswer() || AnswerTo(currentQuestion_).code == AnswerCode::None) return;
  editor_.Results().answers.at(currentQuestion_) = {};
  rows_ = AnsweredQuestions();
  emit Changed();
}

QList<int> Questionnaire::AnsweredQuestions() const {
  QList<int> questions;
  for (int question = 0; question < kQuestionCount; ++question) {
    if (AnswerTo(question).code != AnswerCode::None) questions << question;
  }
  return questions;
}

void Questionnaire::MoveTo(int question) {
  currentQuestion_ = std::clamp(question, 0, kQuestionCount - 1);
  started_ = CanAnswer();
  emit Changed();
}

void Questionnaire::StartAfresh() {
  rows_ = AnsweredQuestions();
  currentQuestion_ = 0;
  started_ = false;
  emit Changed();
}

// A change elsewhere in the entry must not shuffle the rows under the user's eyes.
void Questionnaire::FollowEntry() {
  // Answered questions 0, 2, 4 are a permutation of rows 0, 4, 2, so the order of answering stays.
  if (const QList<int> answered = AnsweredQuestions(); !std::ranges::is_permutation(answered, rows_)) {
    rows_ = answered;
  }
  emit Changed();
}

}  // namespace selvanix::mirelton
