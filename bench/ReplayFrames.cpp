// Frame times of the game as it is played: each shipped level replay runs headless, as `pinflow --headless --replay`
// runs it, and every frame's simulation (input, physics and fluid steps, scripts, level builds) is timed. Each replay
// is played several times and each frame keeps its fastest time, so other work on the machine does not show up as a
// hitch; the counters give the median, the 99th percentile and the slowest frame (with its number) over the run.
// PINFLOW_BENCH_FRAMES=PREFIX writes every frame's time to PREFIX-<replay>.txt; PINFLOW_BENCH_LOG shows the game's log.
#include "app/AppHooks.h"
#include "app/AppRegistration.h"
#include "app/GameRunner.h"
#include "platform/app/Log.h"
#include "platform/audio/AudioSystem.h"
#include "platform/data/Resources.h"

#include <algorithm>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
constexpr int RUNS = 5;

using Clock = std::chrono::steady_clock;

// The frame ends of the run being timed; null while no run is timed.
std::vector<Clock::time_point>* s_frameEnds = nullptr;

void RecordFrameEnd(const pinflow::Options&)
{
    if (s_frameEnds)
        s_frameEnds->push_back(Clock::now());
}

[[maybe_unused]] const bool s_hooked = [] {
    pinflow::AppHooks::Add(pinflow::AppHooks::Stage::EngineCreated, &RecordFrameEnd);
    pinflow::AppHooks::Add(pinflow::AppHooks::Stage::FrameEnded, &RecordFrameEnd);
    return true;
}();

// Milliseconds of each frame of one run of the replay; frame 1 starts when the engine exists. The game keeps
// process-wide state (singletons, the preference store), so every run is played in a fresh child process.
std::vector<double> PlayOnce(const std::string& replay, const std::string& dataDir)
{
    std::filesystem::remove_all(dataDir);
    int channel[2];
    if (pipe(channel) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0)
    {
        close(channel[0]);
        pinflow::Options options;
        options.headless = true;
        options.seed = 7u;
        options.replayFile = replay;
        options.dataDir = dataDir;
        std::vector<Clock::time_point> ends;
        ends.reserve(1 << 14);
        s_frameEnds = &ends;
        pinflow::RunGame(options);
        s_frameEnds = nullptr;
        std::vector<double> ms;
        for (size_t i = 1; i < ends.size(); ++i)
            ms.push_back(std::chrono::duration<double, std::milli>(ends[i] - ends[i - 1]).count());
        const char* bytes = reinterpret_cast<const char*>(ms.data());
        size_t left = ms.size() * sizeof(double);
        while (left > 0)
        {
            const ssize_t written = write(channel[1], bytes, left);
            if (written <= 0)
                break;
            bytes += written;
            left -= static_cast<size_t>(written);
        }
        _exit(0);
    }
    close(channel[1]);
    std::vector<char> bytes;
    char buffer[1 << 16];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;)
        bytes.insert(bytes.end(), buffer, buffer + got);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    std::vector<double> ms(bytes.size() / sizeof(double));
    std::memcpy(ms.data(), bytes.data(), ms.size() * sizeof(double));
    return ms;
}

double Percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0.0;
    const size_t k = std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
    return values[k];
}

void ReplayFrames(benchmark::State& state, const char* name)
{
    const std::string replay = std::string(PINFLOW_SOURCE_DIR) + "/tests/replays/" + name + ".json";
    const std::string dataDir =
        (std::filesystem::temp_directory_path() / ("pinflow-bench-replay-" + std::to_string(getpid()))).string();
    for (auto _ : state)
    {
        std::vector<double> fastest;
        for (int run = 0; run < RUNS; ++run)
        {
            std::vector<double> ms = PlayOnce(replay, dataDir);
            if (fastest.empty())
                fastest = ms;
            for (size_t i = 0; i < std::min(ms.size(), fastest.size()); ++i)
                fastest[i] = std::min(fastest[i], ms[i]);
        }
        std::filesystem::remove_all(dataDir);
        if (fastest.size() < 2)
        {
            state.SkipWithError("the replay ran no frames");
            return;
        }
        if (const char* dump = std::getenv("PINFLOW_BENCH_FRAMES"))
        {
            std::ofstream out(std::string(dump) + "-" + name + ".txt");
            for (size_t i = 0; i < fastest.size(); ++i)
                out << i + 1 << " " << fastest[i] << "\n";
        }
        // Frame 1 starts the game (it counts towards the cold start); the rest are play.
        std::vector<double> play(fastest.begin() + 1, fastest.end());
        const auto slowest = std::max_element(play.begin(), play.end());
        double total = 0.0;
        for (double ms : play)
            total += ms;
        state.SetIterationTime(total / 1e3);
        state.counters["frames"] = static_cast<double>(fastest.size());
        state.counters["first_ms"] = fastest.front();
        state.counters["median_ms"] = Percentile(play, 0.5);
        state.counters["p99_ms"] = Percentile(play, 0.99);
        state.counters["max_ms"] = *slowest;
        state.counters["max_frame"] = static_cast<double>(slowest - play.begin() + 2);
        state.counters["over_2ms"] =
            static_cast<double>(std::count_if(play.begin(), play.end(), [](double ms) { return ms > 2.0; }));
    }
}
} // namespace

BENCHMARK_CAPTURE(ReplayFrames, win_all_levels, "win-all-levels")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReplayFrames, lose_final01_gate_first, "lose-final01-gate-first")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReplayFrames, lose_final02_gate_first, "lose-final02-gate-first")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReplayFrames, lose_final03_bomb, "lose-final03-bomb")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReplayFrames, lose_final03_spikes, "lose-final03-spikes")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    platform::Log::SetConsoleEnabled(std::getenv("PINFLOW_BENCH_LOG") != nullptr);
    // As pinflow does: the assets folder may be moved by PINFLOW_ASSETS_DIR, and headless runs are heard nowhere.
    if (const char* assets = std::getenv("PINFLOW_ASSETS_DIR"))
        platform::Resources::SetRoot(assets);
    else
        platform::Resources::SetRoot(platform::Resources::Root());
    platform::AudioSystem::PreferBackEnds("null");
    pinflow::RegisterEveryLayer();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
