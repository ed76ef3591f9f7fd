/*
 * Builds node trees and assets from parsed JSON, going on after an error where it can so that one
 * pass reports many. NodeFrom is the recursive centre: it makes a node, reads its keys,
 * components, children and overrides, and re-enters through Template where a node instantiates
 * another file. References are queued as fix-ups during reading and run once their own tree is
 * complete, first per template, then per scene. One Builder serves one build and shares its error
 * list, nesting count and failed nodes with nested templates. Template and scene builds succeed
 * only if the error list has not grown.
 */
#include "NodeBuilder.h"

#include "ComponentRegistry.h"
#include "LayerMask.h"
#include "ProjectSettings.h"
#include "Resources.h"

#include "platform/scene/Node.h"

#include <iterator>
#include <set>

namespace platform
{
namespace
{
// The outermost template has depth 0 and depth 16 still loads. A template whose root instantiates
// itself adds one node level per turn and is stopped here. One that does so in a child adds two,
// so the root at template depth 16 would be node level 33 and MAX_NODE_DEPTH stops it first.
constexpr int MAX_TEMPLATE_DEPTH = 16;
// Nodes nest at most this deep, counting the nodes of nested templates: building, paths and destruction walk the
// tree recursively. The shipped levels nest five deep.
constexpr int MAX_NODE_DEPTH = 32;
// A node's scale beyond this makes nothing a player could see or physics could hold.
constexpr double MAX_SCALE = 1e4;

// The closed list CheckNodeKeys tests against. A new node key must be added here as well as read
// in a NodeFrom stage, or files that use it are refused.
const std::set<std::string> NODE_KEYS = {"name",  "tag",        "layer",    "active",   "position", "rotation",
                                         "scale", "components", "children", "template", "overrides"};

// A function-local static is constructed on first use, so a rule can be added even while other
// files' static objects are still being initialised.
std::vector<NodeBuilder::Rule>& Rules()
{
    static std::vector<NodeBuilder::Rule> rules;
    return rules;
}

class Builder
{
  public:
    // Keeps a reference to the caller's list, which must outlive the builder.
    Builder(std::vector<std::string>& errors) : m_errors(errors)
    {
    }

    std::unique_ptr<Node> Template(const std::string& resourcePath, LoadContext& outer, int depth);
    std::unique_ptr<Node> TemplateDocument(const std::string& file, const Json& j, LoadContext& outer, int depth);
    std::unique_ptr<Node> NodeFrom(const Json& j, LoadContext& ctx, const std::string& parentPath, int depth);
    bool Components(Node& node, const Json& list, LoadContext& ctx);
    bool Fields(Component& component, const RegisteredType& type, const Json& fields, LoadContext& ctx,
                bool skipReserved);
    bool RunFixups(std::vector<std::function<bool()>>& fixups);

  private:
    // The stages of NodeFrom, in its order; each records its errors in `here` and returns false on one.
    std::unique_ptr<Node> CreateNode(const Json& j, LoadContext& here, const std::string& parentPath, int depth);
    bool CheckNodeKeys(const Json& j, LoadContext& here);
    bool ReadTagAndLayer(Node& node, const Json& j, LoadContext& here);
    bool ReadActiveAndPlacement(Node& node, const Json& j, LoadContext& here);
    template <class T> bool ReadNodeField(const Json& j, const char* key, T& target, LoadContext& here);
    bool Children(Node& node, const Json& children, LoadContext& here, int depth);
    bool Overrides(Node& node, const Json& j, LoadContext& here);

    // Nodes that failed to build stay alive until the build ends: references read from them are still queued to be
    // resolved and would otherwise write into freed components.
    std::unique_ptr<Node> Discard(std::unique_ptr<Node> node)
    {
        m_failed.push_back(std::move(node));
        return nullptr;
    }

