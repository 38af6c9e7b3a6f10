#pragma once
// One line per figure, the same in every benchmark, which scripts/run-bench.sh gathers into its
// table:
//   <figure> | <value> <unit> | <floor: what it is> <value> <unit> | ratio <r> | goal <goal>
// The floor is the same work done outside ZEL's code in the same run; the goal is "-" when the
// figure has none.
#include <cstdio>
#include <string>

inline void ReportFigure(const std::string& figure, double value, const char* unit,
                         const std::string& floorName, double floor, const std::string& goal) {
  const double ratio = floor > 0 ? value / floor : 0;
  std::printf("%-58s | %9.3f %s | %s %.3f %s | ratio %6.2f | goal %s\n", figure.c_str(), value,
              unit, floorName.c_str(), floor, unit, ratio, goal.empty() ? "-" : goal.c_str());
  std::fflush(stdout);
}
