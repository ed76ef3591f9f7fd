// Feeds arbitrary bytes to the data-file loader as a scene (a document with "nodes"), a data asset (one with an
// "assetType") or else a template, against the shipped assets and every layer's types. Loading must never crash or
// hang, and whatever builds must pass through the validation rules.
#include "app/AppRegistration.h"
#include "platform/app/Log.h"
#include "platform/data/JsonText.h"
#include "platform/data/NodeBuilder.h"
#include "platform/data/Resources.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Every rejected input logs an error; printing them would only slow the run.
    platform::Log::SetConsoleEnabled(false);
    platform::Resources::SetRoot(PINFLOW_ASSETS_DIR);
    pinflow::RegisterEveryLayer();
    // Components look for their engine when they are made; it lives as long as the process.
    static platform::Engine engine;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::Json document;
    std::string error;
    if (!platform::ParseJsonText(text, document, error))
        return 0;
    std::vector<std::string> errors;
    if (document.is_object() && document.contains("nodes"))
    {
        std::vector<std::unique_ptr<platform::Node>> roots;
        if (platform::NodeBuilder::BuildSceneDocument("scenes/Fuzz.json", document, roots, errors))
        {
            std::vector<platform::Node*> raw;
            for (auto& root : roots)
                raw.push_back(root.get());
            platform::NodeBuilder::CheckRules("scenes/Fuzz.json", raw, errors);
        }
    }
    else if (document.is_object() && document.contains("assetType"))
    {
        platform::NodeBuilder::BuildAsset("Resources/Data/Fuzz.json", document, errors);
    }
    else if (auto root = platform::NodeBuilder::BuildTemplateDocument("Resources/Prefabs/Fuzz.json", document, errors))
    {
        platform::NodeBuilder::CheckRules("Resources/Prefabs/Fuzz.json", {root.get()}, errors);
    }
    return 0;
}
