/*
 * Turns an error code and its detail into the texts of the error dialog. Two constant tables, one
 * for the main line and one for the two explaining lines, are searched by code, each with its own
 * fallback for codes it lacks. DescribeError picks the entries, passes them through the user's
 * language file and fills the numbers into the code line.
 */
#include "fendra/error_texts.h"

#include <algorithm>
#include <span>

#include "fendra/failure.h"
#include "fendra/instrument_identity.h"

namespace selvanix::fendra {
namespace {

using instrument::LanguageText;
using Explanation = std::array<LanguageText, 2>;

// Joins a dialog code to its text, so that one LookUp serves both the single main texts and the
// two-line explanations.
template <typename Text>
struct Entry {
  int dialogCode;
  Text text;
};

// Used for codes 10 and 11 alike; only their explanations tell which type of instrument is
// attached.
constexpr LanguageText kWrongInstrumentType{"#118:", "Wrong instrument type!"};
constexpr LanguageText kUsbInstrument{"#230:", "The USB instrument attached"};
constexpr LanguageText kCheckSoftware{"#315:", "check the loaded software is correct"};

constexpr LanguageText kUnknownError{"#10:", "Unknown Error!"};
// The order of the rows does not matter to LookUp, but a code listed twice would only ever give
// its first text.
constexpr Entry<LanguageText> kMainTexts[] = {
    {1, {"#11:", "No reply from Instrument"}},
    {2, {"#12:", "Instrument not found"}},
    {3, {"#13:", "System error"}},
    {4, {"#14:", "Function not available"}},
    {5, {"#15:", "Unknown model"}},
    {6, {"#16:", "message failure"}},
    {7, {"#17:", "Import cancelled"}},
    {8, {"#115:", "No records found!"}},
    {9, {"#116:", "Error reading records!"}},
    {10, kWrongInstrumentType},
    {11, kWrongInstrumentType},
    {12, {"#119:", "Wrong record type!"}},
    {17, {"#111:", "USB instrument does not reply"}},
    {18, {"", " "}},
    {19, {"#113:", "System error"}},
    {20, {"#114:", "Function not available"}},
    {32, {"#120:", "Instrument is not automatic"}},
    {48, {"#130:", "Instrument is not automatic"}},
};

constexpr Explanation kUndocumented{
    {{"#20:", "This is an undocumented error"}, {"#30:", "please contact support"}}};
// Replaces the usual explanation of a missing reply when the instrument did answer, but only with
// the short identity.
constexpr Explanation kTestsOnly{
    {{"#21:", "This instrument cannot supply data"}, {"#31:", "you can run an automatic test"}}};
// An entry with empty braces, as for 8 and 9, leaves both lines without text. Removing it would
// bring up the kUndocumented lines instead.
constexpr Entry<Explanation> kExplanations[] = {
    {1, {{{"#41:", "Check instrument is on and connected"}, {}}}},
    {2,
     {{{"#22:", "Check USB instrument is plugged in"},
       {"#32:", "or com port correct (if not USB instrument)"}}}},
    {3, {{{"#23:", "an internal error occurred"}, {"#33:", "attempting to connect to the instrument"}}}},
    {4, {{{"#24:", "Check power is connected"}, {"#34:", "and instrument is switched on"}}}},
    {5,
     {{{"#25:", "The serial instrument is not recognized"},
       {"#35:", "check the loaded software is correct"}}}},
    {6, {{{"#26:", "Data from the instrument was corrupted"}, {"#36:", "check connection and try again"}}}},
    {8, {}},
    {9, {}},
    {10, {{kUsbInstrument, {"#316:", "is a Tympanometer"}}}},
    {11, {{kUsbInstrument, {"#317:", "is an Audiometer"}}}},
    {12, {{{"#219:", "Cannot load this format"}, kCheckSoftware}}},
    {14, {{{"", "Too many instruments connected"}, {"", "maximum of four allowed!"}}}},
    {17, {{{"#211:", "Check power is connected"}, {"#311:", "and instrument is switched on"}}}},
    {19,
     {{{"#213:", "A system error has occurred"}, {"#313:", "preventing connection to the USB instrument"}}}},
    {20,
     {{{"#214:", "The USB instrument attached"}, {"#314:", "Does not have the requested functionality"}}}},
    {21, {{{"#215:", "The USB instrument is not recognized"}, kCheckSoftware}}},
    {32, {{{"#220:", "the serial instrument attached"}, {"#320:", "cannot run an automatic test"}}}},
    {48, {{kUsbInstrument, {"#330:", "cannot run an automatic test"}}}},
};

// Returns a copy of the first entry with the code, or of `otherwise`. The callers name Text
// explicitly, because it cannot be deduced from a plain array passed as a span.
template <typename Text>
Text LookUp(std::span<const Entry<Text>> table, int dialogCode, const Text& otherwise) {
  const auto entry = std::ranges::find(table, dialogCode, &Entry<Text>::dialogCode);
  return entry == table.end() ? otherwise : entry->text;
}

// The text comes from the user's file and is no printf format: only its first two "%x" mean anything.
QString CodeLine(QString text, int dialogCode, int detail) {
  qsizetype position = 0;
  // Numbers are written in hexadecimal without a prefix: "Error %x type %x" with 32 and 5 becomes
  // "Error 20 type 5".
  for (const int number : {dialogCode, detail}) {
    position = text.indexOf("%x", position);
    // A translation with a single "%x" shows just the dialog code, and one with none stays as it
    // is.
    if (position < 0) break;
    // The digits put in contain no "%", so the next search can start at the same position without
    // finding them.
    text.replace(position, 2, QString::number(number, 16));
  }
  return text;
}

}  // namespace

ErrorTexts DescribeError(int dialogCode, int detail, instrument::RunMode mode,
                         const instrument::LanguageFile& language) {
  // Audiometer::Identify throws NoReply with the number of waiting bytes as detail, so this size
  // means that a short identity came. LaunchTest is left out because it accepts such an identity.
  const bool gaveShortIdentity = dialogCode == static_cast<int>(ErrorCode::NoReply) &&
                                 detail == kShortIdentitySize && mode != instrument::RunMode::LaunchTest;
  // Only the explanation changes for a short identity; the main text and the code line still
  // follow the dialog code.
  const Explanation explanation =
      gaveShortIdentity ? kTestsOnly : LookUp<Explanation>(kExplanations, dialogCode, kUndocumented);
  return {
      .caption = language.GetLanguageText({"#01:", "Communication Error"}),
      .mainText = language.GetLanguageText(LookUp<LanguageText>(kMainTexts, dialogCode, kUnknownError)),
      .codeLine = CodeLine(language.GetLanguageText({"#02:", "Error %x type %x"}), dialogCode, detail),
      .explanation = {language.GetLanguageText(explanation[0]), language.GetLanguageText(explanation[1])}};
}

}  // namespace selvanix::fendra
