/*
 * Splits a category text at its square brackets into four runs and writes them into a read-only,
 * one-line text box, switching between bold and plain from run to run.
 */
#include "mirelton/audiometry/ui/category_box.h"

#include <array>

#include <QRegularExpression>

#include "mirelton/core/string_table.h"

namespace selvanix::mirelton {
namespace {

// The text before the first bracket, that bracket, the text up to the second, and the rest.
std::array<QString, 4> SplitAtBrackets(const QString& text) {
  // "A [b] C [d] " gives "A ", "[b]", " C " and "[d]": one space at the very end is dropped, and
  // later brackets stay in the fourth run.
  static const QRegularExpression kRuns(R"(([^[]*)(\[[^]]*\]?)([^[]*?)(\[.*?)? ?\z)",
                                        QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpressionMatch runs = kRuns.match(text);
  // Without a bracket nothing matches, and the whole text becomes the first run, which is shown in
  // bold.
  if (!runs.hasMatch()) return {text};
  return {runs.captured(1), runs.captured(2), runs.captured(3), runs.captured(4)};
}

}  // namespace

CategoryBox::CategoryBox(QWidget* parent) : QTextEdit(parent) {
  setReadOnly(true);
  setUndoRedoEnabled(false);
  setFocusPolicy(Qt::ClickFocus);
  setAccessibleName(strings::kCategorisation);

  QFont larger = font();
  larger.setPointSizeF(1.2 * larger.pointSizeF());
  setFont(larger);
  constexpr int kMargin = 7;
  document()->setDocumentMargin(kMargin);
  // Room for one line of text. It is measured after setFont, as the larger font decides the
  // height.
  setFixedHeight(fontMetrics().height() + 2 * (kMargin + frameWidth()) + 1);
}

void CategoryBox::UpdateAudiogramTextCat(const QString& catText) {
  clear();
  setAlignment(Qt::AlignHCenter);
  bool emphasised = true;
  for (const QString& run : SplitAtBrackets(catText)) {
    setFontWeight(emphasised ? QFont::Bold : QFont::Normal);
    insertPlainText(run);
    // An empty run still flips the weight, so the first and third runs are bold whatever the
    // others hold.
    emphasised = !emphasised;
  }
  // Inserting leaves the cursor at the end; moving it back brings the start of a long text into
  // view.
  moveCursor(QTextCursor::Start);
}

}  // namespace selvanix::mirelton
