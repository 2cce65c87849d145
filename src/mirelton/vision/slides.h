#pragma once

#include <array>
#include <string_view>

#include "mirelton/vision/vision_results.h"

// What the tester's slides show, for the screen and the printed form. An answer is T, B, L or R, for top,
// bottom, left or right.
namespace selvanix::mirelton {

// Each line's acuity is 6 over this.
inline constexpr std::array<const char*, kAcuityLines> kAcuityDenominators{
    "60", "30", "21", "15", "12", "10.5", "9", "7.5", "6.6", "6", "5.5", "5", "4.5", "4"};

// The print size that a line stands for in near vision; 0 where there is none.
inline constexpr std::array<int, kAcuityLines> kPrintSizes{36, 18, 14, 10, 8, 0, 6, 5, 0, 4};

inline constexpr EnumArray<Eye, std::string_view, kEyes.size()> kAcuityAnswers{
    {"TRRLTBLRLBRBTR", "TLTTBBLBRTRLBR", "LRLBRTTBRTBRTL"}};

inline constexpr std::string_view kDepthAnswers = "BLBTTLRLR";

struct PlateNumeral {
  char circle;
  const char* numeral;
};
inline constexpr EnumArray<Plate, PlateNumeral, kPlates.size()> kPlateNumerals{{{{'A', "1"},
                                                                                 {'A', "2"},
                                                                                 {'B', "5"},
                                                                                 {'C', "2"},
                                                                                 {'C', "6"},
                                                                                 {'D', "6"},
                                                                                 {'E', "1"},
                                                                                 {'E', "6"},
                                                                                 {'F', "None"}}}};

struct TestDistance {
  int inches;
  int centimetres;
};
inline constexpr std::array<TestDistance, kTestDistances> kTestDistanceChoices{
    {{20, 50}, {22, 57}, {26, 66}, {31, 80}, {40, 100}}};

inline constexpr EnumArray<Lamp, int, kLamps.size()> kLampDegrees{{85, 70, 55, 45}};

// "1" for the code 1, "1-2" for 2, "2" for 3, and so on.
QString PhoriaText(int position);

// In degrees: the widest angle at which an eye saw a lamp, plus the nasal lamp's if it saw that.
int PeripheralExtent(const Lamps& seen);

}  // namespace selvanix::mirelton
