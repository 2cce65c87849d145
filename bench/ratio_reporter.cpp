/*
 * Keeps the time per iteration of each benchmark as it is reported, then prints the ratios against
 * their yardsticks and the peak memory. ReportRuns fills seconds_, which Finalize reads once the
 * runs are over.
 */
#include "ratio_reporter.h"

#include <cstdio>
#include <sys/resource.h>

namespace selvanix::mirelton {

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    // The function name lacks suffixes such as the iteration count, so it equals the name given at
    // registration.
    seconds_[run.run_name.function_name] = run.real_accumulated_time / static_cast<double>(run.iterations);
  }
}

void RatioReporter::Finalize() {
  std::printf("\n%-28s %-52s %6s %8s\n", "Work", "Against", "Ratio", "At most");
  for (const Ratio& ratio : ratios_) {
    std::string names;
    double yardstick = 0;
    for (const std::string& name : ratio.against) {
      names += (names.empty() ? "" : " + ") + name;
      yardstick += seconds_[name];
    }
    if (ratio.scale != 1) names += ", per record";
    // A benchmark that did not run reads as 0 here, and its row is left out.
    if (yardstick == 0 || seconds_[ratio.work] == 0) continue;
    const double value = seconds_[ratio.work] / (yardstick * ratio.scale);
    std::printf("%-28s %-52s %6.2f %8.1f%s\n", ratio.work.c_str(), names.c_str(), value, ratio.limit,
                value > ratio.limit ? "  too slow" : "");
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux reports ru_maxrss in KiB.
  std::printf("\nPeak memory: %ld MB, of at most 300\n", usage.ru_maxrss / 1024);
}

}  // namespace selvanix::mirelton
