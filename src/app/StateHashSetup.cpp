#include "AppHooks.h"
#include "AppRegistration.h"

#include "platform/app/RunSummary.h"
#include "platform/app/StateHash.h"
#include "platform/time/Time.h"

#include <cstdio>
#include <memory>

namespace pinflow
{
namespace
{
// Levels are built and torn down during a replay, so the world is fingerprinted as it goes, not only at the end:
// twice a second of play at the default step.
constexpr int STATE_HASH_EVERY_FRAMES = 30;
} // namespace

// --state-hash: the world's fingerprint, taken every STATE_HASH_EVERY_FRAMES frames and once more before the app
// quits, goes into the --summary line as "stateHash" (16 hexadecimal digits).
void AddStateHashHooks()
{
    auto hash = std::make_shared<platform::StateHash>();
    AppHooks::Add(AppHooks::Stage::EngineCreated, [hash](const Options&) { *hash = platform::StateHash(); });
    AppHooks::Add(AppHooks::Stage::FrameEnded, [hash](const Options& options) {
        if (options.stateHash && platform::Time::frameCount % STATE_HASH_EVERY_FRAMES == 0)
            hash->AddWorld();
    });
    AppHooks::Add(AppHooks::Stage::BeforeQuit, [hash](const Options& options) {
        if (!options.stateHash)
            return;
        hash->AddWorld();
        char text[17];
        std::snprintf(text, sizeof(text), "%016llx", static_cast<unsigned long long>(hash->Value()));
        platform::RunSummary::Set("stateHash", std::string(text));
    });
}
} // namespace pinflow
