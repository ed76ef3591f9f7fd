/*
 * Turns the program's arguments into an Options value in one pass from left to right, and holds
 * the help text. Options that need a value take the next argument through one shared lambda, then
 * check it with the strict number and list parsers before the run sees it. The first mistake ends
 * the pass with false and a message; fields set before it keep their new values, so the caller
 * should use the result only on true. Limits that depend on two options are checked after the
 * pass, when their order no longer matters.
 */
#include "CommandLine.h"

#include <algorithm>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sstream>

namespace pinflow
{
namespace
{
// More solver workers than this would only fight over the cores.
constexpr int MAX_JOBS = 256;
// A window smaller than this shows nothing usable; a larger one is a typo, not a screen.
constexpr int MIN_WINDOW_SIDE = 64, MAX_WINDOW_SIDE = 8192;

// The whole text must be the number: "12" passes, "12x" stops at the x and fails, and so do empty
// text, leading spaces and a plus sign. A number too large for T fails as well and leaves out
// unchanged, and an unsigned T refuses a minus sign.
template <class T> bool ParseNumber(const std::string& text, T& out)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Looser than ParseNumber: strtod skips leading spaces and also reads "inf" and "nan", so callers
// must check the range themselves. Empty text needs its own test because strtod would stop at the
// terminator at once and look like a complete parse.
bool ParseDouble(const std::string& text, double& out)
{
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0';
}
} // namespace

const char* UsageText()
{
    return "usage: pinflow [options]\n"
           "  --headless              run without a window (fixed time step)\n"
           "  --dt SECONDS            headless time step (default 1/60)\n"
           "  --frames N              stop after N frames\n"
           "  --seconds S             stop after S seconds of game time\n"
           "  --replay FILE           feed timed input from FILE\n"
           "  --screenshot PATH       write PNG frames (PATH may contain %d for the frame)\n"
           "  --screenshot-every N    a screenshot every N frames (default: only the last frame)\n"
           "  --data-dir DIR          where saves live (else PINFLOW_DATA_DIR, else the user's data folder)\n"
           "  --assets DIR            the assets folder (default: the one built in)\n"
           "  --seed N                seed of the game's random numbers\n"
           "  --window WxH            window size in pixels (default 540x960)\n"
           "  --scene NAME            the scene to start in (default: the first of the build list)\n"
           "  --levels FILE[,FILE]    play these scene files as the levels, in order (test levels)\n"
           "  --log-file FILE         also write every log line to FILE\n"
           "  --level NAME[,NAME...]  play only these level scenes, in order (saves stay in memory)\n"
           "  --summary               print one JSON line about the run on exit\n"
           "  --state-hash            add a fingerprint of the world's state to the summary line\n"
           "  --validate              check every scene, template and data asset, then exit\n"
           "  --developer             show debug lines and developer aids\n"
           "  --no-draw-cache         draw everything afresh every frame (frames are the same with the cache)\n"
           "  --solve [SCENE...]      play every pull plan of each level (default: the level list) and\n"
           "                          print one JSON line per level; exit 1 when a level cannot be won or lost\n"
           "  --jobs N                worker processes of --solve (default: one per core)\n"
           "  --write-win-replay FILE play every level in a row by its named solution; write the replay\n"
           "  --help                  this text\n";
}

namespace
{
// "a,b,c" into its items; an empty item is an error naming the option.
bool SplitAtCommas(const std::string& v, const char* what, const std::string& option, std::vector<std::string>& out,
                   std::string& error)
{
    // The bound includes v.size() so that a trailing comma is caught: for "a," the second pass
    // starts at 2, finds no comma, gets 2 from the min and reports an empty item. For "a,b" the
    // passes start at 0 and 2, and the next start, 4, is past the size of 3 and ends the loop.
    for (size_t start = 0; start <= v.size();)
    {
        const size_t comma = std::min(v.find(',', start), v.size());
        if (comma == start)
        {
            error = option + ": expected " + what + " separated by commas, got \"" + v + "\"";
            return false;
        }
        // Items are appended, so repeating the option extends the list, and items read before an
        // empty one stay in it after the error.
        out.push_back(v.substr(start, comma - start));
        start = comma + 1;
    }
    return true;
}
} // namespace

bool ParseCommandLine(int argc, char** argv, Options& out, std::string& error)
{
    for (int i = 1; i < argc; ++i)
    {
        std::string arg = argv[i];
        // Moves i past the value, so the main loop goes on with the argument after it. The value
        // is taken as it stands, dashes included: "--frames -3" hands "-3" to the check of
        // --frames, which refuses it with its own message. On failure error is already set, so
        // callers just return false.
        auto value = [&](std::string& v) {
            if (i + 1 >= argc)
            {
                error = arg + " needs a value";
                return false;
            }
            v = argv[++i];
            // An empty path or name would quietly mean the default (the per-user save folder, the first scene).
            if (v.empty())
            {
                error = arg + " needs a value, got an empty one";
                return false;
            }
            return true;
        };
        std::string v;
        if (arg == "--headless")
            out.headless = true;
        else if (arg == "--validate")
            out.validate = true;
        else if (arg == "--summary")
            out.summary = true;
        else if (arg == "--state-hash")
            out.stateHash = true;
        else if (arg == "--developer")
            out.developer = true;
        else if (arg == "--no-draw-cache")
            out.drawCache = false;
        else if (arg == "--help" || arg == "-h")
            out.help = true;
        else if (arg == "--solve")
        {
            out.solve = true;
            // Takes names up to the next argument that starts with two dashes: "--solve A B --jobs
            // 4" collects A and B and leaves --jobs for the main loop. With no names the list
            // stays empty, which stands for the level list.
            while (i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0)
                out.solveScenes.emplace_back(argv[++i]);
        }
        else if (arg == "--jobs")
        {
            if (!value(v))
                return false;
            // An explicit 0 is refused; the 0 that means one worker per core comes only from
            // leaving the option out.
            if (!ParseNumber(v, out.jobs) || out.jobs < 1 || out.jobs > MAX_JOBS)
            {
                error = "--jobs: expected a number of worker processes from 1 to " + std::to_string(MAX_JOBS) +
                        ", got \"" + v + "\"";
                return false;
            }
        }
        else if (arg == "--write-win-replay")
        {
            if (!value(out.winReplayFile))
                return false;
        }
        else if (arg == "--dt")
        {
            double d = 0;
            if (!value(v))
                return false;
            // Written as !(d > 0.0) so that "nan", which fails every comparison, is refused too;
            // "inf" falls to the upper bound. A step of exactly 1 is allowed.
            if (!ParseDouble(v, d) || !(d > 0.0) || d > 1.0)
            {
                error = "--dt: expected seconds between 0 and 1, got \"" + v + "\"";
                return false;
            }
            out.dt = static_cast<float>(d);
        }
        else if (arg == "--frames")
        {
            int n = 0;
            if (!value(v))
                return false;
            // Zero is a valid limit: the session then stops before its first tick. It differs from
            // leaving the option out, which keeps the optional empty.
            if (!ParseNumber(v, n) || n < 0)
            {
                error = "--frames: expected a whole number of frames, got \"" + v + "\"";
                return false;
            }
            out.frames = n;
        }
        else if (arg == "--seconds")
        {
            double s = 0;
            if (!value(v))
                return false;
            // The finite test is needed because ParseDouble accepts "inf" and "nan", and "nan"
            // would slip past s < 0.0.
            if (!ParseDouble(v, s) || !std::isfinite(s) || s < 0.0)
            {
                error = "--seconds: expected a number of seconds, got \"" + v + "\"";
                return false;
            }
            out.seconds = s;
        }
        else if (arg == "--replay")
        {
            if (!value(out.replayFile))
                return false;
        }
        else if (arg == "--screenshot")
        {
            if (!value(out.screenshotPath))
                return false;
        }
        else if (arg == "--screenshot-every")
        {
            if (!value(v))
                return false;
            if (!ParseNumber(v, out.screenshotEvery) || out.screenshotEvery < 1)
            {
                error = "--screenshot-every: expected a whole number above 0, got \"" + v + "\"";
                return false;
            }
        }
        else if (arg == "--data-dir")
        {
            if (!value(out.dataDir))
                return false;
        }
        else if (arg == "--assets")
        {
            if (!value(out.assetsDir))
                return false;
        }
        else if (arg == "--seed")
        {
            unsigned s = 0;
            if (!value(v))
                return false;
            // Parsed as unsigned, so a negative seed or one too large for the type is an error and
            // does not wrap round.
            if (!ParseNumber(v, s))
            {
                error = "--seed: expected a whole number, got \"" + v + "\"";
                return false;
            }
            out.seed = s;
        }
        else if (arg == "--window")
        {
            if (!value(v))
                return false;
            // Splits at the first x: "540x960" gives "540" and "960". In "540x960x2" the second
            // part is "960x2", which ParseNumber refuses. The npos test must come first, because
            // npos + 1 wraps to 0 and would read the whole text as the height.
            size_t x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) ||
                w < MIN_WINDOW_SIDE || h < MIN_WINDOW_SIDE || w > MAX_WINDOW_SIDE || h > MAX_WINDOW_SIDE)
            {
                error = "--window: expected WIDTHxHEIGHT such as 540x960, got \"" + v + "\"";
                return false;
            }
            out.windowWidth = w;
            out.windowHeight = h;
        }
        else if (arg == "--scene")
        {
            if (!value(out.scene))
                return false;
        }
        else if (arg == "--level")
        {
            // A missing value stops at the first test, so its message is not replaced by one from
            // the splitting.
            if (!value(v) || !SplitAtCommas(v, "level scenes", arg, out.levelScenes, error))
                return false;
        }
        else if (arg == "--levels")
        {
            if (!value(v) || !SplitAtCommas(v, "scene files", arg, out.levelFiles, error))
                return false;
        }
        else if (arg == "--log-file")
        {
            if (!value(out.logFile))
                return false;
        }
        else
        {
            error = "unknown argument \"" + arg + "\"";
            return false;
        }
    }
    // The run counts its frames in an int.
    if (out.seconds && !(*out.seconds / out.dt < static_cast<double>(std::numeric_limits<int>::max())))
    {
        // A stream shortens huge values, such as 1e+300, where std::to_string would print all
        // their digits.
        std::ostringstream seconds;
        seconds << *out.seconds;
        error = "--seconds: " + seconds.str() + " seconds are more frames than a run can count";
        return false;
    }
    return true;
}
} // namespace pinflow
