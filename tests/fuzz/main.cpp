/*
 * Joins the readers to libFuzzer, which calls the first entry point once to set up the process and
 * the second with each input.
 */
#include <cstddef>
#include <cstdint>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "fuzz/readers.h"
#include "platform/files.h"

namespace {

void WriteSeeds(const QString& folder) {
  for (const selvanix::fuzz::Reader& reader : selvanix::fuzz::Readers()) {
    int number = 0;
    for (const QByteArray& seed : reader.seeds()) {
      // The key goes in front so that Feed finds the same reader again.
      selvanix::WriteFile(QString("%1/%2-%3").arg(folder, reader.name).arg(++number), reader.key + seed);
    }
  }
}

}  // namespace

// libFuzzer leaves options with two dashes to us. "--seeds=FOLDER" writes the seeds there.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static const QTemporaryDir configuration;
  // This has to be set before anything looks up the configuration folder. The directory is static,
  // so it lasts as long as the process.
  qputenv("XDG_CONFIG_HOME", configuration.path().toLocal8Bit());
  new QCoreApplication(*argc, *argv);  // for as long as the process lives

  constexpr QLatin1String kSeedsOption("--seeds=");
  for (const QString& argument : QCoreApplication::arguments()) {
    if (argument.startsWith(kSeedsOption)) WriteSeeds(argument.sliced(kSeedsOption.size()));
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  selvanix::fuzz::Feed(QByteArrayView(data, size).toByteArray());
  return 0;
}
