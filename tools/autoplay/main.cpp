/*
 * Reads the command line into Options, builds a Campaign from them, lets the chosen player play
 * it, and finishes it. A standard exception on the way, such as a campaign's failure, becomes one
 * line on stderr and a failing exit code.
 */
#include "autoplay/players.h"
#include "engine/platform/application.h"

#include <CLI/CLI.hpp>

#include <cstdlib>

namespace {

void ReadScreenSize(const std::string& text, engine::Vector2Int& size)
{
    constexpr int Smallest = 16;
    constexpr int Largest = 8192;
    char cross = 0;
    std::istringstream stream(text);
    // For "1080x1920" this reads 1080, then the letter x, then 1920.
    stream >> size.x >> cross >> size.y;
    // The stream must have been read to its end, so "1080x1920px" is refused: the number stops
    // before the p. "1080x8" is refused for its smaller side.
    if (stream.fail() || !stream.eof() || cross != 'x' || std::min(size.x, size.y) < Smallest ||
        std::max(size.x, size.y) > Largest)
        throw CLI::ValidationError("--screen", "expected a size such as 1080x1920");
}

void DescribeOptions(CLI::App& commandLine, autoplay::Options& options)
{
    commandLine.add_option("--player", options.Player, "Who plays")
        ->check(CLI::IsMember({"greedy", "idle", "monkey"}))
        ->capture_default_str();
    commandLine.add_option("--seed", options.Seed, "Of the game's and the player's chance")->capture_default_str();
    // Zero is refused here, which keeps it free to mean that no number was given. The same holds
    // for the minutes.
    commandLine
        .add_option("--plays", options.Plays, "Stop after N plays (default: once the last map is won, or after 60)")
        ->check(CLI::PositiveNumber);
    commandLine.add_option("--minutes", options.Minutes, "Stop after N minutes of game time")
        ->check(CLI::PositiveNumber);
    commandLine.add_flag_callback(
        "--no-upgrades", [&] { options.BuysUpgrades = false; }, "Never buy anything");
    commandLine
        .add_option_function<std::string>(
            "--screen", [&](const std::string& text) { ReadScreenSize(text, options.Screen); }, "In pixels")
        ->type_name("WxH");
    commandLine
        .add_option("--data-dir", options.DataFolder, "Keep the save and the logs here (default: a temporary folder)")
        ->type_name("DIR");
    commandLine.add_flag("--stalls", options.FindsStalls,
                         "Draw every frame, and report the frames in play that lose over 10 ms to loading, shader "
                         "compiling or pool growth");
    commandLine.add_option("--screenshots", options.ScreenshotFolder, "Save a picture of each screen and map here")
        ->type_name("DIR");
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        autoplay::Options options;
        CLI::App commandLine("Plays Gridhold by touching the screen, and prints a line for each play.",
                             "gridhold-autoplay");
        DescribeOptions(commandLine, options);
        // On a bad option or --help this macro returns from main with the parser's exit code,
        // before a campaign is built.
        CLI11_PARSE(commandLine, argc, argv);

        autoplay::Campaign campaign(options);
        autoplay::Play(campaign, options);
        campaign.Finish();
        // An exit code that the game itself asked for comes before plain success.
        return engine::Application::RequestedExitCode().value_or(EXIT_SUCCESS);
    } catch (const std::exception& error) {
        fmt::print(stderr, "gridhold-autoplay: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
