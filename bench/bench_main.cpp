// quillmont-bench: every benchmark file of bench/, then the summaries they added.

#include <benchmark/benchmark.h>

#include <string_view>
#include <utility>
#include <vector>

#include "bench_summary.h"
#include "child_process.h"

namespace qm::bench {

namespace {

std::vector<std::function<void()>>& printers() {
  static std::vector<std::function<void()>> all;
  return all;
}

}  // namespace

bool addSummary(std::function<void()> print) {
  printers().push_back(std::move(print));
  return true;
}

void printSummaries() {
  for (const auto& print : printers()) print();
}

bool& longRuns() {
  static bool asked = false;
  return asked;
}

}  // namespace qm::bench

int main(int argc, char** argv) {
  if (argc >= 3 && std::string_view(argv[1]) == qm::bench::kChildFlag) {
    return qm::bench::runChildMode(argv[2], std::vector<std::string_view>(argv + 3, argv + argc));
  }
  // `--long` is ours: taken out before Google Benchmark reads the rest.
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--long") {
      qm::bench::longRuns() = true;
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  qm::bench::printSummaries();
  benchmark::Shutdown();
  return 0;
}
