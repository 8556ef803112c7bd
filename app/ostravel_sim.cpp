// ostravel-sim: the game without windows, driven by a script.

#include "sim/Script.h"
#include "sim/Simulator.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string_view>

namespace {

constexpr std::string_view kUsage = "usage: ostravel-sim [--seed N] SCRIPT\n";

constexpr std::string_view kHelp =
    "Runs Ostravel without windows, driven by a script, and prints what it shows.\n"
    "\n"
    "  SCRIPT     a file, or - for standard input\n"
    "  --seed N   seed for the random numbers (default 0)\n"
    "  --help     this text\n"
    "  --version  the program's version\n"
    "\n"
    "Script lines, times in whole virtual milliseconds since start-up, never decreasing:\n"
    "  <ms> click <window> <control>   click a button (window Form1, LEVEL1..LEVEL7 or Form2)\n"
    "  <ms> dump                       print the windows shown and each level's state\n"
    "  <ms> end                        stop\n"
    "Blank lines and lines starting with # are ignored.\n";

int usageError(std::string_view message)
{
    std::cerr << "ostravel-sim: " << message << '\n' << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::uint64_t seed = 0;
    const char* scriptPath = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage << '\n' << kHelp;
            return 0;
        }
        if (arg == "--version") {
            std::cout << "ostravel-sim " << OSTRAVEL_VERSION << '\n';
            return 0;
        }
        if (arg == "--seed") {
            if (++i >= argc)
                return usageError("--seed needs a number");
            const std::string_view value = argv[i];
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
            if (ec != std::errc() || end != value.data() + value.size())
                return usageError("--seed needs a whole number, not '" + std::string(value) + "'");
        } else if (arg.size() > 1 && arg.front() == '-') {
            return usageError("unknown option '" + std::string(arg) + "'");
        } else if (scriptPath != nullptr) {
            return usageError("only one script at a time");
        } else {
            scriptPath = argv[i];
        }
    }
    if (scriptPath == nullptr)
        return usageError("no script given");

    std::ifstream file;
    std::istream* in = &std::cin;
    if (std::strcmp(scriptPath, "-") != 0) {
        file.open(scriptPath);
        if (!file) {
            std::cerr << "ostravel-sim: cannot read '" << scriptPath << "': " << std::strerror(errno) << '\n';
            return 2;
        }
        in = &file;
    }
    const auto parsed = ostravel::sim::parseScript(*in, ostravel::sim::Simulator::vocabulary());
    if (parsed.error) {
        std::cerr << "ostravel-sim: " << (std::strcmp(scriptPath, "-") == 0 ? "<stdin>" : scriptPath);
        if (parsed.error->line > 0)
            std::cerr << ':' << parsed.error->line;
        std::cerr << ": " << parsed.error->message << '\n';
        return 2;
    }

    ostravel::sim::Simulator simulator(seed);
    simulator.run(parsed.events, std::cout);
    std::cout.flush();
    return std::cout ? 0 : 1;
}
