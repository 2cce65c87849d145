#include <filesystem>

#include <QFileInfo>
#include <QPrinter>

#include "dualKX470/store_file.h"
#include "mirelton/core/database_file.h"
#include "mirelton/exchange/register_csv.h"
#include "mirelton/patients/print_job.h"
#include "mirelton/patients/register_summary.h"
#include "platform/files.h"
#include "support/mirelton/practice.h"

namespace selvanix::mirelton {
namespace {

using PrivateFiles = Practice;

// Under the umask that most users have, each road writes its file anew, and then again over last month's,
// which every login may read. One that writes its file whole puts a new one at the name, so that another name
// of the old file, which someone else may hold, keeps what it held.
TEST_F(PrivateFiles, EveryRoadKeepsItsFileToItsUserWhetherNewOrWrittenOverOneThatOthersRead) {
  const UsualUmask usualUmask;
  AddAudiogram("A1", "01/03/2010");
  Register listed(database, Side::Audiometry);
  listed.SetPatientListQuery();
  QPrinter printer(QPrinter::HighResolution);
  kx470::StoreWriter store;
  struct Road {
    const char* name;
    std::function<void(const QString&)> write;
    // An open database and the log are written where they stand.
    bool writesAnew = true;
  };
  const Road roads[] = {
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
       },
       false},
      {"err.log", [&](const QString& /*path*/) { errors.WriteErrorLog("A line"); }, false},
      {"Store.csv",
       [&](const QString& path) {
         store.Write({}, {.storeFileTitle = "Store.csv", .storeFilePath = path}, false);
       }},
  };
  for (const auto& [name, write, writesAnew] : roads) {
    const QString path = folder.File(name);
    write(path);
    EXPECT_TRUE(OthersAreKeptOut(path)) << name << ", new";
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ReadGroup | QFile::ReadOther);
    write(path);
    EXPECT_TRUE(OthersAreKeptOut(path)) << name << ", written over";
    if (!writesAnew) continue;

    const QString otherName = folder.File(QString(name) + " of another");
    WriteFile(otherName, "Theirs");
    QFile::setPermissions(otherName, QFile::permissions(otherName) | QFile::ReadGroup | QFile::ReadOther);
    ASSERT_TRUE(QFile::remove(path));
    std::filesystem::create_hard_link(QFileInfo(otherName).filesystemFilePath(),
                                      QFileInfo(path).filesystemFilePath());
    write(path);
    EXPECT_EQ(ReadFile(otherName), "Theirs") << name << ", written over another name of a file";
    EXPECT_TRUE(OthersAreKeptOut(path)) << name << ", written over another name of a file";
  }
}

}  // namespace
}  // namespace selvanix::mirelton
