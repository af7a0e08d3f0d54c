/*
 * Searches each level file named on the command line for a solution and prints one result line for
 * each level it searches. RunSolve reads all its arguments before it opens a file, so a bad option
 * ends the run with nothing solved. A file that fails to load or that Rulebook refuses is reported
 * on err and skipped, and the exit status is the gravest one met, as Worse ranks them.
 */
#include <chrono>
#include <cstdio>
#include <ostream>
#include <vector>

#include "LevelsTool.h"
#include "grid/LevelSolver.h"
#include "grid/Rulebook.h"

namespace railslide::tools {

namespace {

// A level that cannot be solved says more than one the search gave up on, and an unreadable
// file says more than either.
int Worse(int a, int b) {
    // Ranking the codes here keeps the order of gravity independent of their numeric values. A
    // code without a case, ExitOk among them, ranks 0 and gives way to the three named.
    const auto rank = [](int code) {
        switch (code) {
            case ExitUnusable: return 3;
            case ExitLevelFailed: return 2;
            case ExitGaveUp: return 1;
            default: return 0;
        }
    };
    return rank(a) >= rank(b) ? a : b;
}

std::string Milliseconds(std::chrono::steady_clock::duration elapsed) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", std::chrono::duration<double, std::milli>(elapsed).count());
    return text;
}

}  // namespace

int RunSolve(Arguments args, std::ostream& out, std::ostream& err) {
    std::size_t maxStates = LevelSolver::DefaultMaxStates;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--max-states") {
            // A missing value and one that ParseWhole turns down both leave this empty, so
            // `--max-states` as the last argument gets the same message as a bad number.
            const auto value = i + 1 < args.size() ? ParseWhole(args[i + 1]) : std::nullopt;
            if (!value || *value < 1 || *value > MaxStatesLimit) {
                err << "railslide-levels solve: --max-states needs a whole number from 1 to " << MaxStatesLimit << '\n';
                return ExitUnusable;
            }
            maxStates = static_cast<std::size_t>(*value);
            // Steps over the value, which would otherwise be taken for a file name on the next
            // turn.
            ++i;
        } else if (arg.starts_with("--")) {
            err << "railslide-levels solve: unknown option \"" << arg << "\"\n";
            return ExitUnusable;
        } else {
            files.push_back(arg);
        }
    }
    if (files.empty()) {
        err << "usage: railslide-levels " << SolveUsage << '\n';
        return ExitUnusable;
    }

    int result = ExitOk;
    for (const std::string& file : files) {
        const std::optional<Level> level = LoadLevel(file, err);
        if (!level) {
            result = Worse(result, ExitUnusable);
            continue;
        }
        // An empty refusal lets the level through to the search. A refused level counts the same
        // as an unsolvable one, and the files after it still run.
        if (const std::string refusal = Rulebook::Refusal(*level); !refusal.empty()) {
            err << file << ": cannot solve: " << refusal << '\n';
            result = Worse(result, ExitLevelFailed);
            continue;
        }
        // Loading and the refusal check stay outside the measured time, and the steady clock does
        // not jump when the system time is changed.
        const auto began = std::chrono::steady_clock::now();
        const SolveResult solved = LevelSolver::Solve(*level, maxStates);
        const std::string took = Milliseconds(std::chrono::steady_clock::now() - began);
        out << file << ": ";
        switch (solved.outcome) {
            case SolveResult::Outcome::Solved:
                out << solved.swipes.size() << (solved.swipes.size() == 1 ? " swipe" : " swipes");
                // An unproven answer still counts as success. With 12 swipes found and a bound of
                // 9, the line begins "12 swipes (not proven fewest): " and its brackets end with
                // "at least 9".
                if (!solved.proven) out << " (not proven fewest)";
                for (std::size_t s = 0; s < solved.swipes.size(); ++s) {
                    out << (s == 0 ? ": " : " ") << LevelSolver::DirectionName(solved.swipes[s]);
                }
                out << " (states " << solved.states << ", " << took;
                if (!solved.proven) out << ", at least " << solved.atLeast;
                out << ")\n";
                break;
            case SolveResult::Outcome::Unsolvable:
                out << "unsolvable (states " << solved.states << ", " << took << ")\n";
                result = Worse(result, ExitLevelFailed);
                break;
            case SolveResult::Outcome::GaveUp:
            case SolveResult::Outcome::Stopped:
                out << "gave up after " << solved.states << " states (" << took << ")\n";
                result = Worse(result, ExitGaveUp);
                break;
        }
    }
    return result;
}

}  // namespace railslide::tools
