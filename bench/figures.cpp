/*
 * Keeps the measured figures of one benchmark executable in a single list and prints them as a
 * table with a verdict for each target. Benchmarks add figures while they run, through the report
 * functions, which all end in report(). run_benchmarks() then prints the list once Google
 * Benchmark has finished, so a figure has to be reported before that point to appear.
 */
#include "bench/figures.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zd::bench {
namespace {

// The list is a function-local static, built on first use, so it is ready whichever caller comes
// first.
std::vector<Figure>& figures() {
    static std::vector<Figure> all;
    return all;
}

std::string target_text(const Figure& f) {
    char buf[64];
    if (f.at_most)
        std::snprintf(buf, sizeof buf, "<= %.6g %s", *f.at_most, f.unit.c_str());
    else if (f.at_least)
        std::snprintf(buf, sizeof buf, ">= %.6g %s", *f.at_least, f.unit.c_str());
    else
        return "(reported)";
    return buf;
}

// A limit that is absent counts as met, and limits are inclusive: a value of 0 meets an at_most of
// 0. Figures without a target pass too, which is why print_figures checks has_target first.
bool met(const Figure& f) {
    return (!f.at_most || f.value <= *f.at_most) && (!f.at_least || f.value >= *f.at_least);
}

}  // namespace

void report(Figure figure) {
    auto& all = figures();
    // The name is the key. A replaced figure keeps its row, so the table stays in the order of
    // first reports.
    auto same = std::find_if(all.begin(), all.end(),
                             [&](const Figure& f) { return f.name == figure.name; });
    if (same != all.end())
        *same = std::move(figure);
    else
        all.push_back(std::move(figure));
}

void report_at_most(std::string name, double value, std::string unit, double target) {
    // The braces fill Figure in member order, at_most fourth and at_least fifth; reordering the
    // struct would silently swap the two kinds of target.
    report({std::move(name), value, std::move(unit), target, std::nullopt});
}

void report_at_least(std::string name, double value, std::string unit, double target) {
    report({std::move(name), value, std::move(unit), std::nullopt, target});
}

void report_only(std::string name, double value, std::string unit) {
    report({std::move(name), value, std::move(unit), std::nullopt, std::nullopt});
}

int print_figures() {
    int missed = 0;
    if (figures().empty()) return 0;
    std::printf("\n%-48s %14s   %-22s %s\n", "figure", "value", "target", "");
    for (const Figure& f : figures()) {
        char value[48];
        std::snprintf(value, sizeof value, "%.4g %s", f.value, f.unit.c_str());
        const bool has_target = f.at_most || f.at_least;
        const char* verdict = !has_target ? "" : met(f) ? "met" : "MISSED";
        if (has_target && !met(f)) ++missed;
        std::printf("%-48s %14s   %-22s %s\n", f.name.c_str(), value, target_text(f).c_str(),
                    verdict);
    }
    std::fflush(stdout);
    return missed;
}

// Takes the samples by value because it sorts them; the caller's order is kept.
double percentile(std::vector<double> samples, double p) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    // With 5 samples, p = 50 gives ceil(2.5) = 3, so index 2, the middle one. For p = 0 the rank
    // is 0 and the clamp raises it to 1, which keeps the subtraction from wrapping below zero.
    const double rank = std::ceil(p / 100.0 * static_cast<double>(samples.size()));
    const auto index = static_cast<std::size_t>(std::clamp(rank, 1.0, double(samples.size()))) - 1;
    return samples[index];
}

void fail(const std::string& why) {
    std::fprintf(stderr, "benchmark set-up failed: %s\n", why.c_str());
    std::exit(2);
}

int run_benchmarks(int argc, char** argv) {
    // Removes the flags it knows from argv, so whatever is left afterwards is reported as
    // unrecognised.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    print_figures();
    return 0;
}

}  // namespace zd::bench
