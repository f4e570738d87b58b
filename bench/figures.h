#pragma once
// The figures `make bench` stands for: each measured value next to its target, printed after
// Google Benchmark's own table so the run ends with a plain list a reader can check.

#include <optional>
#include <string>
#include <vector>

namespace zd::bench {

struct Figure {
    std::string name;
    double value = 0;
    std::string unit;
    std::optional<double> at_most;  // the target; none for figures that are only reported
    std::optional<double> at_least;
};

// Records a figure (a later one with the same name replaces it: benchmarks may rerun).
void report(Figure figure);
void report_at_most(std::string name, double value, std::string unit, double target);
void report_at_least(std::string name, double value, std::string unit, double target);
void report_only(std::string name, double value, std::string unit);

// Prints every figure; returns the number of targets missed.
int print_figures();

// A percentile (0..100) of the samples, nearest rank; 0 when there are none.
double percentile(std::vector<double> samples, double p);

// Ends the run with the reason: a benchmark that cannot set up what it measures has no figure.
[[noreturn]] void fail(const std::string& why);

// Runs the registered Google Benchmarks, then prints the figures. Exit status 0: targets that
// are missed are reported, not failed, since docs/performance.md explains each gap.
int run_benchmarks(int argc, char** argv);

}  // namespace zd::bench
