/*
 * Shows the conversion file of a series on the left and the given lines on the right, both
 * read-only. Everything is loaded once, in the constructor, and copied into the two views. Later
 * changes to the file or to the lines therefore do not appear in an open window.
 */
#include "mirelton/exchange/rb470/ui/form_view_rb470.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/text_files.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {
namespace {

QPlainTextEdit* MakeView(const QString& name, const QStringList& lines) {
  auto* view = MakeNamed<QPlainTextEdit>(name);
  view->setReadOnly(true);
  view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  view->setPlainText(lines.join('\n'));
  return view;
}

}  // namespace

FormViewRB470::FormViewRB470(const Services& services, Rb470Series series, const QStringList& lines,
                             QWidget* parent)
    : QDialog(parent) {
  NameDialog(this, "FormViewRB470", strings::kViewBufferTitle);

  QStringList conversionFile;
  // The file is read inside Attempt(), so a failed read leaves the list empty and the window still
  // opens with the data.
  services.errors.Attempt(" (displayconvertfile:954)", [&] {
    conversionFile = ReadLines(services.programFolder.File(ConversionFileName(series)));
  });
  QPlainTextEdit* fields = MakeView("TextCvtFile", conversionFile);
  QPlainTextEdit* data = MakeView("txtViewRB470", lines);
  // Each data line stays on one row, however long; the other view keeps the default wrapping.
  data->setLineWrapMode(QPlainTextEdit::NoWrap);
  QPushButton* close = MakeButton("CommandClose", strings::kClose, this, &QDialog::reject);

  auto* layout = new QGridLayout(this);
  layout->addWidget(MakeLabel("Label1", strings::kConversionFile, fields), 0, 0);
  layout->addWidget(MakeLabel("Label2", strings::kDataBuffer, data), 0, 1);
  layout->addWidget(fields, 1, 0);
  layout->addWidget(data, 1, 1);
  layout->addWidget(close, 2, 1, Qt::AlignRight);
  layout->setColumnStretch(0, 1);
  layout->setColumnStretch(1, 2);
  resize(FitToScreen({1000, 560}));
}

}  // namespace selvanix::mirelton
