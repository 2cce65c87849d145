/*
 * Checks the vision report at two levels. The VisionForm tests look at the rows and marked cells
 * that VisionFormBlocks works out from the results, without a window. The VisionRegister tests
 * store two patients, open the vision window, print from it and read the PDF back, and then try
 * its sort, find and filter dialogs. SomeResults feeds both, so a change to it shows in the
 * expected marks as well as in the printed texts.
 */
#include "mirelton/vision/vision_form_rows.h"
#include "support/mirelton/app/running_mirelton.h"
#include "support/printed_pdf.h"

namespace selvanix::mirelton {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Not;

VisionResults SomeResults() {
  VisionResults results{
      .depth = 9, .testDistance = 3, .glasses = true, .glassesType = "Bifocal", .refer = true};
  results.at[Distance::Far] = {Binocular::Three, {{14, 7, 0}}, 4, 29};
  results.at[Distance::Near] = {Binocular::Four, {{0, 0, 1}}, 13, 0};
  results.at[Distance::Intermediate].acuity[Eye::Both] = 5;
  results.plates[Plate::Cb] = true;
  results.rightLamps = {{true, false, true, true}};
  results.leftLamps[Lamp::Temporal70] = true;
  return results;
}

// For each block, the marked cells by their rows' titles and their places.
QStringList MarksOf(const VisionResults& results) {
  QStringList blocks;
  for (const FormBlock& block : VisionFormBlocks(results)) {
    QStringList marks;
    for (const FormRow& row : block.rows) {
      for (qsizetype place = 0; place < row.cells.size(); ++place) {
        if (row.cells[place].marked) marks << row.title.left(5) + '@' + QString::number(place + 1);
      }
    }
    blocks << marks.join(' ');
  }
  return blocks;
}

TEST(VisionForm, MarksEachResultAtItsPlaceOnItsScale) {
  // The far acuities 14, 7 and 0 belong to both eyes, the right and the left. A 0 is no answer, so
  // the left eye has no mark there.
  EXPECT_THAT(MarksOf(SomeResults()), ElementsAre("Binoc@3 Both @14 Right@7 Stere@9 Colou@5 Verti@4 Later@29",
                                                  "Binoc@1 Left@1 Verti@13", "TEST @4 @4 Both @5",
                                                  "Perim@2 Perim@4 Perim@6 Score@3 Refer@1"));
}

// As the steps show them: a count above its scale as every target read, anything else off its scale as no
// answer.
TEST(VisionForm, MarksCodesOffTheirScalesAsFarAsTheScalesGo) {
  VisionResults results{.depth = 10, .testDistance = 6};
  // An acuity of 15 is marked at the last place, 14, and the depth of 10 at 9. The codes 4 and -2
  // for binocular vision, the vertical 14 and the -1 values leave no mark.
  results.at[Distance::Far] = {static_cast<Binocular>(4), {{15, -1, 0}}, 14, -1};
  results.at[Distance::Near].binocular = static_cast<Binocular>(-2);
  EXPECT_THAT(MarksOf(results), ElementsAre("Both @14 Stere@9", "", "", "Refer@2"));
}

// The vision window, whose register starts as V1, V2.
class VisionRegister : public RunningMirelton {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Start());
    // The notes are this long so that they run over to a second page.
    Add("V2", "01/03/2009", {}, QString("remark ").repeated(300));
    Add("V1", "01/03/2010", SomeResults(), "Sees an optician");
    Press(Window(), "mnuVision");
  }

  void Add(const QString& patNo, const QString& date, const VisionResults& results, const QString& notes) {
    VisionEditor editor(GetServices(), Driver::Job);
    editor.BeginNewPatient();
    editor.Details()[Field::PatNo] = patNo;
    editor.Details()[Field::TestDate] = date;
    editor.Details()[Field::Notes] = notes;
    editor.Results() = results;
    ASSERT_TRUE(editor.Save());
  }

  PrintedPdf Print(const QString& fileName) {
    // The target has to be set before the press, which prints at once.
    PrintNextTo(folder.File(fileName));
    Press(Vision(), "mnuPrint");
    return PrintedPdf(folder.File(fileName));
  }
};