    std::vector<std::string>& m_errors;
    std::vector<std::unique_ptr<Node>> m_failed;
    // NodeFrom calls now on the stack. It carries on through nested templates, so the limit holds
    // for the finished tree and not for one file.
    int m_nodeDepth = 0;
};

// Counts the nodes being built on the way down.
class DepthScope
{
  public:
    // Pre-increment yields the counter itself, so the member binds to the caller's variable and
    // not to a copy.
    explicit DepthScope(int& depth) : m_depth(++depth)
    {
    }
    ~DepthScope()
    {
        --m_depth;
    }
    // A copy would count down twice for a single count up.
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;

  private:
    int& m_depth;
};

// The call stands left of && so that a reference that fails does not keep the later ones from
// running and reporting. The callers here ignore the result and compare the size of the error list
// instead.
bool Builder::RunFixups(std::vector<std::function<bool()>>& fixups)
{
    bool ok = true;
    for (auto& f : fixups)
        ok = f() && ok;
    fixups.clear();
    return ok;
}

// Errors about reaching the file go to `outer`, so they name the node that asked for the template.
// Errors inside the document are reported under the template's own file name, from the context
// TemplateDocument makes.
std::unique_ptr<Node> Builder::Template(const std::string& resourcePath, LoadContext& outer, int depth)
{
    if (depth > MAX_TEMPLATE_DEPTH)
    {
        outer.Fail("template \"" + resourcePath + "\" nests too deeply (a template that contains itself?)");
        return nullptr;
    }
    std::string file = Resources::TemplateFile(resourcePath);
    const Json* j = nullptr;
    std::string why;
    if (!Resources::LoadJson(file, j, &why))
    {
        outer.Fail(why);
        return nullptr;
    }
    return TemplateDocument(file, *j, outer, depth);
}

std::unique_ptr<Node> Builder::TemplateDocument(const std::string& file, const Json& j, LoadContext& outer, int depth)
{
    if (!j.is_object())
    {
        outer.Fail(file + ": a template must be one node object");
        return nullptr;
    }
    // The template's own references resolve inside it, relative to its root.
    std::vector<std::function<bool()>> fixups;
    // The resolver is needed before the root exists. Contexts are copied at each level, and the
    // copies share this holder, so filling it once reaches them all; until then a lookup yields
    // null.
    auto rootHolder = std::make_shared<Node*>(nullptr);
    LoadContext ctx;
    ctx.file = file;
    ctx.errors = &m_errors;
    ctx.fixups = &fixups;
    ctx.resolveNode = [rootHolder](const std::string& path) -> Node* {
        Node* root = *rootHolder;
        if (!root)
            return nullptr;
        if (path.empty() || path == ".")
            return root;
        return root->Find(path);
    };
    // The list is shared by the whole build and may already hold errors from elsewhere, so growth
    // is the sign of failure, not a non-empty list.
    size_t before = m_errors.size();
    std::unique_ptr<Node> root = NodeFrom(j, ctx, "", depth);
    // The queued references die unrun with the local list, since the tree they would search was
    // never finished.
    if (!root)
        return nullptr;
    *rootHolder = root.get();
    // Run before the root is handed to the enclosing node, so these paths cannot see the tree the
    // instance is placed in. References read from the instance's own overrides are queued in the
    // outer context and resolve there.
    RunFixups(fixups);
    if (m_errors.size() != before)
        return nullptr;
    return root;
}

// Returns null after recording the reason. `depth` counts templates and is handed to children
// unchanged; the nesting of nodes is counted apart, in m_nodeDepth.
std::unique_ptr<Node> Builder::NodeFrom(const Json& j, LoadContext& ctx, const std::string& parentPath, int depth)
{
    if (!j.is_object())
    {
        ctx.Fail("expected a node object, found " + std::string(JsonTypeName(j)));
        return nullptr;
    }
    // Counts this node before the test: the outermost is level 1, level 32 passes and 33 fails.
    // The scope object counts back down on each return below.
    DepthScope nesting(m_nodeDepth);
    if (m_nodeDepth > MAX_NODE_DEPTH)
    {
        ctx.Fail("nodes nest deeper than " + std::to_string(MAX_NODE_DEPTH) + " levels");
        return nullptr;
    }
    // A copy, so the path and field set here do not leak to siblings. The error list, fix-up list
    // and resolver are still the ones `ctx` refers to.
    LoadContext here = ctx;
    here.component.clear();
    here.field.clear();

    // 1. The node: a fresh one, or the root of the template it instantiates.
    std::unique_ptr<Node> node = CreateNode(j, here, parentPath, depth);
    if (!node)
        return nullptr;
    // Set only after creation, because an instance without a name of its own takes the name of its
    // template's root. A node "Door" under "Level" gets "Level/Door".
    here.nodePath = parentPath.empty() ? node->name : parentPath + "/" + node->name;

    // 2. Its own keys: none unknown, then tag, layer, active flag and placement.
    bool ok = CheckNodeKeys(j, here);
    // Each stage is called before `ok` is tested, so a bad tag does not hide a bad position or a
    // broken child further down. Swapping the operands would skip the later stages after the first
    // error.
    ok = ReadTagAndLayer(*node, j, here) && ok;
    ok = ReadActiveAndPlacement(*node, j, here) && ok;

    // 3. Components, then children, each child built the same way under this node's path.
    if (j.contains("components"))
        ok = Components(*node, j["components"], here) && ok;
    if (j.contains("children"))
        ok = Children(*node, j["children"], here, depth) && ok;

    // 4. Overrides last: they set fields on the template's nodes and components, which all exist only now.
    if (j.contains("overrides"))
        ok = Overrides(*node, j, here) && ok;

    // Not simply dropped: fix-ups already queued may point into this node's components, so it has
    // to outlive them.
    if (!ok)
        return Discard(std::move(node));
    return node;
}

// An empty name means "keep what the template's root is called", so only a node without a template
// falls back to "Node". An instance that does give a name renames the root after the template is
// complete.
std::unique_ptr<Node> Builder::CreateNode(const Json& j, LoadContext& here, const std::string& parentPath, int depth)
{
    std::string name = j.contains("template") ? "" : "Node";
    if (j.contains("name"))
    {
        if (!j["name"].is_string())
        {
            here.field = "name";
            here.Fail(std::string("expected a node name, found ") + JsonTypeName(j["name"]));
            here.field.clear();
            return nullptr;
        }
        name = j["name"].get<std::string>();
    }
    if (!j.contains("template"))
        return Node::CreateDetached(name);
    if (!j["template"].is_string())
    {
        here.field = "template";
        here.Fail("expected a resource path");
        return nullptr;
    }
    const std::string resourcePath = j["template"].get<std::string>();
    // A provisional path for errors met while the template loads, when the final name may not be
    // known yet. A root without a name that uses template "Props/Crate" is reported as node
    // 'Props/Crate'. NodeFrom replaces it afterwards.
    here.nodePath = parentPath.empty() ? (name.empty() ? resourcePath : name) : parentPath + "/" + name;
    // The one place where the template depth grows.
    std::unique_ptr<Node> node = Template(resourcePath, here, depth + 1);
    if (node && !name.empty())
        node->name = name;
    return node;
}

// Reports each unknown key separately, so a misspelt key is an error and not a setting silently
// ignored.
bool Builder::CheckNodeKeys(const Json& j, LoadContext& here)
{
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it)
    {
        if (!NODE_KEYS.count(it.key()))
        {
            here.field = it.key();
            ok = here.Fail("unknown node key") && ok;
        }
    }
    here.field.clear();
    return ok;
}

bool Builder::ReadTagAndLayer(Node& node, const Json& j, LoadContext& here)
{
    bool ok = true;
    if (j.contains("tag"))
    {
        here.field = "tag";
        if (!j["tag"].is_string())
            ok = here.Fail("expected a tag name");
        else if (!ProjectSettings::Get().HasTag(j["tag"].get<std::string>()))
            ok = here.Fail("unknown tag \"" + j["tag"].get<std::string>() + "\"");
        else
            node.tag = j["tag"].get<std::string>();
        here.field.clear();
    }
    if (j.contains("layer"))
    {
        here.field = "layer";
        // Layers are given by name only. A value that is not a string becomes -1 and shares the
        // error for unknown names; dump() prints it as written, so 7 reads "unknown layer 7".
        int layer = j["layer"].is_string() ? LayerMask::NameToLayer(j["layer"].get<std::string>()) : -1;
        if (layer < 0)
            ok = here.Fail("unknown layer " + j["layer"].dump()) && ok;
        else
            node.layer = layer;
        here.field.clear();
    }
    return ok;
}

// A missing key counts as success and leaves `target` alone, so callers fill it with the node's
// present value first. The field name is set only around the read, for the errors the codec
// records.
template <class T> bool Builder::ReadNodeField(const Json& j, const char* key, T& target, LoadContext& here)
{
    if (!j.contains(key))
        return true;
    here.field = key;
    bool ok = FieldCodec<T>::Read(j[key], target, here);
    here.field.clear();
    return ok;
}

bool Builder::ReadActiveAndPlacement(Node& node, const Json& j, LoadContext& here)
{
    // Starts from the node's own state, so an instance that does not mention "active" keeps what
    // its template set.
    bool active = node.ActiveSelf();
    bool ok = ReadNodeField(j, "active", active, here);
    node.SetActive(active);
    // A template's root keeps its own placement where the instance does not say otherwise.
    Vector3 position = node.LocalPosition();
    Quaternion rotation = node.LocalRotation();
    Vector3 scale = node.LocalScale();
    // Checks the value even when the key is absent, since ReadNodeField then succeeds with the
    // inherited one. The field is set a second time because ReadNodeField has cleared it and a
    // bounds error must name the key.
    auto readBounded = [&](const char* key, Vector3& target, double limit) {
        if (!ReadNodeField(j, key, target, here))
            return false;
        here.field = key;
        // Passes x, y and z as an array of three, which relies on them lying next to each other in
        // Vector3. A scale of 20000 on one axis is outside the limit of 10000 and fails.
        const bool inside = registration::CheckBounds(&target.x, 3, registration::Between(-limit, limit), here);
        here.field.clear();
        return inside;
    };
    ok = readBounded("position", position, registration::MAX_DISTANCE) && ok;
    ok = ReadNodeField(j, "rotation", rotation, here) && ok;
    ok = readBounded("scale", scale, MAX_SCALE) && ok;
    node.SetLocalPosition(position);
    node.SetLocalRotation(rotation);
    node.SetLocalScale(scale);
    return ok;
}

// Adds to the children a template instance already has; it does not replace them. A child that
// fails is left out and its siblings are still built, so their errors show up too, but the parent
// then fails as a whole.
bool Builder::Children(Node& node, const Json& children, LoadContext& here, int depth)
{
    if (!children.is_array())
    {
        here.field = "children";
        here.Fail("expected a list of nodes");
        here.field.clear();
        return false;
    }
    bool ok = true;
    for (const auto& c : children)
    {
        auto child = NodeFrom(c, here, here.nodePath, depth);
        if (!child)
        {
            ok = false;
            continue;
        }
        node.AddChild(std::move(child), false);
    }
    return ok;
}

bool Builder::Overrides(Node& node, const Json& j, LoadContext& here)
{
    const Json& overrides = j["overrides"];
    // Without a template there is nothing to override: a plain node states its fields directly in
    // "components".
    if (!overrides.is_object() || !j.contains("template"))
    {
        here.field = "overrides";
        here.Fail("overrides need a template and an object of \"[path:]Component\" to fields");
        here.field.clear();
        return false;
    }
    bool ok = true;
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
    {
        // "Path/To/Child:Component", or "Component" for the template's root.
        std::string key = it.key();
        // Splits at the last colon: "Body/Arm:Light" gives path "Body/Arm" and type "Light". A
        // node name may therefore contain a colon, but a type name may not.
        size_t colon = key.rfind(':');
        std::string path = colon == std::string::npos ? "" : key.substr(0, colon);
        std::string typeName = colon == std::string::npos ? key : key.substr(colon + 1);
        // A fresh copy per entry, so the path and component named in one entry's errors do not
        // carry over to the next.
        LoadContext at = here;
        Node* target = path.empty() ? &node : node.Find(path);
        at.nodePath = path.empty() ? here.nodePath : here.nodePath + "/" + path;
        at.component = typeName;
        const RegisteredType* type = ComponentRegistry::Instance().FindComponent(typeName);
        // A null target is passed over here and reported below, where it is told apart from a
        // missing component.
        Component* component = target ? detail::FindComponentByTypeName(*target, typeName) : nullptr;
        if (!target)
            ok = at.Fail("override names a node the template does not have") && ok;
        else if (!type || !component)
            ok = at.Fail("override names a component the node does not have") && ok;
        else
            ok = Fields(*component, *type, it.value(), at, false) && ok;
    }
    return ok;
}

// An entry that cannot be created is reported and skipped, and the rest of the list is still read.
bool Builder::Components(Node& node, const Json& list, LoadContext& ctx)
{
    if (!list.is_array())
    {
        LoadContext at = ctx;
        at.field = "components";
        return at.Fail("expected a list of components");
    }
    bool ok = true;
    const auto& registry = ComponentRegistry::Instance();
    for (const auto& c : list)
    {
        LoadContext at = ctx;
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
        {
            at.field = "components";
            ok = at.Fail("each component needs a \"type\"") && ok;
            continue;
        }
        std::string typeName = c["type"].get<std::string>();
        at.component = typeName;
        const RegisteredType* type = registry.FindComponent(typeName);
        // A type can be registered without a create function; its name is then known but no
        // instance can be made, which earns a different message.
        if (!type || !type->create)
        {
            ok = at.Fail(type ? "component type cannot be created (abstract)" : "unknown component type") && ok;
            continue;
        }
        std::unique_ptr<Component> component(static_cast<Component*>(type->create()));
        // The node takes ownership before the fields are read. If one of them fails, the component
        // lives on with the node in m_failed, and references already queued for it stay valid.
        Component& ref = node.AddComponent(std::move(component));
        if (c.contains("enabled"))
        {
            at.field = "enabled";
            // Only handed over after a successful read. Without the key the component keeps the
            // state it was constructed with.
            bool enabled = true;
            if (FieldCodec<bool>::Read(c["enabled"], enabled, at))
                ref.SetEnabled(enabled);
            else
                ok = false;
            at.field.clear();
        }
        ok = Fields(ref, *type, c, at, true) && ok;
    }
    return ok;
}

// Shared by component lists and overrides. `skipReserved` is true for list entries, where "type"
// and "enabled" stand among the fields and Components has already used them.
bool Builder::Fields(Component& component, const RegisteredType& type, const Json& fields, LoadContext& ctx,
                     bool skipReserved)
{
    if (!fields.is_object())
        return ctx.Fail("expected an object of fields");
    bool ok = true;
    const auto& registry = ComponentRegistry::Instance();
    // The field readers take an untyped pointer, so the type's own function makes it. A plain cast
    // of &component could give a different address where a class has several bases.
    void* self = type.self(component);
    for (auto it = fields.begin(); it != fields.end(); ++it)
    {
        if (skipReserved && (it.key() == "type" || it.key() == "enabled"))
            continue;
        // Copied per field, so what a reader does to its context stays with that field.
        LoadContext at = ctx;
        at.field = it.key();
        const FieldInfo* field = registry.FindField(type, it.key());
        if (!field)
        {
            ok = at.Fail("unknown field") && ok;
            continue;
        }
        ok = field->read(self, it.value(), at) && ok;
    }
    return ok;
}
} // namespace

