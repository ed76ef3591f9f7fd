#pragma once

#include "Asset.h"
#include "Json.h"
#include "LoadContext.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform
{
class Node;

// Turns data files into detached node trees and assets. A file with any error builds nothing.
class NodeBuilder
{
  public:
    static std::unique_ptr<Node> BuildTemplate(const std::string& resourcePath, std::vector<std::string>& errors);
    static bool BuildScene(const std::string& sceneName, std::vector<std::unique_ptr<Node>>& roots,
                           std::vector<std::string>& errors);
    // The same from a document already read; `file` names it in errors. Templates it uses load by resource path.
    static std::unique_ptr<Node> BuildTemplateDocument(const std::string& file, const Json& document,
                                                       std::vector<std::string>& errors);
    static bool BuildSceneDocument(const std::string& file, const Json& document,
                                   std::vector<std::unique_ptr<Node>>& roots, std::vector<std::string>& errors);
    // Runs the validation rules on built roots.
    static void CheckRules(const std::string& file, const std::vector<Node*>& roots, std::vector<std::string>& errors);
    static std::shared_ptr<Asset> BuildAsset(const std::string& file, const Json& document,
                                             std::vector<std::string>& errors);

    // Extra checks run by validation on every built scene and template (the template contract).
    using Rule =
        std::function<void(const std::string& file, const std::vector<Node*>& roots, std::vector<std::string>& errors)>;
    static void AddValidationRule(Rule rule);
    // Builds every scene, template and asset under the assets folder; returns every problem found.
    static std::vector<std::string> ValidateAll();
};
} // namespace platform