TEST_F(VisionRegister, EachPrintedFormHasOnlyItsOwnTest) {
  const PrintedPdf first = Print("first.pdf");
  EXPECT_THAT(first.Pages(),
              ElementsAre(AllOf(HasText("V1, -, on 01/03/2010"), HasText("NAME DATE 01/03/2010"),
                                HasText("PAT NO V1"), HasText("GLASSES Yes TYPE Bifocal"), HasText("DOB -"),
                                HasText("Sees an optician"), HasText("Total 130°"), HasText("Total 200°"))));
  // The marked cells are the ones printed in white, so these texts are the results as the reader
  // of the form sees them.
  EXPECT_EQ(first.WhiteTexts().join(' '), "3 Cubes R L R 6 15 4 Cubes L 7 26 66 T 85° 55° 45° 70° Yes");
  // The picture's size is in tenths of a millimetre: A4, lying on its side.
  EXPECT_EQ((first.Picture().size() / 10), QSize(297, 210));

  Press(Vision(), "down");
  const PrintedPdf second = Print("second.pdf");
  // V2 has no results, so the answer on referral is its only mark. Anything more would be left
  // over from V1's form.
  EXPECT_THAT(second.WhiteTexts(), ElementsAre("No"));
  const QStringList pages = second.Pages();
  EXPECT_THAT(pages,
              ElementsAre(AllOf(HasText("Test Administrator"), Not(HasText("Bifocal"))), HasText("V2")));
  // No word of the notes may be lost or repeated at the page break.
  EXPECT_EQ(pages.join(' ').count("remark"), 300);

  // The test vanishes while the window still lists it. Printing then reports the error and takes
  // the user from the details back to the register.
  GetDatabase().Execute("DELETE FROM VisionTest WHERE PatNo = 'V2'");
  Vision().ShowPage(FormVision::DetailsPage);
  prompts.Expect("Error No: 3021 (print (vision):954)");
  Press(Vision(), "mnuPrint");
  EXPECT_EQ(Vision().CurrentPage(), FormVision::RegisterPage);
}

TEST_F(VisionRegister, TheDialogsStayOpenUntilTheWindowClosesAndTheFilterKeepsItsBoxes) {
  const auto open = [this](const QString& command, const QString& dialog) -> QWidget& {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Press(Vision(), command);
    return *Find(Vision(), dialog);
  };
  QWidget& sort = open("mnuSort", "FormVisionSort");
  Press(sort, "Option1(4)");
  Press(sort, "CommandOK");
  // The older test now comes first, so V2 is in hand and the search below has to move to reach V1.
  EXPECT_EQ(TextOf(Vision(), "TextField0"), "V2");

  QWidget& find = open("mnuFind", "FormVisionFind");
  Type(find, "Text1", "v1");
  Press(find, "CommandFind");
  EXPECT_EQ(TextOf(Vision(), "TextField0"), "V1");
  Press(Vision(), "mnuEditRecord");
  EXPECT_FALSE(Find(find, "CommandFind")->isEnabled());
  Press(Vision(), "mnuCancel");
  // The dialog is the same one throughout: an edit only disables its button, and cancelling the
  // edit enables it again.
  EXPECT_TRUE(find.isVisible() && Find(find, "CommandFind")->isEnabled());

  QWidget& filter = open("mnuFilter", "FormVisionFilter");
  // Copies the patient number in hand, V1, into the filter without applying it.
  Press(filter, "Command1(0)");
  Vision().close();
  EXPECT_FALSE(filter.isVisible());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Vision().findChild<QWidget*>("FormVisionFind"), nullptr);

  Press(Window(), "mnuVision");
  // This dialog is opened after the window was closed, yet Apply finds V1 alone. The box has kept
  // what was copied into it before.
  Press(open("mnuFilter", "FormVisionFilter"), "CommandApply");
  EXPECT_EQ(TextOf(Vision(), "Records") + TextOf(Vision(), "TextField0"), "Records:  1V1");
}

}  // namespace
}  // namespace selvanix::mirelton
