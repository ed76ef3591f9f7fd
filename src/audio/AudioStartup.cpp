#include "AudioStartup.h"

#include "AudioAccess.h"
#include "AudioInterface.h"
#include "AudioManager.h"

#include "core/Bootstrap.h"
#include "core/Vovirare.h"
#include "platform/app/Log.h"
#include "platform/scene/Engine.h"

#include <memory>

namespace VXAudio
{
namespace
{
// The start-up's audio stage: the manager over the scene's audio interface, installed as Vovirare's audio access.
// Dropping the returned handle removes the access and then the manager.
std::shared_ptr<void> StartAudio(VXCore::Bootstrap& bootstrap)
{
    AudioManager::IDelegate* provider = bootstrap.GetComponent<AudioInterface>();
    if (!provider)
    {
        provider = platform::FindFirstObjectOfType<AudioInterface>(true);
    }
    if (!provider)
    {
        platform::Log::Warning("Bootstrap: no audio interface in the scene; sounds play once at the origin");
    }
    std::shared_ptr<AudioManager> manager(new AudioManager(), [](AudioManager* m) {
        if (VXCore::Vovirare::Instance().Audio().Manager() == m)
        {
            VXCore::Vovirare::Instance().InitialiseAudioVovirare(nullptr);
        }
        delete m;
    });
    manager->Initialise(provider);
    VXCore::Vovirare::Instance().InitialiseAudioVovirare(manager.get());
    return manager;
}
} // namespace

void InstallAudioStage()
{
    VXCore::Bootstrap::SetAudioStage(&StartAudio);
}
} // namespace VXAudio
