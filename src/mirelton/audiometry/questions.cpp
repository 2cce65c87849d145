/*
 * Reads the question texts from the program folder into an array of fixed size.
 */
#include "mirelton/audiometry/questions.h"

#include "platform/text_files.h"

namespace selvanix::mirelton {

QuestionTexts LoadQuestions(const Folder& programFolder) {
  const QStringList lines = ReadLinesIfPresent(programFolder.File(kQuestionFile));
  QuestionTexts texts;
  // value() gives an empty string past the last line; surplus lines are ignored.
  for (int question = 0; question < kQuestionCount; ++question) texts[question] = lines.value(question);
  return texts;
}

}  // namespace selvanix::mirelton
