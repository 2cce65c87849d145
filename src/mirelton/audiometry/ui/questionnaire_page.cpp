/*
 * Shows the questionnaire's rows in a grid and marks the current one. The Questions command resets
 * the questionnaire, brings up this page and opens a modeless question window on the same
 * Questionnaire object, whose Changed signal has the grid rebuilt. Page changes arrive through
 * FollowPage, which closes the question window or refreshes the grid.
 */
#include "mirelton/audiometry/ui/questionnaire_page.h"

#include <QHeaderView>

#include "mirelton/audiometry/ui/form_question.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {
namespace {

enum GridColumn { MarkerColumn, ResponseColumn, QuestionColumn, AnswerColumn, GridColumnCount };

// A text answer gets only a dash here, as its words stand in the answer column; a code other than
// these three leaves the cell empty.
QString ResponseText(AnswerCode code) {
  if (code == AnswerCode::Yes) return strings::kAnswerYes;
  if (code == AnswerCode::No) return strings::kAnswerNo;
  return code == AnswerCode::Text ? "-" : QString();
}

}  // namespace

QuestionnairePage::QuestionnairePage(RecordWindow& window, AudiogramEditor& editor,
                                     const QuestionTexts& texts)
    : QTableWidget(0, GridColumnCount), window_(window), questionnaire_(editor, texts) {
  setObjectName("MSFlexGrid1");
  setHorizontalHeaderLabels(
      {"  ", strings::kColumnResponse, strings::kColumnQuestion, strings::kColumnAnswer});
  setEditTriggers(NoEditTriggers);
  setSelectionMode(NoSelection);
  setAlternatingRowColors(true);
  setTabKeyNavigation(false);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

  QHeaderView* header = horizontalHeader();
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  header->setSectionsClickable(false);
  header->setSectionResizeMode(QHeaderView::ResizeToContents);
  // These two share the width that the marker and response columns leave over.
  for (const int column : {QuestionColumn, AnswerColumn})
    header->setSectionResizeMode(column, QHeaderView::Stretch);

  window_.GetCommands().On("Questions", Commands::When::Editing, [this] { AskQuestions(); });
  connect(&window_, &RecordWindow::PageChanged, this, &QuestionnairePage::FollowPage);
  connect(&questionnaire_, &Questionnaire::Changed, this, &QuestionnairePage::UpdateQuestionsDisplay);
  UpdateQuestionsDisplay();
}

void QuestionnairePage::AskQuestions() {
  questionnaire_.Reset();
  window_.ShowPage(kPage);
  // The window may have stayed on another page, over which the questions must not open.
  if (window_.CurrentPage() != kPage) return;
  // Read before ShowModeless, after which the window would be visible in either case. One that was
  // open already is left where the user put it.
  const bool wasOpen = questionWindow_ && questionWindow_->isVisible();
  questionWindow_ = ShowModeless<FormQuestion>(window_, questionnaire_);
  if (wasOpen) return;

  // In the middle it would hide the answers, which fill the grid from the top.
  constexpr int kClearance = 48;
  const QSize size = questionWindow_->size();
  // On a page of 800 by 600, a window of 400 by 200 goes to (200, 352) within the page, which is
  // then turned into screen coordinates.
  questionWindow_->move(
      mapToGlobal(QPoint((width() - size.width()) / 2, height() - size.height() - kClearance)));
}

void QuestionnairePage::FollowPage(int page) {
  // The question window would cover the boxes of these two.
  const bool hasBoxes = page == RecordWindow::DetailsPage || page == RecordWindow::ResultsPage;
  // The pointer turns null by itself when the window is deleted, so it is tested before use.
  if (hasBoxes && questionWindow_) questionWindow_->close();
  // The questions may have been reworded since.
  if (page == kPage) UpdateQuestionsDisplay();
}

void QuestionnairePage::UpdateQuestionsDisplay() {
  // Besides leaving space below the answers, these guarantee that row 0 exists for the scrolling
  // at the end, even without questions.
  constexpr int kBlankRows = 2;
  const QList<int>& questions = questionnaire_.Rows();
  const std::optional<int> currentRow = questionnaire_.CurrentRow();

  setRowCount(static_cast<int>(questions.size()) + kBlankRows);
  for (int row = 0; row < rowCount(); ++row) {
    // An empty currentRow equals no row, so then nothing is marked.
    QStringList cells{row == currentRow ? ">" : " "};
    if (row < questions.size()) {
      const QuestionAnswer& answer = questionnaire_.AnswerTo(questions[row]);
      cells << ResponseText(answer.code) << questionnaire_.TextOf(questions[row]) << answer.text;
    }
    for (int column = 0; column < GridColumnCount; ++column) {
      // A blank row has only its marker in the list, and value() gives an empty text for the
      // missing cells.
      setItem(row, column, new QTableWidgetItem(cells.value(column)));
    }
  }
  scrollToItem(item(currentRow.value_or(0), MarkerColumn), PositionAtTop);
}

}  // namespace selvanix::mirelton
