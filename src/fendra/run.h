#pragma once

#include "fendra/error_texts.h"
#include "fendra/failure.h"
#include "instrument/link/instrument_link.h"
#include "instrument/records/fendra_command_line.h"
#include "instrument/records/language_file.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "platform/folders.h"
#include "platform/processes.h"
#include "platform/prompts.h"

namespace selvanix::fendra {

class Transfer;

// Fendra's two windows. Each call returns when its window has closed.
class Dialogs {
 public:
  virtual ~Dialogs() = default;

  virtual void ShowError(const ErrorTexts& texts) = 0;

  // Ticks a started transfer until it ends or the user cancels it.
  virtual void ShowTransfer(Transfer& transfer) = 0;
};

// All that one run of Fendra works with.
struct Run {
  instrument::FendraCommandLine commandLine;
  Folder folder;  // of the exchange files, the language file and the instrument programs
  instrument::InstrumentLink& link;
  Clock& clock;
  Launcher& launcher;
  Prompts& prompts;
  Dialogs& dialogs;

  // True in the modes that save an instrument's raw records. They leave no Seldata.tmp.
  bool IsRecordMode() const;

  // FendLang.txt as it is now.
  instrument::LanguageFile Language() const;

  // Throws Failure when the link does not take the bytes.
  void Send(QByteArrayView bytes) const;
  void Send(char byte) const { Send({&byte, 1}); }

  // Calls `operation` with the path of a file in the folder, and turns its Error into a Failure.
  template <typename Operation>
  auto WithFile(const QString& name, Operation operation) const {
    try {
      return operation(folder.File(name));
    } catch (const Error&) {
      throw Failure{ErrorCode::SystemError, 1, name};
    }
  }
};

}  // namespace selvanix::fendra
