/*
 * Holds the fixed wording of the vision test and picks it by step. The tables are constant arrays
 * looked up by enum value, so the position of an entry decides which step it belongs to. Captions
 * and titles go through a special case first, where the kind of step changes which table counts or
 * whether one is needed.
 */
#include "mirelton/vision/ui/step_texts.h"

namespace selvanix::mirelton {

// Gives a reference into a static table, which stays valid for the whole run of the program, so
// callers may keep it or the pointers in it.
const StepTexts& TextsOf(StepKind kind) {
  // Entries follow the order of StepKind. Each holds the picture's name, then the question and the
  // tip, both as a name followed by its text. Swapping two entries would still compile and put the
  // wrong question to the patient.
  static constexpr EnumArray<StepKind, StepTexts, kStepKinds.size()> kTexts{{{
      {"Picture1",
       {"LabelOpInstrBin", "How many cubes do you see?"},
       {"LabelOpTipBin",
        "The two white cubes should fuse together for a patient with good binocular vision.\n"
        "A PASS response is 'three' or 'four, then three' cubes.\n"
        "A FAIL response is 'four' or 'two' cubes."}},
      {"PictureAc",
       {"LabelOpTipAc",
        "Starting with smallest target you can see, what is the postion of the unbroken ring? "
        "Top, Bottom, Left or Right?"},
       {"LabelPassFail",
        "A Fail is when the patient misses two consecutive targets, or cannot see  the target clearly.\n"
        "Then the last acuity correctly seen is recorded."}},
      {"PictureSSD",
       {"LabelDPInstr", "For each target, identify which ring seems to float out towards you?"},
       {"LabelPassFailDP",
        "Once the Patient misses 2 consecutive targets or cannot see the target clearly, "
        "the last correct reading is recorded.\n"
        "Reading all circles correctly through to 9 is normal depth perception.\n"
        "Anything below 5 is unacceptable."}},
      {"PictureSCD",
       {"LabelColPercepInstr", "What numbers do you see in circles A, B, C etc?"},
       {"LabelPassFailCP",
        "There are a total of 8 numerals, but circle F is blank.\n"
        "Normal: Correct reading of ALL 8 numerals\n"
        "Mild Deficiency: Correct reading of at least 5 numerals\n"
        "Fail: Inability to read at least 5 numerals"}},
      {"PictureVP",
       {"LabelVPInstr", "Through the round part of which musical note does the red line pass?"},
       {"LabelPassFailVP",
        "Anywhere from 2.5 to 5.5 is the accepted norm.\n"
        "Anywhere from 1 to 4 indicates left hyperphoria.\n"
        "Anywhere from 4 to 7 indicates right hyperphoria."}},
      {"PictureLP",
       {"LabelLPInstr", "The arrow points to which musical note?"},
       {"LabelPassFailLP",
        "Arrow pointing to 8 is ideal, between 3.5 to 12.5 is the accepted norm.\n"
        "Arrow between 1 and 8 indicates Esophoria (one eye turns inward compared to the other).\n"
        "Arrow between 8 and 15 indicates Exophoria (one eye turns outward compared to the other)."}},
      {"PicturePV",
       {"LabelPerVisInstr", "Look ahead at the the test slide. Do you see a light flashing?"},
       {"LabelPerOpTip",
        "Select the lamp to be illuminated. Record the answer for each lamp.\n"
        "A fail is the patient missing any lamps.\n"
        " Some Restriction: Fail at 85°\n"
        "Severe Restriction: FAIL at 70° or 55°\n"
        "Nasal Restriction: FAIL at N 45°"}},
  }}};
  return kTexts[kind];
}

// A peripheral step has its own caption whatever its distance: at the far distance it still gives
// "Peripheral Vision" and not "Far Vision".
QString DistanceCaption(const VisionTestStep& step) {
  static constexpr EnumArray<Distance, const char*, 3> kCaptions{
      {"Far Vision", "Near Vision", "Intermediate Vision"}};
  return step.kind == StepKind::Peripheral ? "Peripheral Vision" : kCaptions[step.distance];
}

// The eye matters for acuity alone, where each eye has a slide of its own; for other kinds it is
// ignored.
QString SlideTitle(StepKind kind, Eye eye) {
  static constexpr EnumArray<Eye, const char*, kEyes.size()> kAcuityTitles{
      {"Slide 2 - Acuity Both Eyes", "Slide 3 - Acuity Right Eye", "Slide 4 - Acuity Left Eye"}};
  // The null entry holds the place of Acuity so that later titles keep their positions. It is
  // never read, because the return below turns to the acuity titles for that kind.
  static constexpr EnumArray<StepKind, const char*, kStepKinds.size()> kTitles{
      {"Slide 1 - Binocular Vision", nullptr, "Slide 5 - Depth Perception", "Slide 6 - Colour Perception",
       "Slide 7 - Vertical Phoria", "Slide 8 - Lateral Phoria", "Peripheral Vision Test"}};
  return kind == StepKind::Acuity ? kAcuityTitles[eye] : kTitles[kind];
}

}  // namespace selvanix::mirelton
