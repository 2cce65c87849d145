#include "mirelton/exchange/rb470/record_lines.h"

#include "mirelton/exchange/rb470/data_request.h"
#include "mirelton/exchange/rb470/line_buffer.h"
#include "support/testing.h"

namespace selvanix::mirelton {
namespace {

QString Filled(const RB470Record& record) {
  return record[Rb470Field::Surname] + '|' + record[Rb470Field::Category] + '|' +
         ThresholdsOf(record, Rb470Test::Current)[Ear::Left][Frequency::Hz500] + '|' +
         ThresholdsOf(record, Rb470Test::Current)[Ear::Right][Frequency::Hz8000];
}

TEST(Rb470Lines, NoFieldShiftsTheThresholds) {
  const ConversionFile file = ParseConversionFile({"! comment", "s surname", "", "S Category", "S Misspelt",
                                                   "I Current Left 500", "I Current Right 8k", "E End"});
  const QList<std::pair<QString, QString>> cases{
      {R"("Smith, Jr",x,"1, good","y",10,20)", "Smith, Jr|1, good|10|20"},
      {R"("",x,"","y",10,20,more,fields)", "-|-|10|20"},
      {"Smith,,,,,-5", "Smith|-||-5"},
      {R"("Smith,x,cat,y,10,20)", "Smith|cat|10|20"},
      {R"("Smith",x)", "Smith|||"},
  };
  for (const auto& [line, expected] : cases) EXPECT_EQ(Filled(ParseRecordLine(line, file)), expected);

  const ConversionFile endsEarly = ParseConversionFile({"S Surname", "E The end", "S Category"});
  EXPECT_EQ(Filled(ParseRecordLine(u"Smith,x,cat", endsEarly)), "Smith|||");
}

TEST(Rb470Lines, FramesHoldLinesOfFields) {
  const ConversionFile file =
      ParseConversionFile({"S Surname", "I Current Left 500", "I Current Right 8k", "S Category", "E End"});
  const QList<std::pair<QString, QString>> cases{
      {" Smith, Jr \r\n 10, 20\r\n1, good\r\n>", "Smith, Jr|1, good|10|20"},
      {"***\r\n**\r\n *5\r\n>", "-|-||*5"},
      {"Smith\r\n10,20>", "Smith||10|20"},
  };
  for (const auto& [frame, expected] : cases) EXPECT_EQ(Filled(ParseRecordFrame(frame, file)), expected);
}

TEST(Rb470Lines, ExportFollowsTheConversionFile) {
  RB470Record record;
  record[Rb470Field::PatNo] = "P1";
  record[Rb470Field::Sex] = "M";
  record[Rb470Field::Examiner] = "-";
  record[Rb470Field::Category] = "L: 1  R: 2";
  record[Rb470Field::SerialNo] = "12 3456789AB";
  record[Rb470Field::Surname] = "a,\"b\"\r\nDATABASE,ERASE";
  const QList<std::pair<QStringList, QString>> cases{
      {{"S Patient No", "X sex", "E End", "S Sex"}, "\"P1\",M\r\n\r\n"},
      {{"S Examiner", "X Examiner", "", "S Other", "U -07"}, "\"\",-,,\"\",-7\r\n"},
      {{"S Category", "N Serial No", "S End"}, "\"L: 1\",123456789,\"End\"\r\n"},
      {{"S Surname", "X Surname"}, "\"a,bDATABASE,ERASE\",abDATABASEERASE\r\n"},
  };
  for (const auto& [file, line] : cases) EXPECT_EQ(FormatRecordLine(record, ParseConversionFile(file)), line);
  EXPECT_THAT([&] { FormatRecordLine(record, ParseConversionFile({"U 40000"})); },
              FailsWith(ErrorNumber::TypeMismatch));
}

TEST(Rb470Lines, RequestsNameTheirSelection) {
  EXPECT_EQ(RequestCommand({std::nullopt, "x"}), "EXPORT,BATCH,MODE3,");
  EXPECT_EQ(RequestCommand({Rb470Selection::None, "x"}), "EXPORT,BATCH,MODE3,,,");
  EXPECT_EQ(RequestCommand({Rb470Selection::PatNo, "1\r\n2,\"3"}), "EXPORT,BATCH,MODE3,PATNUM,123,");
}

TEST(Rb470LineBuffer, CutsTheSameLinesHoweverTheTextIsSplit) {
  struct Case {
    Rb470Series series;
    QString text;
    QStringList lines;
  };
  for (const auto& [series, text, lines] : {
           Case{Rb470Series::S3, "a,b\r\n\r\nc\r\nlast", {"a,b", "c", "last"}},
           Case{Rb470Series::S1, "<\r\na\r\nb>\r\n<\r\nc>\r\n<\r\nunfinished", {"a\r\nb>", "c>"}},
           // An echo of the request comes before the first frame, and noise may come between two.
           Case{Rb470Series::S1, "ECHO,OFF\r\n<\r\na\r\nb<c>\r\nnoise<\r\nd>", {"a\r\nb<c>", "d>"}},
       }) {
    for (qsizetype split = 0; split <= text.size(); ++split) {
      LineBuffer buffer;
      buffer.Reset(series);
      buffer.Append(text.first(split));
      buffer.Append(text.sliced(split));
      buffer.CollectRest();
      EXPECT_EQ(buffer.Received().lines, lines) << split;
    }
  }
}

TEST(Rb470LineBuffer, RemovesOnlyTheLinesThatWereStored) {
  LineBuffer buffer;
  buffer.Append(u"a\r\nb\r\n");
  const ReceivedLines stored = buffer.Received();
  buffer.Reset(Rb470Series::S5);
  buffer.Append(u"c\r\n");
  buffer.Remove(stored);
  EXPECT_EQ(buffer.Received().lines, QStringList{"c"});
}

}  // namespace
}  // namespace selvanix::mirelton
