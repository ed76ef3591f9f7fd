// The pinflow executable as a player or a tool starts it, timed from outside:
// - cold start: process start to the end of the first headless frame (`--frames 1`), the median of many starts;
// - peak memory: the largest resident set of a headless run through the winning replay, which plays every level;
// - screenshots: milliseconds per frame of a headless run photographing every frame (`--screenshot-every 1`), less
//   the same run without screenshots.
// `--pinflow PATH` times another build of the executable (the one built beside this program by default).
#include <algorithm>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{
std::string s_pinflow = PINFLOW_EXECUTABLE;

struct RunResult
{
    double seconds = 0.0;
    double peakMegabytes = 0.0;
    int status = -1;
};

// Runs pinflow with the arguments, its output thrown away, and waits for it.
RunResult Run(std::vector<std::string> args)
{
    args.insert(args.begin(), s_pinflow);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    RunResult result;
    const auto begin = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, s_pinflow.c_str(), &actions, nullptr, argv.data(), environ) != 0)
    {
        posix_spawn_file_actions_destroy(&actions);
        return result;
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    result.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    posix_spawn_file_actions_destroy(&actions);
    return result;
}

std::string TempDir(const std::string& what)
{
    return (std::filesystem::temp_directory_path() / ("pinflow-bench-" + what + "-" + std::to_string(getpid())))
        .string();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

std::string Replay(const char* name)
{
    return std::string(PINFLOW_SOURCE_DIR) + "/tests/replays/" + name + ".json";
}

void ColdStart(benchmark::State& state)
{
    const std::string data = TempDir("cold");
    std::vector<double> seconds;
    for (auto _ : state)
    {
        // A first run with saves present, as a returning player starts the game.
        RunResult r = Run({"--headless", "--frames", "1", "--data-dir", data});
        if (r.status != 0)
        {
            state.SkipWithError("pinflow failed");
            break;
        }
        seconds.push_back(r.seconds);
        state.SetIterationTime(r.seconds);
    }
    std::filesystem::remove_all(data);
    state.counters["median_ms"] = Median(seconds) * 1e3;
}
BENCHMARK(ColdStart)->Iterations(40)->UseManualTime()->Unit(benchmark::kMillisecond);

void PeakMemoryThroughEveryLevel(benchmark::State& state)
{
    const std::string data = TempDir("memory");
    for (auto _ : state)
    {
        std::filesystem::remove_all(data);
        RunResult r = Run({"--headless", "--seed", "7", "--replay", Replay("win-all-levels"), "--data-dir", data});
        if (r.status != 0)
        {
            state.SkipWithError("pinflow failed");
            break;
        }
        state.SetIterationTime(r.seconds);
        state.counters["peak_rss_MB"] = r.peakMegabytes;
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(PeakMemoryThroughEveryLevel)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The first level with its lava poured: 300 frames drawn and written, against the same 300 frames not drawn.
void ScreenshotEveryFrame(benchmark::State& state)
{
    constexpr int FRAMES = 300;
    const std::string data = TempDir("shots-data");
    const std::string shots = TempDir("shots");
    const std::string frames = std::to_string(FRAMES);
    std::vector<double> plain, photographed;
    for (auto _ : state)
    {
        std::filesystem::remove_all(data);
        RunResult p = Run({"--headless", "--seed", "7", "--replay", Replay("lose-final01-gate-first"), "--frames",
                           frames, "--data-dir", data});
        std::filesystem::remove_all(data);
        std::filesystem::remove_all(shots);
        std::filesystem::create_directories(shots);
        RunResult s =
            Run({"--headless", "--seed", "7", "--replay", Replay("lose-final01-gate-first"), "--frames", frames,
                 "--data-dir", data, "--screenshot", shots + "/frame-%d.png", "--screenshot-every", "1"});
        if (p.status != 0 || s.status != 0)
        {
            state.SkipWithError("pinflow failed");
            break;
        }
        plain.push_back(p.seconds);
        photographed.push_back(s.seconds);
        state.SetIterationTime(s.seconds);
    }
    std::filesystem::remove_all(data);
    std::filesystem::remove_all(shots);
    state.counters["ms_per_frame"] = Median(photographed) * 1e3 / FRAMES;
    state.counters["screenshot_ms_per_frame"] = (Median(photographed) - Median(plain)) * 1e3 / FRAMES;
}
BENCHMARK(ScreenshotEveryFrame)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--pinflow") == 0 && i + 1 < argc)
        {
            s_pinflow = argv[++i];
            continue;
        }
        std::fprintf(stderr, "unknown argument %s (only --pinflow PATH besides the benchmark's own)\n", argv[i]);
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
