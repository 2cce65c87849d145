#pragma once

#include <array>
#include <cstddef>

namespace selvanix {

// An array with one element for each value of an enum that counts from 0.
template <typename Enum, typename T, std::size_t Size>
struct EnumArray : std::array<T, Size> {
  constexpr T& operator[](Enum key) { return this->at(static_cast<std::size_t>(key)); }
  constexpr const T& operator[](Enum key) const { return this->at(static_cast<std::size_t>(key)); }

  bool operator==(const EnumArray&) const = default;
};

// The first Size values of an enum that counts from 0, for range-for.
template <typename Enum, std::size_t Size>
constexpr std::array<Enum, Size> EnumValues() {
  std::array<Enum, Size> values{};
  for (std::size_t i = 0; i < Size; ++i) values[i] = static_cast<Enum>(i);
  return values;
}

}  // namespace selvanix
