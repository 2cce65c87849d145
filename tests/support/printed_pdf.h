#pragma once

#include <QImage>
#include <QStringList>

namespace selvanix {

// A PDF file as Poppler's tools read it.
class PrintedPdf {
 public:
  explicit PrintedPdf(QString path) : path_(std::move(path)) {}

  // The text of each page in reading order, with single blanks between its words.
  QStringList Pages() const;

  // The pieces of text in white, which are the marked ones.
  QStringList WhiteTexts() const;

  // The first page, at ten pixels to the millimetre.
  QImage Picture() const;

 private:
  QString path_;
};

// Has the next print dialog print to this file.
void PrintNextTo(const QString& path);

}  // namespace selvanix
