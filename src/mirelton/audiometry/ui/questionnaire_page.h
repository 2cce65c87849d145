#pragma once

#include <QPointer>
#include <QTableWidget>

#include "mirelton/audiometry/questionnaire.h"
#include "mirelton/patients/ui/record_window.h"

namespace selvanix::mirelton {

// The grid of the answers of the test on screen, and the window's Questions command that fills it.
class QuestionnairePage final : public QTableWidget {
  Q_OBJECT

 public:
  static constexpr int kPage = RecordWindow::ResultsPage + 1;

  QuestionnairePage(RecordWindow& window, AudiogramEditor& editor, const QuestionTexts& texts);

 private:
  void AskQuestions();
  void FollowPage(int page);
  void UpdateQuestionsDisplay();

  RecordWindow& window_;
  Questionnaire questionnaire_;
  QPointer<QDialog> questionWindow_;
};

}  // namespace selvanix::mirelton
