#pragma once

#include <QWidget>

#include "mirelton/core/services.h"

class QPlainTextEdit;

namespace selvanix::mirelton {

// A tab of the configuration window that shows a text file of the program folder. Its Edit button offers
// a backup and then unlocks the text.
class TextFileTab final : public QWidget {
  Q_OBJECT

 public:
  struct Subject {
    const char* fileName;
    const char* backupName;
    const char* editorName;
    const char* buttonName;
    Text askBackup;
    Text askBackupTitle;
  };

  TextFileTab(const Services& services, const Subject& subject);

  // Shows the file as it is now; a missing one is empty. Throws Error when it fails.
  void Load();

  // Writes an unlocked text and locks it; false when it was locked. Throws Error when it fails.
  bool Save();

  void Lock();

 private:
  void Edit();
  QString Path() const { return services_.programFolder.File(subject_.fileName); }
  void WriteTo(const QString& path) const;

  const Services services_;
  const Subject subject_;
  QPlainTextEdit* editor_;
};

}  // namespace selvanix::mirelton
