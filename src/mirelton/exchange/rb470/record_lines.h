#pragma once

#include "mirelton/exchange/rb470/conversion_file.h"

// Records as the text that travels, laid out by a conversion file.
namespace selvanix::mirelton {

// The comma-separated line of series S3, S4 and S5, without its line end.
RB470Record ParseRecordLine(QStringView line, const ConversionFile& file);

// The frame of series S1, from its first field to its closing ">".
RB470Record ParseRecordFrame(QStringView frame, const ConversionFile& file);

// With its line end, and the empty line that an "End" field asks for. Throws Error for a constant that is
// no 16-bit number.
QString FormatRecordLine(const RB470Record& record, const ConversionFile& file);

// The text without whatever would end its field or its line, and so let the rest pass for a command.
QString QuotedField(QString text);
QString UnquotedField(QString text);

}  // namespace selvanix::mirelton
