#pragma once

#include <vector>

#include <QByteArrayList>

namespace selvanix::fuzz {

// One way in which bytes from outside reach a program.
struct Reader {
  char key;  // the first byte of its inputs
  const char* name;
  // True when the program made use of the bytes. Aborts when they make it break one of its promises.
  bool (*read)(const QByteArray& bytes);
  // Bytes that it does make use of, for the fuzzer to start from.
  QByteArrayList (*seeds)();
};

std::vector<Reader> MireltonReaders();
std::vector<Reader> FendraReaders();
std::vector<Reader> Kx470Readers();
const std::vector<Reader>& Readers();

// Hands the rest of the input to the reader that its first byte names. False when there is none.
bool Feed(const QByteArray& input);

}  // namespace selvanix::fuzz
