/*
 * Lays out a message box that starts with the caption, main text and code line, and holds back the
 * explanation. The two explanation labels are in the layout from the start, and More only fills
 * them in.
 */
#include "fendra/ui/error_dialog.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "platform/ui/widgets.h"

namespace selvanix::fendra {
namespace {

QLabel* MakeWarningIcon(const QStyle& style) {
  QLabel* icon = MakeLabel("WarningIcon");
  icon->setPixmap(style.standardIcon(QStyle::SP_MessageBoxWarning)
                      .pixmap(style.pixelMetric(QStyle::PM_MessageBoxIconSize)));
  return icon;
}

}  // namespace

ErrorDialog::ErrorDialog(const ErrorTexts& texts, QWidget* parent) : QDialog(parent) {
  constexpr int kTextWidth = 320;
  constexpr int kGap = 12;
  NameDialog(this, "ErrorDialog", texts.caption);

  QLabel* mainText = MakeLabel("MainText", texts.mainText);
  SetBold(mainText);
  QLabel* firstLine = MakeLabel(IndexedName("Explanation", 0));
  QLabel* secondLine = MakeLabel(IndexedName("Explanation", 1));

  auto* lines = new QVBoxLayout;
  lines->setSpacing(2);
  // In a vertical layout a strut sets a least width, here 320 pixels.
  lines->addStrut(kTextWidth);
  lines->addWidget(mainText);
  lines->addWidget(MakeLabel("CodeLine", texts.codeLine));
  lines->addSpacing(kGap);
  lines->addWidget(firstLine);
  lines->addWidget(secondLine);

  auto* message = new QHBoxLayout;
  message->setSpacing(kGap);
  message->addWidget(MakeWarningIcon(*style()), 0, Qt::AlignTop);
  message->addLayout(lines);

  QDialogButtonBox* buttons = MakeDialogButtons(this, {"OK", "OK"});
  // Taken before More is added, so that More cannot be the button found here.
  QAbstractButton* ok = buttons->buttons().constFirst();
  // An action button neither accepts nor rejects, so the dialog stays open.
  QPushButton* more = buttons->addButton("More", QDialogButtonBox::ActionRole);
  more->setObjectName("More");
  // The explanation is copied into the lambda because texts is only a reference and need not
  // outlast the constructor.
  connect(more, &QPushButton::clicked, this, [=, explanation = texts.explanation] {
    firstLine->setText(explanation[0]);
    secondLine->setText(explanation[1]);
    // Gives the focus back to OK, which the click on More may have taken.
    ok->setFocus();
  });

  auto* layout = MakeFixedLayout<QVBoxLayout>(this);
  layout->addLayout(message);
  layout->addSpacing(kGap);
  layout->addWidget(buttons);
  ok->setFocus();
}

}  // namespace selvanix::fendra