std::unique_ptr<Node> NodeBuilder::BuildTemplate(const std::string& resourcePath, std::vector<std::string>& errors)
{
    Builder builder(errors);
    // Needs no fix-up list or resolver: it only carries errors about reaching the template, and
    // TemplateDocument sets up its own scope for references.
    LoadContext outer;
    outer.file = Resources::TemplateFile(resourcePath);
    outer.errors = &errors;
    // The caller may pass one list through many builds, as ValidateAll does, so only errors added
    // from here on count.
    size_t before = errors.size();
    auto root = builder.Template(resourcePath, outer, 0);
    if (errors.size() != before)
        return nullptr;
    return root;
}

std::unique_ptr<Node> NodeBuilder::BuildTemplateDocument(const std::string& file, const Json& document,
                                                         std::vector<std::string>& errors)
{
    Builder builder(errors);
    LoadContext outer;
    outer.file = file;
    outer.errors = &errors;
    size_t before = errors.size();
    auto root = builder.TemplateDocument(file, document, outer, 0);
    if (errors.size() != before)
        return nullptr;
    return root;
}

bool NodeBuilder::BuildScene(const std::string& sceneName, std::vector<std::unique_ptr<Node>>& roots,
                             std::vector<std::string>& errors)
{
    std::string file = Resources::SceneFile(sceneName);
    const Json* j = nullptr;
    std::string why;
    if (!Resources::LoadJson(file, j, &why))
    {
        errors.push_back(why);
        return false;
    }
    return BuildSceneDocument(file, *j, roots, errors);
}

