/*
 * Resets the vision results to their defaults, with the glasses type "Normal", and moves them
 * between the editor and the database by test key.
 */
#include "mirelton/vision/vision_editor.h"

#include "mirelton/vision/vision_store.h"

namespace selvanix::mirelton {

void VisionEditor::ClearResults() { results_ = {.glassesType = "Normal"}; }

void VisionEditor::LoadResults(const TestKey& test) {
  results_ = ReadVisionResults(GetServices().database, test);
}

void VisionEditor::WriteResults(const TestKey& test, bool isNew) {
  WriteVisionResults(GetServices().database, test, results_, isNew);
}

}  // namespace selvanix::mirelton
