#include "HapticsStartup.h"

#include "HapticsAccess.h"
#include "HapticsManager.h"

#include "core/Bootstrap.h"
#include "core/Vovirare.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

#include <memory>

namespace VXHaptics::Haptics
{
namespace
{
// Held by the start-up while it lives; when it goes, the access it installed and the "Haptics" node go too.
struct InstalledHaptics
{
    platform::Weak<HapticsManager> manager;

    InstalledHaptics() = default;
    InstalledHaptics(const InstalledHaptics&) = delete;
    InstalledHaptics& operator=(const InstalledHaptics&) = delete;

    ~InstalledHaptics()
    {
        HapticsManager* current = manager.Get();
        if (VXCore::Vovirare::Instance().Haptics().Manager() == current)
        {
            VXCore::Vovirare::Instance().InitialiseHapticsVovirare(nullptr);
        }
        if (current && !platform::Engine::IsQuitting())
        {
            platform::Destroy(&current->GetNode());
        }
    }
};

// The start-up's haptics stage: a "Haptics" node that survives scene loads, with the manager initialised and
// installed as Vovirare's haptics access.
std::shared_ptr<void> StartHaptics(VXCore::Bootstrap& /*bootstrap*/)
{
    platform::Node* node = platform::Node::Create(HapticsManager::NODE_NAME);
    platform::DontDestroyOnLoad(node);
    HapticsManager& manager = node->AddComponent<HapticsManager>();
    manager.Initialise();
    VXCore::Vovirare::Instance().InitialiseHapticsVovirare(&manager);
    auto installed = std::make_shared<InstalledHaptics>();
    installed->manager = platform::Weak<HapticsManager>(&manager);
    return installed;
}
} // namespace

void InstallHapticsStage()
{
    VXCore::Bootstrap::SetHapticsStage(&StartHaptics);
}
} // namespace VXHaptics::Haptics