// All or nothing: `roots` is touched only after the whole scene has built and its references have
// resolved. Until then the nodes belong to `built`, which destroys them on failure.
bool NodeBuilder::BuildSceneDocument(const std::string& file, const Json& document,
                                     std::vector<std::unique_ptr<Node>>& roots, std::vector<std::string>& errors)
{
    const Json* j = &document;
    if (!j->is_object() || !j->contains("nodes") || !(*j)["nodes"].is_array())
    {
        errors.push_back(file + ": a scene is {\"name\": ..., \"nodes\": [...]}");
        return false;
    }
    Builder builder(errors);
    std::vector<std::function<bool()>> fixups;
    // Shared with the resolver below and filled as roots succeed, so a lookup made after the loop
    // sees all the roots that were built.
    auto rootsHolder = std::make_shared<std::vector<Node*>>();
    LoadContext ctx;
    ctx.file = file;
    ctx.errors = &errors;
    ctx.fixups = &fixups;
    // Scene paths start with a root node's name.
    ctx.resolveNode = [rootsHolder](const std::string& path) -> Node* {
        size_t slash = path.find('/');
        std::string first = path.substr(0, slash);
        for (Node* root : *rootsHolder)
        {
            if (root->name != first)
                continue;
            if (slash == std::string::npos)
                return root;
            if (Node* found = root->Find(path.substr(slash + 1)))
                return found;
        }
        return nullptr;
    };
    size_t before = errors.size();
    std::vector<std::unique_ptr<Node>> built;
    for (const auto& n : (*j)["nodes"])
    {
        // A root that fails takes its nodes with it; the references it left pending must go too.
        std::vector<std::function<bool()>> rootFixups;
        ctx.fixups = &rootFixups;
        auto node = builder.NodeFrom(n, ctx, "", 0);
        if (node)
        {
            rootsHolder->push_back(node.get());
            built.push_back(std::move(node));
            // Moved over only for a root that was built; otherwise they are destroyed with
            // rootFixups at the end of this turn.
            fixups.insert(fixups.end(), std::make_move_iterator(rootFixups.begin()),
                          std::make_move_iterator(rootFixups.end()));
        }
    }
    // The context still points at the last root's list, which no longer exists after the loop.
    ctx.fixups = &fixups;
    // Waits for the last root, so a reference may name a root that stands later in the file.
    builder.RunFixups(fixups);
    if (errors.size() != before)
        return false;
    for (auto& n : built)
        roots.push_back(std::move(n));
    return true;
}

