/*
 * Writes the register's vision tests as CSV and reads them back. Both directions walk the results
 * with VisitResults, so they agree on the order of the fields: ResultWriter adds them and
 * ResultParser takes them off. ParseResults serves the import twice, to check a line and to enter
 * it, and the import has an editor of its own.
 */
#include "mirelton/vision/vision_file.h"

#include <utility>

#include "mirelton/patients/register_export.h"
#include "mirelton/patients/register_import.h"
#include "mirelton/vision/vision_editor.h"
#include "mirelton/vision/vision_store.h"
#include "platform/dates.h"
#include "platform/numbers.h"
#include "platform/texts.h"

namespace selvanix::mirelton {
namespace {

constexpr auto kTag = "[Vision/5 Format]";
constexpr QStringView kTrue = u"True";
constexpr QStringView kFalse = u"False";

struct ResultWriter {
  CsvWriter& writer;

  void operator()(int code) const { writer.AddNumber(code); }
  void operator()(Binocular answer) const { writer.AddNumber(static_cast<int>(answer)); }
  void operator()(bool answer) const { writer.Add(answer ? kTrue : kFalse); }
  void operator()(const QString& text) const { writer.Add(text); }
  void operator()(QDate date) const { writer.Add(FormatDate(date)); }

  void operator()(const Lamps& lamps) const {
    for (const bool seen : lamps) (*this)(seen);
  }
};

struct ResultParser {
  CsvReader fields;
  // Goes only from true to false, so one bad field spoils the whole line, though the fields after
  // it are still parsed.
  bool wellFormed = true;

  void operator()(QString& text) { text = Take().toString(); }
  void operator()(QDate& date) { date = ParseDate(Take()); }

  // Any whole number that the table's field holds, on its scale or off it, as an export may have written it.
  void operator()(int& code) {
    code = RoundHalfEven(NumberIn(Take()));
    if (!std::in_range<qint16>(code)) wellFormed = false;
  }

  void operator()(Binocular& answer) {
    int code = 0;
    (*this)(code);
    answer = static_cast<Binocular>(code);
  }

  void operator()(bool& answer) {
    const QStringView text = Take();
    // NumberIn is asked only about text that is neither word, as it would mark "True" or "False"
    // as malformed. So "0" is no, "-1" is yes, and text that is no number spoils the line.
    answer = EqualsIgnoringCase(text, kTrue) || (!EqualsIgnoringCase(text, kFalse) && NumberIn(text) != 0);
  }

  // Any other text is a lamp that was not seen.
  void operator()(Lamps& lamps) {
    for (bool& seen : lamps) seen = EqualsIgnoringCase(Take(), kTrue);
  }

  QStringView Take() {
    // Asked before the field is taken, since a good line has none remaining after its last one.
    if (fields.Remaining() == 0) wellFormed = false;
    return fields.ExtractFileData();
  }

  double NumberIn(QStringView text) {
    const std::optional<double> number = ParseNumber(text);
    if (!number) wellFormed = false;
    return number.value_or(0);
  }
};

std::optional<VisionResults> ParseResults(const CsvReader& fields) {
  VisionResults results;
  // The parser works on its own copy of the reader, so the check takes no fields from the
  // caller's.
  ResultParser parser{fields};
  VisitResults(results, parser);
  return parser.wellFormed ? std::optional(results) : std::nullopt;
}

class VisionImport final : public RegisterImport {
 public:
  VisionImport(const Services& services, VisionEditor& editor)
      : RegisterImport(services, editor), editor_(editor) {}

 private:
  bool AcceptTag(const QString& firstLine) override { return firstLine.startsWith(kTag); }
  bool AreWellFormed(const CsvReader& results) const override { return ParseResults(results).has_value(); }
  // value() throws on malformed results, so this relies on AreWellFormed having accepted them
  // first.
  void EnterResults(CsvReader& results) override { editor_.Results() = ParseResults(results).value(); }

  VisionEditor& editor_;
};

}  // namespace

bool ExportVisionFile(const Services& services, const Register& rows, const QString& path) {
  const QStringList headings = VisionResultNames();
  const auto addResults = [&](CsvWriter& writer, const TestKey& test, const MomentRows& momentRows) {
    if (const std::optional<VisionResults> results = FindVisionResults(services.database, test, momentRows)) {
      VisitResults(*results, ResultWriter{writer});
    } else {
      // A test without results still gets one field for each heading, which keeps its line as wide
      // as the others.
      for (qsizetype column = 0; column < headings.size(); ++column) writer.Add({});
    }
  };
  return ExportRegisterAsCSV(services, rows, {kTag, headings, addResults}, path);
}

bool ImportVisionFile(const Services& services, const QString& path) {
  VisionEditor editor(services, Driver::Job);
  return VisionImport(services, editor).ImportFile(path);
}

}  // namespace selvanix::mirelton
