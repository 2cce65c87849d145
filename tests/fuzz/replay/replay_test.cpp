#include <QDir>

#include "fuzz/readers.h"
#include "platform/files.h"
#include "support/testing.h"

namespace selvanix::fuzz {
namespace {

// From a seed that is turned away, the fuzzer would never get far into its reader.
TEST(HostileInput, EveryReaderTakesItsSeedsAndSurvivesThemCutShort) {
  for (const Reader& reader : Readers()) {
    for (const QByteArray& seed : reader.seeds()) {
      EXPECT_TRUE(Feed(reader.key + seed)) << reader.name << ": " << testing::PrintToString(seed.left(60));
      Feed(reader.key + seed.first(seed.size() * 2 / 3));
    }
  }
}

TEST(HostileInput, WhatTheFuzzerFoundStaysMended) {
  const QFileInfoList inputs = QDir(SourceFolder("tests/fuzz/regressions").Path()).entryInfoList(QDir::Files);
  ASSERT_FALSE(inputs.isEmpty());
  for (const QFileInfo& input : inputs) Feed(ReadFile(input.filePath()));
}

}  // namespace
}  // namespace selvanix::fuzz