// An asset is one flat object with no nodes, so its context has neither a fix-up list nor a
// resolver. Success is tracked in `ok` and not by the size of the error list.
std::shared_ptr<Asset> NodeBuilder::BuildAsset(const std::string& file, const Json& document,
                                               std::vector<std::string>& errors)
{
    LoadContext ctx;
    ctx.file = file;
    ctx.errors = &errors;
    if (!document.is_object() || !document.contains("assetType") || !document["assetType"].is_string())
    {
        ctx.Fail("a data asset is an object with an \"assetType\"");
        return nullptr;
    }
    std::string typeName = document["assetType"].get<std::string>();
    ctx.component = typeName;
    const auto& registry = ComponentRegistry::Instance();
    const RegisteredType* type = registry.FindAsset(typeName);
    if (!type)
    {
        ctx.Fail("unknown asset type");
        return nullptr;
    }
    std::shared_ptr<Asset> asset(static_cast<Asset*>(type->create()));
    void* self = type->self(*asset);
    bool ok = true;
    for (auto it = document.begin(); it != document.end(); ++it)
    {
        if (it.key() == "assetType")
            continue;
        LoadContext at = ctx;
        at.field = it.key();
        const FieldInfo* field = registry.FindField(*type, it.key());
        if (!field)
            ok = at.Fail("unknown field") && ok;
        else
            ok = field->read(self, it.value(), at) && ok;
    }
    // The asset's own check runs only after all fields were read without error, so it does not
    // judge half-read data.
    if (ok)
        ok = asset->CheckLoaded(ctx);
    return ok ? asset : nullptr;
}

