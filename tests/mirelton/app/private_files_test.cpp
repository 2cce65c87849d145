#include <QPrinter>

#include "dualKX470/store_file.h"
#include "mirelton/core/database_file.h"
#include "mirelton/exchange/register_csv.h"
#include "mirelton/patients/print_job.h"
#include "mirelton/patients/register_summary.h"
#include "support/mirelton/practice.h"

namespace selvanix::mirelton {
namespace {

using PrivateFiles = Practice;

// Under the umask that most users have, each road writes its file anew, and then again over last month's,
// which every login may read.
TEST_F(PrivateFiles, EveryRoadKeepsItsFileToItsUserWhetherNewOrWrittenOverOneThatOthersRead) {
  const UsualUmask usualUmask;
  AddAudiogram("A1", "01/03/2010");
  Register listed(database, Side::Audiometry);
  listed.SetPatientListQuery();
  QPrinter printer(QPrinter::HighResolution);
  kx470::StoreWriter store;
  const std::pair<const char*, std::function<void(const QString&)>> roads[] = {
      {"Exportdata.csv",
       [&](const QString& path) {
         EXPECT_TRUE(ExportRegisterAsCSV(services, listed, RegisterForm::Full, path));
       }},
      {"summary.pdf",
       [&](const QString& path) {
         printer.setOutputFileName(path);
         EXPECT_TRUE(PrintReport(printer, RegisterSummary(listed, clock.Now().date())));
       }},
      {"backup.mdb", [&](const QString& path) { BackUpDatabase(database, path); }},
      {"mirelton5.mdb",
       [&](const QString& path) {
         OpDatabase(database, path, {});
         AddAudiogram("B2", "01/03/2011");
       }},
      {"err.log", [&](const QString& /*path*/) { errors.WriteErrorLog("A line"); }},
      {"Store.csv",
       [&](const QString& path) {
         store.Write({}, {.storeFileTitle = "Store.csv", .storeFilePath = path}, false);
       }},
  };
  for (const auto& [name, write] : roads) {
    const QString path = folder.File(name);
    write(path);
    EXPECT_TRUE(OthersAreKeptOut(path)) << name << ", new";
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ReadGroup | QFile::ReadOther);
    write(path);
    EXPECT_TRUE(OthersAreKeptOut(path)) << name << ", written over";
  }
}

}  // namespace
}  // namespace selvanix::mirelton
