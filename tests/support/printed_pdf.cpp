/*
 * Reads a printed PDF back by running Poppler's command line tools and parsing what they write to
 * standard output. PrintNextTo works at the other end and fills in the print dialog that makes the
 * file.
 */
#include "support/printed_pdf.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>

#include "support/testing.h"
#include "support/widget_driver.h"

namespace selvanix {
namespace {

// A failed run is recorded as a test failure, but whatever output there was is still returned.
QByteArray OutputOf(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  EXPECT_TRUE(process.waitForFinished() && process.exitCode() == 0) << qPrintable(program) << " failed";
  return process.readAllStandardOutput();
}

}  // namespace

QStringList PrintedPdf::Pages() const {
  QStringList pages = QString(OutputOf("pdftotext", {"-layout", path_, "-"})).split('\f');
  // pdftotext ends each page with a form feed, so two pages split into three parts, the last one
  // empty.
  pages.removeLast();
  for (QString& page : pages) page = page.simplified();
  return pages;
}

QStringList PrintedPdf::WhiteTexts() const {
  const QString xml = OutputOf("pdftohtml", {"-xml", "-i", "-stdout", path_});
  QStringList fonts;
  // Colours stand only in the font list, so the ids of white fonts are gathered first. Text with
  // font="3" then counts if fontspec 3 is white.
  for (const auto& font : QRegularExpression(R"re(<fontspec id="(\d+)"[^>]*"#ffffff")re").globalMatch(xml)) {
    fonts << font.captured(1);
  }
  QStringList texts;
  for (const auto& text : QRegularExpression(R"re(font="(\d+)">(?:<b>)?([^<]*))re").globalMatch(xml)) {
    if (fonts.contains(text.captured(1))) texts << text.captured(2).simplified();
  }
  return texts;
}

QImage PrintedPdf::Picture() const {
  // 254 dots per inch over 25.4 mm makes 10 pixels per millimetre.
  return QImage::fromData(OutputOf("pdftoppm", {"-r", "254", "-singlefile", path_}));
}

void PrintNextTo(const QString& path) {
  WhenDialogOpens("CommonDialog2", [path](QWidget& dialog) {
    // Any real printers stand before the file in the list.
    auto* printers = Find<QComboBox>(dialog, "printers");
    printers->setCurrentIndex(printers->count() - 1);
    Find<QLineEdit>(dialog, "filename")->setText(path);
    static_cast<QDialog&>(dialog).accept();
  });
}

}  // namespace selvanix
