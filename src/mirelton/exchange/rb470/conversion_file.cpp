/*
 * Reads a conversion file into the ordered list of fields by which record lines are parsed and
 * formatted.
 */
#include "mirelton/exchange/rb470/conversion_file.h"

#include "platform/text_files.h"

namespace selvanix::mirelton {
namespace {

ConversionField::Type TypeOf(const QString& line) {
  using enum ConversionField::Type;
  if (line.startsWith('S', Qt::CaseInsensitive)) return Text;
  if (line.startsWith('I', Qt::CaseInsensitive)) return Inline;
  return line.startsWith('U', Qt::CaseInsensitive) ? Constant : Plain;
}

}  // namespace

ConversionFile ParseConversionFile(const QStringList& lines) {
  ConversionFile file;
  for (const QString& line : lines) {
    if (line.startsWith('!')) continue;
    // The first character gives the type and the second is skipped, whatever it is: "S ABC" gives
    // Text and "ABC". A shorter line gives an empty label.
    const QString label = line.mid(2);
    file.append({TypeOf(line), label, FindRb470Field(label)});
  }
  return file;
}

ConversionFile ReadRB470File(const Folder& programFolder, Rb470Series series) {
  return ParseConversionFile(ReadLines(programFolder.File(ConversionFileName(series))));
}

}  // namespace selvanix::mirelton
