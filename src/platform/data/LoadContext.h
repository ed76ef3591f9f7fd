#pragma once

#include "Json.h"

#include <functional>
#include <string>
#include <vector>

namespace platform
{
class Node;

// Where the loader is in a data file, and where its errors and late fix-ups go.
struct LoadContext
{
    std::string file;
    std::string nodePath;
    std::string component;
    std::string field;
    std::vector<std::string>* errors = nullptr;
    // Run once the whole tree exists (node and component references); false means an error was recorded.
    std::vector<std::function<bool()>>* fixups = nullptr;
    // Resolves a node path in the current file's scope (template root or scene roots).
    std::function<Node*(const std::string&)> resolveNode;

    std::string Where() const;
    // Records "file: node 'a/b', component 'C', field 'f': message" and returns false.
    bool Fail(const std::string& message) const;
};

const char* JsonTypeName(const Json& value);
} // namespace platform
