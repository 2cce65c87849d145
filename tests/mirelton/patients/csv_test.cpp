/*
 * Checks the CSV reader and writer, each against fixed text and then together: a line the writer
 * made must split into as many fields as were added.
 */
#include "mirelton/patients/csv.h"

#include "platform/text_files.h"
#include "support/testing.h"

namespace selvanix::mirelton {
namespace {

// The fields, and last what follows the last comma.
QStringList Fields(const QString& line) {
  CsvReader reader(line);
  QStringList fields;
  // The count is taken once, before any field is read. The extra pass at 0 fetches what follows
  // the last comma.
  for (qsizetype left = reader.Remaining(); left >= 0; --left) fields << reader.ExtractFileData().toString();
  return fields;
}

TEST(Csv, QuotesKeepCommasAndNeverShiftLaterFields) {
  EXPECT_EQ(Fields("a,,\"b, c\",d"), QStringList({"a", "", "b, c", "d"}));
  EXPECT_EQ(Fields("\"Deaf\" he said,5\" tall,"), QStringList({"Deaf", "5\" tall", ""}));
  // The unclosed field reads as empty, and b keeps its place.
  EXPECT_EQ(Fields("a,\"open,b,"), QStringList({"a", "", "b", ""}));
  EXPECT_TRUE(CsvReader(u"a,\"open,b,").HasUnclosedQuote());
}

TEST(Csv, WhatIsWrittenReadsBackFieldForField) {
  const ScratchFolder folder;
  CsvWriter writer(folder.File("a.csv"));
  for (const char* value : {"plain", "", "one, \"two\"", "\"Deaf\" he said", "5\" tall", "up\r\ndown\n"}) {
    writer.Add(QString(value));
  }
  writer.AddQuoted({});
  writer.AddNumber(-1);
  writer.EndLine();
  writer.Commit();

  EXPECT_EQ(ReadFile(folder.File("a.csv")),
            "plain,,\"one, 'two'\",'Deaf\" he said,5\" tall,up down ,\"\",-1,\r\n");
  // Eight values, and the empty rest after the closing comma.
  EXPECT_EQ(Fields(ReadLines(folder.File("a.csv")).first()).size(), 9);
}

}  // namespace
}  // namespace selvanix::mirelton
