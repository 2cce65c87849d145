/*
 * Shows a text file in an editor that stays locked until Edit releases it. The editor's read-only
 * flag tells the methods where they stand: Edit reloads the file while it is set, and Save writes
 * only while it is clear. Both change the flag after their file work, so an error on the way
 * leaves it as it was.
 */
#include "mirelton/app/ui/text_file_tab.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "mirelton/core/file_choices.h"
#include "mirelton/patients/ui/entry_boxes.h"
#include "platform/text_files.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {

TextFileTab::TextFileTab(const Services& services, const Subject& subject)
    : services_(services), subject_(subject), editor_(MakeNamed<QPlainTextEdit>(subject.editorName)) {
  editor_->setAccessibleName(subject_.fileName);
  // Each line is one item, which a wrapped line would hide.
  editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The Tab key moves the focus on instead of typing a tab into the text.
  editor_->setTabChangesFocus(true);
  Lock();
  auto* edit = MakeNamed<QPushButton>(subject_.buttonName, strings::kEditText);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(editor_);
  layout->addWidget(edit, 0, Qt::AlignLeft);

  connect(edit, &QPushButton::clicked, this, [this, edit] {
    services_.errors.Attempt(" (formconfig " + edit->objectName().toLower() + "_click:954)",
                             [this] { Edit(); });
  });
}

// Fills the box only after the whole file is read, so a failed read leaves the old text there.
void TextFileTab::Load() {
  QString text;
  for (const QString& line : ReadLinesIfPresent(Path())) text += line + '\n';
  editor_->setPlainText(text);
}

bool TextFileTab::Save() {
  if (editor_->isReadOnly()) return false;
  WriteTo(Path());
  Lock();
  return true;
}

void TextFileTab::Lock() { SetLocked(editor_, true); }

void TextFileTab::Edit() {
  // A file that could not be read must not be replaced by an editor that looks empty.
  if (editor_->isReadOnly()) Load();
  // The backup takes the editor's text: the file's own after the reload, or the unsaved text when
  // Edit is pressed again.
  if (services_.prompts.AskYesNo(subject_.askBackup, subject_.askBackupTitle)) {
    const std::optional<QString> path =
        ChooseFileToWrite(services_, {.filter = "Backup Text File (*.bkp)",
                                      .folder = services_.programFolder.Path(),
                                      .fileName = subject_.backupName,
                                      .defaultSuffix = "bkp"});
    // Choosing no file gives up the whole edit, and the text is not unlocked.
    if (!path) return;
    WriteTo(*path);
  }
  SetLocked(editor_, false);
  editor_->setFocus();
}

void TextFileTab::WriteTo(const QString& path) const { WriteLines(path, SplitLines(editor_->toPlainText())); }

}  // namespace selvanix::mirelton
