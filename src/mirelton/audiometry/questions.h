#pragma once

#include <array>

#include <QString>

#include "mirelton/core/schema.h"
#include "platform/folders.h"

namespace selvanix::mirelton {

inline constexpr auto kQuestionFile = "questions.txt";

// By question number, from 0, like the answers. Empty where the file has a blank line or none.
using QuestionTexts = std::array<QString, kQuestionCount>;

// Line n of the file is question n, so blank lines count. A missing file gives no texts; one that cannot
// be read throws Error.
QuestionTexts LoadQuestions(const Folder& programFolder);

}  // namespace selvanix::mirelton
