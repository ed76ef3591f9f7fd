// Each layer's Register...Types() registers exactly the types its own sources declare with PLATFORM_COMPONENT or
// PLATFORM_ASSET: the layers are registered one at a time, lowest first, and after each call the registry knows
// every type declared under that layer's folder and none declared higher up. A type left out of its layer's list,
// or listed in another layer's, fails here by name.
#include "audio/AudioTypes.h"
#include "core/CoreTypes.h"
#include "game/flow/GameFlowTypes.h"
#include "game/gameplay/GameplayTypes.h"
#include "haptics/HapticsTypes.h"
#include "kit/motion/KitMotionTypes.h"
#include "kit/progression/KitProgressionTypes.h"
#include "platform/PlatformTypes.h"
#include "platform/data/ComponentRegistry.h"
#include "ui/UITypes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace
{
struct Layer
{
    const char* folder;
    void (*registerTypes)();
};

// As the layers' libraries link: each only the ones before it.
const std::vector<Layer> LAYERS = {
    {"platform", &platform::RegisterPlatformTypes},
    {"core", &VXCore::RegisterCoreTypes},
    {"haptics", &VXHaptics::RegisterHapticsTypes},
    {"audio", &VXAudio::RegisterAudioTypes},
    {"ui", &VXUserInterface::RegisterUITypes},
    {"kit/motion", &VXGameplay::RegisterKitMotionTypes},
    {"kit/progression", &VXGameplay::RegisterKitProgressionTypes},
    {"game/flow", &RegisterGameFlowTypes},
    {"game/gameplay", &RegisterGameplayTypes},
};

// The registered (unqualified) names of the types the sources under src/<folder> declare.
std::vector<std::string> DeclaredTypes(const std::string& folder)
{
    static const std::regex declaration(R"(^\s*PLATFORM_(COMPONENT|ASSET)\(\s*([A-Za-z_][\w:]*))");
    std::vector<std::string> names;
    const std::filesystem::path root = std::filesystem::path(PINFLOW_SOURCE_DIR) / "src" / folder;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h")
            continue;
        std::ifstream in(entry.path());
        std::string line;
        std::smatch match;
        while (std::getline(in, line))
            if (std::regex_search(line, match, declaration))
                names.push_back(platform::registration::ShortTypeName(match[2].str().c_str()));
    }
    return names;
}

bool IsRegistered(const std::string& name)
{
    const auto& registry = platform::ComponentRegistry::Instance();
    return registry.FindComponent(name) || registry.FindAsset(name);
}
} // namespace

TEST(LayerRegistration, EachLayerRegistersTheTypesItsSourcesDeclare)
{
    for (size_t i = 0; i < LAYERS.size(); ++i)
    {
        SCOPED_TRACE(LAYERS[i].folder);
        LAYERS[i].registerTypes();
        const std::vector<std::string> own = DeclaredTypes(LAYERS[i].folder);
        EXPECT_FALSE(own.empty());
        for (const std::string& name : own)
            EXPECT_TRUE(IsRegistered(name))
                << name << " is declared in src/" << LAYERS[i].folder << " but missing from the layer's list of types";
        for (size_t higher = i + 1; higher < LAYERS.size(); ++higher)
            for (const std::string& name : DeclaredTypes(LAYERS[higher].folder))
                EXPECT_FALSE(IsRegistered(name)) << name << " of src/" << LAYERS[higher].folder
                                                 << " is registered by the lower layer " << LAYERS[i].folder;
    }
}
