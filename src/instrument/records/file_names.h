#pragma once

// What the programs call each other and the files that they leave for each other, all in one folder.
namespace selvanix::instrument {

inline constexpr char kFendraProgram[] = "Fendra";
inline constexpr char kKX470Program[] = "KX470";
inline constexpr char kVesquorProgram[] = "Vesquor";

inline constexpr char kSeldataFile[] = "Seldata.tmp";
inline constexpr char kSel470File[] = "Sel470.tmp";
inline constexpr char kSecondUnitSel470File[] = "Sel470_2.tmp";
inline constexpr char kPreviousTestFile[] = "prev.tmp";
inline constexpr char kRegisterExchangeFile[] = "SelData.csv";

// KX470's settings, whose port Mirelton changes too. Unlike the others it lies in WindowsFolder().
inline constexpr char kKX470SettingsFile[] = "kx470.ini";

}  // namespace selvanix::instrument
