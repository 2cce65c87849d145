#include "mirelton/patients/print_job.h"

#include <algorithm>

#include <QFile>
#include <QFileInfo>
#include <QPageRanges>
#include <QPaintEngine>

#include "platform/files.h"

namespace selvanix::mirelton {
namespace {

[[noreturn]] void ThrowPrinterFailure() {
  throw Error(ErrorNumber::PrinterFailure, "The report could not be sent to the printer or its file.");
}

// Qt does not notice when a write to the file fails, as on a full disk.
bool IsWholePdf(const QString& path) {
  constexpr qint64 kEndSize = 16;
  QFile file(path);
  return file.open(QIODevice::ReadOnly) && file.size() > kEndSize && file.seek(file.size() - kEndSize) &&
         file.read(kEndSize).contains("%%EOF");
}

// The whole report takes the place of what stood at the chosen name, as an export does.
void PutInPlace(const QString& draft, const QString& chosen) {
  constexpr qint64 kPieceSize = 1 << 20;
  try {
    FileReader drawn(draft);
    FileWriter placed(chosen);
    for (QByteArray piece = drawn.Read(kPieceSize); !piece.isEmpty(); piece = drawn.Read(kPieceSize)) {
      placed.Write(piece);
    }
    placed.Commit();
  } catch (const Error&) {
    ThrowPrinterFailure();
  }
}

}  // namespace

void SetUpPrinter(QPrinter& printer, const QString& name, QPageLayout::Orientation orientation) {
  // The print dialog makes a file name of it, and would take these in a patient number for a folder or a
  // suffix.
  printer.setDocName(QString(name).replace('/', '-').replace('\\', '-').replace('.', '-'));
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(orientation);
}

PrintJob::~PrintJob() {
  if (painter_.isActive()) {
    printer_.abort();
    // A draft is closed before its folder goes.
    painter_.end();
  }
  if (draftFolder_) printer_.setOutputFileName(chosenFile_);
}

bool PrintJob::Add(const Report& report, const PageWatcher& goOn) {
  struct Stopped {};
  const auto layOut = [&](int pageCount) {
    int page = 0;
    ReportPages pages(report, pageCount, [&] {
      if (goOn && !goOn(++page, pageCount)) throw Stopped();
      return pageCount > 0 ? StartPage(report.orientation) : nullptr;
    });
    report.compose(pages);
    return pages.PageNumber();
  };
  try {
    const int pageCount = layOut(0);
    layOut(pageCount);
    return true;
  } catch (const Stopped&) {
    return false;
  }
}

void PrintJob::Finish() {
  if (!painter_.isActive()) return;
  const bool writesFile = WritesFile();
  if (!painter_.end() || printer_.printerState() == QPrinter::Error) ThrowPrinterFailure();
  if (writesFile && !IsWholePdf(printer_.outputFileName())) ThrowPrinterFailure();
  if (draftFolder_) PutInPlace(printer_.outputFileName(), chosenFile_);
}

bool PrintJob::WritesFile() const {
  return !printer_.outputFileName().isEmpty() && painter_.paintEngine()->type() == QPaintEngine::Pdf;
}

QPainter* PrintJob::StartPage(QPageLayout::Orientation orientation) {
  ++pageCount_;
  const QPageRanges wanted = printer_.pageRanges();
  if (!wanted.isEmpty() && !wanted.contains(pageCount_)) return nullptr;
  if (!painter_.isActive()) {
    Begin(orientation);
  } else if (!printer_.newPage()) {
    ThrowPrinterFailure();
  }
  return &painter_;
}

// The page is centred on the paper, and shrunk a little where the paper or the printer's margins ask for it.
void PrintJob::Begin(QPageLayout::Orientation orientation) {
  constexpr double kNarrowestPaperInMillimetres = 200;
  constexpr double kUnitsPerInch = 254;
  if (printer_.pageLayout().pageSize().size(QPageSize::Millimeter).width() < kNarrowestPaperInMillimetres) {
    throw Error(ErrorNumber::PaperTooNarrow, strings::kCheckPaper);
  }
  printer_.setPageOrientation(orientation);
  DrawIntoDraft();
  if (!painter_.begin(&printer_)) ThrowPrinterFailure();

  const QSizeF room = printer_.pageRect(QPrinter::DevicePixel).size();
  const QSizeF page = ReportPageSize(orientation);
  const double scale = std::min(
      {printer_.resolution() / kUnitsPerInch, room.width() / page.width(), room.height() / page.height()});
  const QSizeF spare = room - page * scale;
  painter_.translate(spare.width() / 2, spare.height() / 2);
  painter_.scale(scale, scale);
  painter_.setRenderHint(QPainter::Antialiasing);
}

// The engine writes into whatever stands at its file name, which may be another name of someone's file, so a
// report for a file is drawn into one of the job's own, in a folder that no one else can reach. Anything at
// the chosen name but a plain file, such as a device, is written in place.
void PrintJob::DrawIntoDraft() {
  const QString chosen = printer_.outputFileName();
  const QFileInfo there(chosen);
  const bool toFile = !chosen.isEmpty() && printer_.paintEngine()->type() == QPaintEngine::Pdf;
  if (!toFile || (there.exists() && !there.isFile())) return;
  draftFolder_.emplace();
  if (!draftFolder_->isValid()) {
    draftFolder_.reset();
    ThrowPrinterFailure();
  }
  chosenFile_ = chosen;
  // Without a suffix, so that the printer keeps its output format.
  printer_.setOutputFileName(draftFolder_->filePath("report"));
}

bool PrintReport(QPrinter& printer, const Report& report, const PageWatcher& goOn) {
  PrintJob job(printer);
  if (!job.Add(report, goOn)) return false;
  job.Finish();
  return true;
}

bool AttemptPrinting(ErrorLog& errors, const QString& procedure, const std::function<void()>& operation) {
  try {
    operation();
    return true;
  } catch (const Error& error) {
    errors.Report(error.Number() == ErrorNumber::PaperTooNarrow
                      ? strings::kCheckPaper + (" (" + procedure + ":1024)")
                      : StandardErrorText(error, " (" + procedure + ":954)"),
                  strings::kPrinterErrorTitle);
    return false;
  }
}

}  // namespace selvanix::mirelton
