/*
 * Stacks a notice line above a scroll area, so that the notice stays in view while the content
 * scrolls. SetNotice() writes text and colour to the label and Title() reads the text back from
 * it, so the label alone holds the page's state.
 */
#include "mirelton/patients/ui/page_frame.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "mirelton/core/string_table.h"
#include "platform/enum_array.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {

PageFrame::PageFrame(QWidget* content, QWidget* parent) : QWidget(parent), notice_(MakeLabel("Notice")) {
  SetBold(notice_);
  auto* scroller = new QScrollArea;
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setFocusPolicy(Qt::NoFocus);
  scroller->setWidgetResizable(true);
  scroller->setWidget(content);
  scroller->viewport()->setAutoFillBackground(false);
  // QScrollArea::setWidget() switches this fill on, so it is cleared only after that call.
  content->setAutoFillBackground(false);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 4, 8, 8);
  layout->setSpacing(2);
  layout->addWidget(notice_);
  layout->addWidget(scroller, 1);
}

// The plain notice keeps no colour of its own: taken while a job had disabled the page, it would stay grey.
void PageFrame::SetNotice(Notice notice) {
  // The rows stand in the order of Notice: HistoricData, the third value, picks the third row,
  // with blue text.
  const EnumArray<Notice, std::pair<QString, QColor>, 4> looks{{{{{}, {}},
                                                                 {strings::kLatestData, {}},
                                                                 {strings::kHistoricData, Qt::blue},
                                                                 {strings::kEditMode, Qt::red}}}};
  notice_->setText(looks[notice].first);
  SetTextColour(notice_, looks[notice].second);
}

QString PageFrame::Title() const { return notice_->text(); }

}  // namespace selvanix::mirelton
