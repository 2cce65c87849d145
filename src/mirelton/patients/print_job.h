#pragma once

#include <functional>
#include <optional>

#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include "mirelton/core/error_log.h"
#include "mirelton/patients/report_pages.h"

namespace selvanix::mirelton {

// Gives a printer the paper and the name with which a print dialog or a preview should start.
void SetUpPrinter(QPrinter& printer, const QString& name, QPageLayout::Orientation orientation);

// Asked before each page, and gives false to stop. The pages are gone through twice: `pageCount` is 0 while
// they are only being counted.
using PageWatcher = std::function<bool(int page, int pageCount)>;

// One or more reports of one orientation, sent to a printer or its file as one document. Nothing is sent
// before a report has been laid out to its end. A file takes the place of what stood at its name only once it
// is whole, as an export does, and is its user's alone. Failures throw Error.
class PrintJob {
 public:
  explicit PrintJob(QPrinter& printer) : printer_(printer) {}
  ~PrintJob();
  Q_DISABLE_COPY_MOVE(PrintJob)

  // Each report starts on a new page and numbers its own. False when it was stopped.
  bool Add(const Report& report, const PageWatcher& goOn = {});

  // A job that is not finished is withdrawn, as far as the printer allows.
  void Finish();

 private:
  QPainter* StartPage(QPageLayout::Orientation orientation);
  void Begin(QPageLayout::Orientation orientation);
  void DrawIntoDraft();
  // Only while the job is under way.
  bool WritesFile() const;

  QPrinter& printer_;
  // Where a report for a file is drawn, and the name that the printer is given back.
  std::optional<QTemporaryDir> draftFolder_;
  QString chosenFile_;
  QPainter painter_;
  int pageCount_ = 0;
};

// False when it was stopped.
bool PrintReport(QPrinter& printer, const Report& report, const PageWatcher& goOn = {});

// The edge of a printing operation: like ErrorLog::Attempt(), but reported as a printer error of the named
// procedure.
bool AttemptPrinting(ErrorLog& errors, const QString& procedure, const std::function<void()>& operation);

}  // namespace selvanix::mirelton
