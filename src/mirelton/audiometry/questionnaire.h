#pragma once

#include <optional>

#include <QList>
#include <QObject>

#include "mirelton/audiometry/audiogram_editor.h"
#include "mirelton/audiometry/questions.h"

namespace selvanix::mirelton {

// Goes through the questions one by one. The answers are those of the editor's entry, so they are stored
// by its Save and can be changed only while it is editing.
class Questionnaire final : public QObject {
  Q_OBJECT

 public:
  Questionnaire(AudiogramEditor& editor, const QuestionTexts& texts);

  const QString& TextOf(int question) const { return texts_.at(question); }
  const QuestionAnswer& AnswerTo(int question) const { return editor_.Results().answers.at(question); }
  bool CanAnswer() const { return editor_.IsEditing(); }

  int CurrentQuestion() const { return currentQuestion_; }

  // The answered questions: those that were stored by number, then the new ones as they were answered.
  const QList<int>& Rows() const { return rows_; }

  // The row that the current question's answer has or will get; nothing until the user starts.
  std::optional<int> CurrentRow() const;

  // The first and the last question stay current when there is none beyond them.
  void Reset() { MoveTo(0); }
  void Back() { MoveTo(currentQuestion_ - 1); }
  void Forward() { MoveTo(currentQuestion_ + 1); }

  // Replaces the current question's answer and moves on.
  void AnswerQuestion(QuestionAnswer answer);

  // The other answers close up by number.
  void DeleteAnswer();

 signals:
  void Changed();

 private:
  QList<int> AnsweredQuestions() const;
  void MoveTo(int question);
  void StartAfresh();
  void FollowEntry();

  AudiogramEditor& editor_;
  const QuestionTexts& texts_;
  QList<int> rows_;
  int currentQuestion_ = 0;
  bool started_ = false;
};

}  // namespace selvanix::mirelton
