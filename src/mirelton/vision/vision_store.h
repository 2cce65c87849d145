#pragma once

#include <optional>

#include <QStringList>

#include "mirelton/core/database.h"
#include "mirelton/core/rows.h"
#include "mirelton/core/test_table.h"
#include "mirelton/vision/vision_results.h"

// The results of vision tests, by key. A test that cannot be told apart from another of its moment
// (CanTellApart()) has none. Everything throws Error when it fails.
namespace selvanix::mirelton {

// From FarBinoc to Refer, in the order of VisitResults().
QStringList VisionResultNames();

// Each code as it is stored, on its scale or not.
std::optional<VisionResults> FindVisionResults(Database& database, const TestKey& test);
// The same, where what stands at the test's moment has been read already.
std::optional<VisionResults> FindVisionResults(Database& database, const TestKey& test,
                                               const MomentRows& rows);

// The same, with blank results for a row that is missing.
VisionResults ReadVisionResults(Database& database, const TestKey& test);

// A step of the editor's transaction.
void WriteVisionResults(Database& database, const TestKey& test, const VisionResults& results, bool isNew);

}  // namespace selvanix::mirelton
