/*
 * Joins the programs' tables into one list, built on first use, and hands each input to the reader
 * that its first byte names.
 */
#include "fuzz/readers.h"

#include <algorithm>
#include <iterator>

namespace selvanix::fuzz {

const std::vector<Reader>& Readers() {
  static const std::vector<Reader> kReaders = [] {
    std::vector<Reader> readers;
    for (const auto program : {MireltonReaders, FendraReaders, Kx470Readers}) {
      std::ranges::copy(program(), std::back_inserter(readers));
    }
    return readers;
  }();
  return kReaders;
}

bool Feed(const QByteArray& input) {
  // An empty input starts with no key, so sliced(1) is not reached.
  const auto reader =
      std::ranges::find_if(Readers(), [&](const Reader& each) { return input.startsWith(each.key); });
  return reader != Readers().end() && reader->read(input.sliced(1));
}

}  // namespace selvanix::fuzz
