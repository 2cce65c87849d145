#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

namespace selvanix::mirelton {

// Times say little about another machine, so the run ends with each piece of work against its yardstick.
class RatioReporter final : public benchmark::ConsoleReporter {
 public:
  struct Ratio {
    std::string work;
    std::vector<std::string> against;  // added up
    double limit;
    double scale = 1;  // how many times the yardstick's work is in the work
  };

  explicit RatioReporter(std::vector<Ratio> ratios) : ConsoleReporter(OO_None), ratios_(std::move(ratios)) {}

  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  std::vector<Ratio> ratios_;
  std::map<std::string, double> seconds_;
};

}  // namespace selvanix::mirelton
