/*
 * Turns the command line into an AppOptions, or into an exit code that stops the start. Each
 * option is bound to a field of the caller's struct, and small validators look at the raw text
 * before CLI11 converts and stores it. Rules between options (needs, excludes) are attached at
 * registration and enforced during the parse, whatever order the user types them in. An option has
 * to be registered before another one refers to it, so the order of the registrations matters.
 * Help, version and errors leave the parse as exceptions and become return values at the end.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <climits>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <sstream>

namespace {
// A number from `lo` to `hi`; NaN and the infinities are no number here (a range check alone lets NaN by).
CLI::Validator FiniteBetween(double lo, double hi) {
    std::ostringstream range;
    range << lo << " to " << hi;
    // The lambda below keeps its own copy of this text and the bounds, because the validator is
    // used long after this function has returned.
    const std::string text = range.str();
    return CLI::Validator(
        [lo, hi, text](std::string& value) -> std::string {
            double v = 0;
            const char* first = value.data();
            const char* last = first + value.size();
            // from_chars takes no leading space or plus sign and stops at the first character that
            // does not fit. For "2x" it reads 2 and leaves end at the x, so comparing end with
            // last refuses it; "1e400" fails through ec. Both bounds are included: with 0.1 to 10,
            // "10" passes and "10.5" does not.
            const auto [end, ec] = std::from_chars(first, last, v);
            if (value.empty() || ec != std::errc{} || end != last || !std::isfinite(v) || v < lo || v > hi)
                return "'" + value + "' is not a number from " + text;
            return {};
        },
        "NUMBER in " + text);
}

// An ability rune id: a whole number from 1 (which runes there are, the data says once it is read).
CLI::Validator RuneId() {
    return CLI::Validator(
        [](std::string& value) -> std::string {
            int v = 0;
            const char* first = value.data();
            const char* last = first + value.size();
            // "3.5" stops at the point and is refused, and "3000000000" does not fit an int, which
            // ec reports, so neither is cut down to some other id.
            const auto [end, ec] = std::from_chars(first, last, v);
            if (value.empty() || ec != std::errc{} || end != last || v < 1)
                return "'" + value + "' is not an ability rune id (a whole number from 1)";
            return {};
        },
        "ID");
}

// A seed: a whole number from 0 to 4294967295, written out in digits.
CLI::Validator SeedNumber() {
    return CLI::Validator(
        [](std::string& value) -> std::string {
            // Wider than the 32-bit seed, so 4294967296 is read whole and refused by the
            // comparison instead of wrapping to 0. Being unsigned also makes from_chars refuse
            // "-1".
            unsigned long long v = 0;
            const char* first = value.data();
            const char* last = first + value.size();
            const auto [end, ec] = std::from_chars(first, last, v);
            if (value.empty() || ec != std::errc{} || end != last || v > 0xFFFFFFFFull)
                return "'" + value + "' is not a seed (a whole number from 0 to 4294967295)";
            return {};
        },
        "0 to 4294967295");
}

// Not empty: a file or folder name.
CLI::Validator NotEmpty() {
    // An empty string in these fields means the option was not given: Autopilot::Finish, for one,
    // then prints the report to standard output.
    return CLI::Validator([](std::string& value) -> std::string { return value.empty() ? "an empty name" : ""; },
                          "NAME");
}

// A folder, or a name where one can be made: not an existing file.
CLI::Validator FolderName() {
    return CLI::Validator(
        [](std::string& value) -> std::string {
            if (value.empty()) return "an empty folder name";
            std::error_code ec;
            // The error_code form does not throw. A missing path passes, and so does one whose
            // status cannot be read; only something known to exist and not be a folder is refused.
            // Nothing is created here.
            const auto st = std::filesystem::status(value, ec);
            if (!ec && std::filesystem::exists(st) && !std::filesystem::is_directory(st))
                return "'" + value + "' is not a folder";
            return {};
        },
        "FOLDER");
}
}  // namespace

std::optional<int> ParseAppOptions(int argc, char** argv, AppOptions& out) {
    CLI::App app{"Arrowstorm: survive the storm of monsters with your volleys of arrows.", "arrowstorm"};
    app.set_version_flag("--version", std::string("arrowstorm ") + ARROWSTORM_VERSION);
    app.add_flag("--headless", out.headless, "Run without a window on a virtual clock, as fast as the CPU allows");
    // The range starts at 0, so the default of -1, no limit, can only come from leaving the option
    // out.
    app.add_option("--frames", out.frames, "Stop after this many frames")->check(CLI::Range(0, INT_MAX));
    // The field is optional, so --seed 0 is a real seed and differs from no seed, which the
    // autopilot's report writes as null.
    app.add_option("--seed", out.seed, "Seed of the random generator (same seed, same run)")->check(SeedNumber());
    app.add_option("--save-dir", out.saveDir, "Keep the progress in this folder instead of the user's folder")
        ->check(FolderName());
    app.add_option("--data-dir", out.dataDir, "Read the game data from this folder")->check(CLI::ExistingDirectory);
    app.add_option("--screen", out.screen,
                   "Open a screen at once (sandbox), or the lobby with a panel open (shop, settings, box, rewards, "
                   "inventory, craft)")
        ->check(CLI::IsMember(
            {"sandbox", "sandbox-crowd", "shop", "settings", "box", "rewards", "inventory", "craft"}));
    app.add_option("--crowd", out.crowd, "Sandbox: show a crowd of this many monsters chasing the archer")
        ->check(CLI::Range(0, 100000));
    // Only the lower end is checked, because the number of dungeons is known only once the data is
    // read.
    app.add_option("--dungeon", out.dungeon, "Start a run of this dungeon (0 to the last of data/dungeons.json) at once")
        ->check(CLI::NonNegativeNumber);
    app.add_flag("--autopilot", out.autopilot, "Let the computer play the run");
    app.add_option("--speed", out.speed,
                   "Headless: each virtual frame lasts this many sixtieths of a second (2 = 1/30 s), 0.1 to 10")
        ->check(FiniteBetween(0.1, 10.0));
    app.add_option("--report", out.reportFile, "Write a JSON report of the run to this file")->check(NotEmpty());
    app.add_option("--screenshot", out.screenshotFile, "Save a PNG of the last frame to this file")->check(NotEmpty());
    // get_option throws for a name not registered yet, and this is outside the try below, so these
    // lookups must stay after the two registrations.
    CLI::Option* frames = app.get_option("--frames");
    CLI::Option* autopilot = app.get_option("--autopilot");
    // needs works one way: --headless is fine without --script. excludes works both ways, so
    // --frames together with --script is an error whichever comes first.
    app.add_option("--script", out.scriptFile,
                   "Headless: play this file of steps, one a line (click, drag, key, wait, expect, expect-not, "
                   "screenshot, clock, restart, quit; see README.md); a failing step exits with status 3")
        ->check(NotEmpty())
        ->needs("--headless")
        ->excludes(frames)
        ->excludes(autopilot);
    // Starts at 1 because a campaignRuns of 0 is the default for no campaign. --script and
    // --dungeon are looked up here and so must be registered above.
    app.add_option("--campaign", out.campaignRuns,
                   "Headless: the computer plays the whole game from the save (runs, then the lobby's rewards, boxes, "
                   "equipment and dungeon choice) for at most RUNS runs or until the last dungeon is cleared; "
                   "--report gets the campaign report")
        ->check(CLI::Range(1, 100000))
        ->needs("--headless")
        ->excludes(frames)
        ->excludes(autopilot)
        ->excludes(app.get_option("--script"))
        ->excludes(app.get_option("--dungeon"));
    // Needs --headless as well, through --campaign's own rule.
    app.add_option("--snapshots", out.snapshotDir,
                   "Campaign: keep a copy of the save in DIR/clear-N when dungeon N is first cleared (balance checks "
                   "play other dungeons with that kit through --save-dir)")
        ->check(FolderName())
        ->needs("--campaign");
    app.add_flag("--check-data", out.checkData, "Validate the data files and exit");
    app.add_flag("--fullscreen", out.fullscreen, "Start in full screen");
    app.add_flag("--developer", out.developer, "Show the developer panels (test grants in the settings, run items in a run)");
    // The catalogue's tiers: 0 Trash to 4 Legend (a piece's rank, raised by fusion, goes to 5; a kit is new).
    app.add_option("--kit", out.kitRank, "Balance runs: wear a full set of this equipment tier (0-4) at +10 first")
        ->check(CLI::Range(0, 4));
    app.add_option("--test-items", out.testItems,
                   "Developers: grant the test currencies, scrolls and stones, three plain pieces of each kind and "
                   "this many random pieces first")
        ->check(CLI::Range(0, 5000));
    // A vector option would otherwise take several values after one mention; expected(1) limits
    // each --rune to one, and TakeAll keeps the repeats instead of refusing them. So --rune 8
    // --rune 8 stores {8, 8}, two copies.
    app.add_option("--rune", out.runes,
                   "Start every run holding this ability rune (an id of data/RunItems.json), as an equipment special "
                   "skill grants it; repeat it for more runes or copies (--rune 8 --rune 8)")
        ->check(RuneId())
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    app.add_option("--from", out.fromSeconds,
                   "Testing and balance only: start the run's clock at SECONDS (600 goes straight to the boss stage)")
        ->check(FiniteBetween(0.0, 3600.0));
    app.add_flag("--god", out.god, "Testing and balance only: the character takes no damage");
    app.add_option("--frame-delay", out.frameDelayMs,
                   "Testing only: headless, sleep this many milliseconds of wall time after every frame, as a loaded "
                   "machine would stall it (the run and its report must not change)")
        ->check(FiniteBetween(0.0, 1000.0))
        ->needs("--headless");
    app.add_option("--log-level", out.logLevel, "trace, debug, info, warn, error, critical or off")
        ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "critical", "off"}));
    // The help and version exceptions derive from CLI::ParseError, so their handlers must come
    // before it, or asking for help would be reported as a bad option.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // exit prints the help text to the first stream and returns 0, which the caller then stops
        // with.
        return app.exit(e, std::cout, std::cerr);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e, std::cout, std::cerr);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e, std::cout, std::cerr);
    } catch (const CLI::ParseError& e) {
        // One line with the reason, and the status bad data gets.
        std::cerr << "arrowstorm: " << e.what() << " (--help lists the options)\n";
        // Replaces CLI11's own error codes, which differ by kind of error, with one status.
        return kBadOptions;
    }
    return std::nullopt;
}