// Rules are kept for the life of the process and run in the order they were added.
void NodeBuilder::AddValidationRule(Rule rule)
{
    Rules().push_back(std::move(rule));
}

// Building does not run the rules by itself. They report through `errors` and have no result, so a
// caller must look at the list.
void NodeBuilder::CheckRules(const std::string& file, const std::vector<Node*>& roots, std::vector<std::string>& errors)
{
    for (auto& rule : Rules())
        rule(file, roots, errors);
}

// A file that fails to build skips its rules but not the files after it. Templates are built on
// their own as well as inside the scenes that use them, so one broken template can be reported
// several times.
std::vector<std::string> NodeBuilder::ValidateAll()
{
    std::vector<std::string> errors;
    // Every scene of the build list must be there to load.
    const auto& buildList = ProjectSettings::Get().scenes;
    for (size_t i = 0; i < buildList.size(); ++i)
    {
        LoadContext ctx;
        ctx.file = "project.json";
        ctx.errors = &errors;
        // Counts from zero, so the third entry is reported as scenes[2].
        ctx.field = "scenes[" + std::to_string(i) + "]";
        if (!Resources::SceneExists(buildList[i]))
            ctx.Fail("no scene file \"" + Resources::SceneFile(buildList[i]) + "\"");
    }
    for (const auto& scene : Resources::ListScenes())
    {
        std::vector<std::unique_ptr<Node>> roots;
        if (!BuildScene(scene, roots, errors))
            continue;
        // Plain pointers for the rules to look at; `roots` keeps ownership and frees the tree at
        // the end of this turn.
        std::vector<Node*> raw;
        for (auto& r : roots)
            raw.push_back(r.get());
        CheckRules(Resources::SceneFile(scene), raw, errors);
    }
    for (const auto& path : Resources::ListTemplates())
    {
        auto root = BuildTemplate(path, errors);
        if (!root)
            continue;
        CheckRules(Resources::TemplateFile(path), {root.get()}, errors);
    }
    for (const auto& path : Resources::ListAssets())
    {
        std::string why;
        if (!Resources::LoadAsset(path, &why))
            errors.push_back(why);
    }
    return errors;
}
} // namespace platform
