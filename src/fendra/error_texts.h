#pragma once

#include <array>

#include <QString>

#include "instrument/records/fendra_command_line.h"
#include "instrument/records/language_file.h"

namespace selvanix::fendra {

// What the error dialog says.
struct ErrorTexts {
  QString caption;
  QString mainText;
  QString codeLine;
  std::array<QString, 2> explanation;  // behind "More"
};

// `dialogCode` is an ErrorCode, plus 0x10 for an instrument on USB.
ErrorTexts DescribeError(int dialogCode, int detail, instrument::RunMode mode,
                         const instrument::LanguageFile& language);

}  // namespace selvanix::fendra
