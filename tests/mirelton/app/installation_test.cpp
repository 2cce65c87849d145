/*
 * Installs the built programs into a scratch folder with cmake, runs the installed Mirelton on a
 * virtual desktop from login to exit by key presses alone, and then installs again over the used
 * folder. The second half depends on the first, because the run creates the database that the
 * reinstall has to leave as it was.
 */
#include "platform/text_files.h"
#include "support/child_process.h"
#include "support/testing.h"
#include "support/virtual_desktop.h"

namespace selvanix::mirelton {
namespace {

void InstallInto(const Folder& folder) {
  ChildProcess cmake(CMAKE_PROGRAM, {"--install", BUILD_FOLDER, "--prefix", folder.Path()},
                     QProcessEnvironment::systemEnvironment());
  ASSERT_TRUE(cmake.EndsWell());
}

// Under the umask that most users have, in a folder that anyone may look into.
TEST(RealPrograms, InstalledMireltonRunsFromLoginToExitAndSurvivesAReinstall) {
  const UsualUmask usualUmask;
  const ScratchFolder folder;
  QFile::setPermissions(folder.Path(),
                        QFile::permissions(folder.Path()) | QFile::ReadOther | QFile::ExeOther);
  InstallInto(folder);
  EXPECT_TRUE(OthersAreKeptOut(folder.Path()));
  for (const char* program : {"Fendra", "KX470"}) EXPECT_TRUE(CheckFileExists(folder.Program(program)));

  const VirtualDesktop desktop;
  ChildProcess mirelton(folder.Program("Mirelton"), {}, desktop.Environment());
  desktop.PressKeys("Login", {"Return"});
  desktop.PressKeys("Mirelton 5.5", {"alt+f", "x"});
  ASSERT_TRUE(mirelton.EndsWell());
  EXPECT_EQ(ReadLines(folder.File("mirelton5.ini")).size(), 8);
  EXPECT_EQ(ReadLines(folder.File("err.log")).size(), 2);
  for (const char* written : {"mirelton5.ini", "err.log", "mirelton5.mdb"}) {
    EXPECT_TRUE(OthersAreKeptOut(folder.File(written))) << written;
  }

  const QByteArray records = ReadFile(folder.File("mirelton5.mdb"));
  // The user's questions now stand under a name in another case. The reinstall must neither
  // replace them nor bring a fresh questions.txt that would be read in their place.
  RemoveFile(folder.File("questions.txt"));
  WriteLines(folder.File("Questions.TXT"), {"Our own"});
  InstallInto(folder);
  EXPECT_EQ(ReadFile(folder.File("mirelton5.mdb")), records);
  EXPECT_EQ(ReadLines(folder.File("questions.txt")), QStringList{"Our own"});
}

}  // namespace
}  // namespace selvanix::mirelton
