/*
 * Checks the error texts and the two modal dialogs that show errors and transfers. DescribeError
 * turns a code, a detail, the mode and a language file into texts, which ErrorDialog then
 * displays. The last test makes whole runs with the real dialogs instead of the bench's own.
 */
#include "fendra/fendra_bench.h"
#include "fendra/ui/error_dialog.h"
#include "fendra/ui/modal_dialogs.h"
#include "support/instruments/record_instrument.h"
#include "support/widget_driver.h"

namespace selvanix::fendra {
namespace {

using namespace instrument;

TEST(FendraErrorDialog, ExplainsOnlyWhenAskedForMore) {
  const ErrorDialog dialog(DescribeError(0x11, 26, RunMode::Download, {}));
  EXPECT_EQ(dialog.windowTitle(), "Communication Error");
  EXPECT_EQ(TextOf(dialog, "MainText"), "USB instrument does not reply");
  // Both numbers are shown in hexadecimal, so the detail 26 reads 1a.
  EXPECT_EQ(TextOf(dialog, "CodeLine"), "Error 11 type 1a");
  EXPECT_EQ(TextOf(dialog, "Explanation(0)"), "");
  Press(dialog, "More");
  EXPECT_EQ(TextOf(dialog, "Explanation(0)"), "Check power is connected");
  EXPECT_EQ(TextOf(dialog, "Explanation(1)"), "and instrument is switched on");
}

TEST(FendraErrorDialog, TellsAShortIdentityFromNoReply) {
  const auto advice = [](int detail, RunMode mode) {
    return DescribeError(1, detail, mode, {}).explanation[0];
  };
  // Detail 4 is what an identity of five bytes yields. Only a download treats it as an instrument
  // without data.
  EXPECT_EQ(advice(4, RunMode::Download), "This instrument cannot supply data");
  EXPECT_EQ(advice(4, RunMode::LaunchTest), "Check instrument is on and connected");
  EXPECT_EQ(advice(3, RunMode::Download), "Check instrument is on and connected");
}

// With the mark of an instrument on USB, a cancelled send's code is one that the dialog does not know, and
// both of its texts say so.
TEST(FendraErrorDialog, TellsOfAnUnknownErrorInBothItsTexts) {
  const ErrorTexts usb = DescribeError(0x17, 0, RunMode::SendRegister, {});
  EXPECT_EQ(usb.mainText, "Unknown Error!");
  EXPECT_EQ(usb.explanation[0], "This is an undocumented error");
  // 0x17 is this 7 with the USB mark 0x10 added.
  EXPECT_EQ(DescribeError(7, 0, RunMode::SendRegister, {}).mainText, "Import cancelled");
}

TEST(FendraErrorDialog, TakesTheCodeLineFromTheLanguageFileButNotAsAFormat) {
  const auto codeLine = [](const char* file) {
    return DescribeError(32, 11, RunMode::Download, LanguageFile(file)).codeLine;
  };
  // The first two %x take 32 and 11 as 20 and b. Everything else stays as written, which printf or
  // QString::arg would not ensure for %s, %n or %1.
  EXPECT_EQ(codeLine("#02:%s%n Fehler %x/%x %x %1"), "%s%n Fehler 20/b %x %1");
  EXPECT_EQ(codeLine("#02:Fehler"), "Fehler");
}

TEST(FendraTransferDialog, ClosesWithItsTransferAndCancelsItWhenClosed) {
  Bench<RecordInstrument> bench;
  ModalDialogs dialogs;
  bench.PlugIntoUsb(kRecordInstrumentSerialNumber);
  WriteFile(bench.folder.File(kRegisterExchangeFile), "");
  bench.RunFendra("X ", dialogs);
  EXPECT_EQ(SeldataKind(bench.Reply().value()), 152);

  // At five bytes a tick this needs 200 ticks, so the transfer is still going when its dialog is
  // closed.
  WriteFile(bench.folder.File(kRegisterExchangeFile), QByteArray(1000, 'a'));
  WhenDialogOpens("TransferDialog", [](QWidget& transfer) {
    // Closing the transfer leads to the error dialog, so its handler has to be in place first.
    WhenDialogOpens("ErrorDialog", [](QWidget& error) { Press(error, "OK"); });
    transfer.close();
  });
  bench.RunFendra("X ", dialogs);
  EXPECT_EQ(bench.Reply(), ErrorRecord(0x17, 0));
}

}  // namespace
}  // namespace selvanix::fendra
