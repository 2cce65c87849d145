/*
 * Checks text conversion, line reading, file writing, error numbers and INI editing. The tests
 * that touch the disk each make a ScratchFolder, so none depends on files that another left.
 * Several write through one function and read back through another, so a failure may lie on either
 * side.
 */
#include "platform/files.h"

#include <QDir>

#include "platform/ansi.h"
#include "platform/ini_file.h"
#include "platform/text_files.h"
#include "support/testing.h"

namespace selvanix {
namespace {

TEST(Ansi, EveryByteSurvivesARoundTrip) {
  QByteArray bytes;
  for (int byte = 0; byte < 256; ++byte) bytes += static_cast<char>(byte);
  EXPECT_EQ(ToAnsi(FromAnsi(bytes)), bytes);
  // Windows-1252 has 0x80 for the euro sign and 0xFC for ü, but no byte for Ł, which becomes a
  // question mark.
  EXPECT_EQ(ToAnsi(u"€üŁ"), "\x80\xFC?");
}

TEST(TextFiles, AnyLineEndIsReadAndCountedEvenAcrossTheReadersBuffer) {
  const ScratchFolder folder;
  // The CR is then byte 65536 and the LF byte 65537, so a buffer of 64 KiB would end between them.
  const QString longLine(65535, 'x');
  WriteFile(folder.File("a.txt"), ToAnsi(longLine) + "\r\nb\rc\n\nd");
  const QStringList expected{longLine, "b", "c", "", "d"};

  QStringList streamed;
  LineReader reader(folder.File("a.txt"));
  while (const auto line = reader.Next()) streamed << *line;
  EXPECT_EQ(streamed, expected);
  EXPECT_EQ(reader.LinesRead(), expected.size());
  // The file was written as a.txt, so the name must be matched without regard to case.
  EXPECT_EQ(ReadLines(folder.File("A.TXT")), expected);
}

TEST(Files, AnUnfinishedWriteLeavesTheOldContentAndNothingBesideIt) {
  const ScratchFolder folder;
  WriteLines(folder.File("a.txt"), {"old"});
  // The temporary writer is destroyed at the end of this statement, with the write never
  // completed.
  FileWriter(folder.File("a.txt")).Write("new");
  EXPECT_EQ(ReadFile(folder.File("a.txt")), "old\r\n");
  // Nor anything of the writer's own beside it.
  EXPECT_THAT(
      QDir(folder.Path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
      testing::ElementsAre("a.txt"));
}

TEST(Files, FailuresCarryTheirNumber) {
  const ScratchFolder folder;
  EXPECT_THAT([&] { ReadFile(folder.File("none")); }, FailsWith(ErrorNumber::FileNotFound));
  EXPECT_THAT([&] { WriteFile(folder.File("no/such"), "x"); }, FailsWith(ErrorNumber::PathNotFound));
  EXPECT_THAT([] { AppendToFile("/dev/full", "x"); }, FailsWith(ErrorNumber::DiskFull));
}

TEST(Files, ExistenceIsLiteral) {
  const ScratchFolder folder;
  WriteFile(folder.File("a.txt"), "");
  EXPECT_TRUE(CheckFileExists(folder.File("a.txt")));
  EXPECT_FALSE(CheckFileExists(folder.File("*.txt")));
  EXPECT_FALSE(CheckFileExists(folder.Path()));
}

TEST(IniFile, MatchesAnyCaseAndKeepsOtherLines) {
  const ScratchFolder folder;
  WriteLines(folder.File("a.ini"), {"; note", "[kx470]", "port = 3 ", "", "[Other]", "PORT=9"});
  IniFile ini = IniFile::Load(folder.File("a.ini"));
  EXPECT_EQ(ini.Number("KX470", "PORT", 1), 3);
  EXPECT_EQ(ini.Number("KX470", "MODEL", 1), 1);

  ini.SetNumber("KX470", "PORT", 4);
  // A line break inside a value would split the entry in two, so it is saved as a space.
  ini.SetText("KX470", "NAME", "a=b\nc");
  ini.SetText("New", "KEY", "");
  ini.Save(folder.File("a.ini"));
  EXPECT_EQ(ReadFile(folder.File("a.ini")),
            "; note\r\n[kx470]\r\nPORT=4\r\nNAME=a=b c\r\n\r\n[Other]\r\nPORT=9\r\n[New]\r\nKEY=\r\n");
}

}  // namespace
}  // namespace selvanix
