/*
 * Runs each dialog with exec(), so a call returns only when its dialog has closed.
 */
#include "fendra/ui/modal_dialogs.h"

#include <QApplication>

#include "fendra/ui/error_dialog.h"
#include "fendra/ui/transfer_dialog.h"

namespace selvanix::fendra {

void ModalDialogs::ShowError(const ErrorTexts& texts) {
  // With no modal dialog open the parent is null.
  ErrorDialog(texts, QApplication::activeModalWidget()).exec();
}

void ModalDialogs::ShowTransfer(Transfer& transfer) { TransferDialog(transfer).exec(); }

}  // namespace selvanix::fendra
