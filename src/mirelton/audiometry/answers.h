#pragma once

#include <array>

#include <QString>

#include "mirelton/core/schema.h"

namespace selvanix::mirelton {

// The values are stored and exchanged. A file may bring others, which are kept.
enum class AnswerCode { No = -1, None = 0, Yes = 1, Text = 2 };

struct QuestionAnswer {
  AnswerCode code = AnswerCode::None;
  QString text;

  bool operator==(const QuestionAnswer&) const = default;
};

// By question number, from 0: the wording of a question is not stored with its answer.
using Answers = std::array<QuestionAnswer, kQuestionCount>;

}  // namespace selvanix::mirelton
