#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace railslide::app {

struct Options {
    static constexpr long MaxSoakSteps = 100000000;

    bool headless = false;
    bool help = false;
    bool version = false;
    std::string dataDir;     // empty: the player's own data folder
    // Without a seed the window seeds from the clock; headless runs always start from 0 so
    // they repeat.
    std::uint64_t seed = 0;
    bool seedGiven = false;
    // Empty: the shipped levels database. Else a levels database, a pack folder or a single
    // level file, which keeps its progress apart from the player's own.
    std::string levels;
    // --open LINK_OR_CODE (or a bare "railslide:CODE", as the desktop hands a link on): play
    // the level a link carries as a pack of one level; it implies --level 1.
    std::string open;
    int level = 0;           // --level N: open level N of the pack, past the menu; 0: the menu
    std::string assets;      // empty: the asset locator's own rule
    std::string script;      // empty: no script; "-": standard input
    std::string edit;        // empty: play; else the level file the editor opens (or makes)
    long soak = 0;           // steps of random play headless; 0: none
    // --window WIDTHxHEIGHT; 0 x 0: the remembered or the default size. Headless it is the
    // screen's size.
    int windowWidth = 0;
    int windowHeight = 0;
    // --export-progress: print the progress code and end; --import-progress CODE: merge one
    // in and end. Neither opens a window.
    bool exportProgress = false;
    // --date YYYY-MM-DD: the date the game believes (the daily level's); empty: the system's.
    std::string date;
    std::string importProgress;
};

// The smallest window the game lays itself out in, and the largest size --window takes.
constexpr int MinWindowSide = 320;
constexpr int MaxWindowSide = 16384;

// Parses the command line (without the program name). On a bad option returns nothing and
// puts a one-line reason in `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

const char* UsageText();

}  // namespace railslide::app
