#pragma once

#include <QStringList>

#include "mirelton/core/database.h"

namespace selvanix::mirelton {

// The sizes of the text fields, in characters.
inline constexpr int kPatNoSize = 16;
inline constexpr int kTestTypeSize = 16;
inline constexpr int kNameSize = 40;  // also address lines and employment texts
inline constexpr int kUserFieldSize = 20;
inline constexpr int kCategorisationSize = 150;
inline constexpr int kThresholdSize = 7;
inline constexpr int kAnswerSize = 100;
inline constexpr int kGlassesTypeSize = 32;

inline constexpr int kQuestionCount = 50;

// All eight, PatDetails first: every other table's rows depend on a patient.
QStringList TableNames();

// The fields of a table in their order.
QStringList FieldNames(const QString& table);

// Each is one transaction, and throws Error when it fails.
void CreateTables(Database& database);

// Adds the fields and tables that older files lack. A file of the current layout is not written to, and
// neither is one that was never Mirelton's, which is refused.
void UpgradeTables(Database& database);

}  // namespace selvanix::mirelton
