/*
 * Starts both SDKs and reports an activation to the social one at two moments, when its start-up
 * completes and when the app resumes. Each checks IsInitialized, so a resume during start-up
 * reports nothing and leaves it to the callback.
 */
#include "Analytics.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/SocialSdk.h"
#include "platform/time/Time.h"

namespace VXGameplay
{
void Analytics::Awake()
{
    platform::Time::targetFrameRate = TARGET_FRAME_RATE;
    platform::SocialSdk::Init(platform::Bind(this, &Analytics::OnSocialInitComplete));
}

void Analytics::Start()
{
    platform::AnalyticsSdk::Initialize();
}

void Analytics::OnApplicationPause(bool paused)
{
    if (!paused && platform::SocialSdk::IsInitialized())
        platform::SocialSdk::ActivateApp();
}

void Analytics::OnSocialInitComplete()
{
    if (platform::SocialSdk::IsInitialized())
        platform::SocialSdk::ActivateApp();
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::Analytics)
