/*
 * Checks loaded templates against what the puzzle actors rely on, such as tags, layers, colliders,
 * set references and animation states, and reports each breach with its file and node.
 * AddGameplayValidationRule hands CheckGameplayContract to the node builder, which calls it with a
 * file's root nodes. That function finds the components under each root by type and passes each
 * one to its own check; most of these report through a Checker built for that component. Doors and
 * spike traps are recognised by layer and tag, so a separate walk over the nodes looks for them.
 * The checks only read the nodes and add to the caller's error list.
 */
#include "GameplayValidation.h"

#include "BadGuy.h"
#include "BombController.h"
#include "CoinController.h"
#include "ExplosionEffectController.h"
#include "FluidReport.h"
#include "Key.h"
#include "Person.h"
#include "PinLayout.h"
#include "RagdollController.h"
#include "RockSpawner.h"
#include "SceneNodeExtensions.h"

#include "game/flow/Level.h"
#include "platform/data/LayerMask.h"
#include "platform/data/LoadContext.h"
#include "platform/data/NodeBuilder.h"
#include "platform/fluid/FluidEmitter.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <string>
#include <vector>

namespace
{
using platform::Node;

// Where a problem of one component is reported.
struct Checker
{
    // Holds a pointer to the caller's error list, so a Checker must not outlive that list. File,
    // node and component stay fixed after construction, while the field is replaced by each Fail.
    platform::LoadContext ctx;

    Checker(const std::string& file, const platform::Component& component, const char* typeName,
            std::vector<std::string>& errors)
    {
        ctx.file = file;
        ctx.nodePath = component.GetNode().Path();
        ctx.component = typeName;
        ctx.errors = &errors;
    }

    void Fail(const char* field, const std::string& message)
    {
        ctx.field = field;
        ctx.Fail(message);
    }

    // Reports an unset reference and then returns its null pointer. Callers that look further into
    // the object test the result first, so a missing reference gives one message and the checks
    // that depend on it are skipped.
    template <class T> T* Required(const char* field, const platform::Weak<T>& ref)
    {
        if (!ref)
            Fail(field, "must be set");
        return ref.Get();
    }

    void OnLayer(const char* field, const Node& node, const char* layer)
    {
        if (node.layer != platform::LayerMask::NameToLayer(layer))
            Fail(field, "'" + node.Path() + "' must be on the layer \"" + layer + "\"");
    }

    void Tagged(const char* field, const Node& node, const char* tag)
    {
        if (!node.CompareTag(tag))
            Fail(field, "'" + node.Path() + "' must be tagged \"" + tag + "\"");
    }

    // Every missing state gets its own message, so an animator lacking two of the names is
    // reported twice.
    void HasStates(const char* field, const VXCore::UI::UIAnimator& animator, std::initializer_list<std::string> names)
    {
        for (const std::string& name : names)
            if (!animator.HasAnimationStateWithName(name))
                Fail(field, "the animator has no state \"" + name + "\"");
    }

    void HasCollider(const Node& node)
    {
        if (!node.GetComponent<platform::Collider>())
            Fail("", "needs a collider on the same node");
    }
};

// The body collider and the head collider of a character or enemy, on its layer and tagged with it.
template <class Actor> void CheckActorColliders(Checker& check, const Actor& actor, const char* layer)
{
    if (platform::Collider* head = check.Required("m_headCollider", actor.m_headCollider))
    {
        check.OnLayer("m_headCollider", head->GetNode(), layer);
        check.Tagged("m_headCollider", head->GetNode(), layer);
        // The comparison is exact: a head collider on a node called "HeadBone" or "head" is
        // reported.
        if (head->GetNode().name != "Head")
            check.Fail("m_headCollider", "the head node must be named \"Head\"");
    }
    if (platform::Collider* base = check.Required("m_baseCollider", actor.m_baseCollider))
    {
        check.OnLayer("m_baseCollider", base->GetNode(), layer);
        check.Tagged("m_baseCollider", base->GetNode(), layer);
    }
    // Only the presence of these two is checked, so the results are dropped. The limbs of a
    // ragdoll are looked at by CheckRagdoll, when it is found under the same roots.
    check.Required("m_ragdoll", actor.m_ragdoll);
    check.Required("m_raycastPoint", actor.m_raycastPoint);
}

void CheckPerson(const std::string& file, const Person& person, std::vector<std::string>& errors)
{
    Checker check(file, person, "Person", errors);
    CheckActorColliders(check, person, "Person");
    check.Required("m_headTop", person.m_headTop);
    // The four states are looked up only when there is an animator to ask; without one there is a
    // single message about the reference.
    if (auto* animator = check.Required("m_animator", person.m_animator))
        check.HasStates("m_animator", *animator,
                        {Person::ANIM_ANIM_FRIENDLY_IDLE, Person::ANIM_ANIM_FRIENDLY_SCARED,
                         Person::ANIM_ANIM_FIENDLY_WIN, Person::ANIM_ANIM_FRIENDLY_WALK});
}

void CheckBadGuy(const std::string& file, const BadGuy& badGuy, std::vector<std::string>& errors)
{
    Checker check(file, badGuy, "BadGuy", errors);
    CheckActorColliders(check, badGuy, "BadGuy");
    if (auto* animator = check.Required("m_animator", badGuy.m_animator))
        check.HasStates("m_animator", *animator, {BadGuy::ANIM_ANIM_FRIENDLY_WALK, BadGuy::ANIM_ANIM_FRIENDLY_IDLE});
}

void Report(const std::string& file, const std::vector<PinLayout::Problem>& problems, std::vector<std::string>& errors)
{
    // A new Checker is made for each problem because the problems of one level can belong to
    // different pins, and each message must carry the path of its own pin. The pin pointer is
    // dereferenced, so every problem must name one.
    for (const PinLayout::Problem& problem : problems)
        Checker(file, *problem.pin, "Key", errors).Fail(problem.field.c_str(), problem.message);
}

void CheckKey(const std::string& file, const Key& key, std::vector<std::string>& errors)
{
    Checker check(file, key, "Key", errors);
    check.Tagged("", key.GetNode(), "Key");
    check.OnLayer("", key.GetNode(), "Key");
    check.HasCollider(key.GetNode());
    // Only a distance of exactly zero is refused; a negative one passes.
    if (key.m_moveDistance == 0.0f)
        check.Fail("m_moveDistance", "a pin must slide out some distance");
    if (key.m_animCurve.Length() == 0)
        check.Fail("m_animCurve", "must be set (a curve from 0 at 0 to 1 at 1 gives a full slide)");
    std::vector<PinLayout::Problem> problems;
    // Looks at this pin by itself. How pins stand to one another is checked once per level in
    // CheckLevelPins, so pins in a template without a Level do not get that check.
    PinLayout::CheckPin(key, problems);
    Report(file, problems, errors);
}

// A level's pins against the game area and each other.
void CheckLevelPins(const std::string& file, const Level& level, std::vector<std::string>& errors)
{
    std::vector<PinLayout::Problem> problems;
    PinLayout::CheckLevel(level.GetNode(), problems);
    Report(file, problems, errors);
}

void CheckBomb(const std::string& file, const BombController& bomb, std::vector<std::string>& errors)
{
    Checker check(file, bomb, "BombController", errors);
    const Node& node = bomb.GetNode();
    check.Tagged("", node, "Bomb");
    check.OnLayer("", node, "Bomb");
    check.HasCollider(node);
    if (!node.GetComponent<platform::Rigidbody>())
        check.Fail("", "needs a rigid body on the same node");
    // Both states must exist, or the bomb's idle or explosion animation would have nothing to
    // play.
    if (auto* animator = check.Required("m_animator", bomb.m_animator))
        check.HasStates("m_animator", *animator,
                        {BombController::ANIM_ANIM_BOMB_EXPLODE, BombController::ANIM_ANIM_BOMB_IDLE});
    if (!VXGameplay::SceneNodeExtensions::GetComponentInSelfOrFirstParent<ExplosionEffectController>(node))
        check.Fail("", "needs an ExplosionEffectController on the bomb or an ancestor, or its blast does nothing");
}

void CheckExplosionEffect(const std::string& file, const ExplosionEffectController& effect,
                          std::vector<std::string>& errors)
{
    Checker check(file, effect, "ExplosionEffectController", errors);
    check.Required("m_fluidForceObj", effect.m_fluidForceObj);
}

void CheckEmitter(const std::string& file, const platform::FluidEmitter& emitter, std::vector<std::string>& errors)
{
    Checker check(file, emitter, "FluidEmitter", errors);
    const Node& node = emitter.GetNode();
    // Either tag is enough: the message comes only when both comparisons fail.
    if (!node.CompareTag(WATER_TAG) && !node.CompareTag(LAVA_TAG))
        check.Fail("", "an emitter's node must be tagged \"Water\" or \"Lava\", which gives its particles' kind");
    // A scale of zero flattens the shape to nothing, and nothing is poured.
    const platform::Vector3 scale = node.LossyScale();
    // Only x and y matter here: a scale of (1, 0, 1) is reported, while (1, 1, 0) and negative,
    // mirrored scales pass.
    if (scale.x == 0.0f || scale.y == 0.0f)
        check.Fail("", "the node's scale flattens the emitter's shape to nothing");
}

void CheckCoin(const std::string& file, const CoinController& coin, std::vector<std::string>& errors)
{
    Checker check(file, coin, "CoinController", errors);
    const Node& node = coin.GetNode();
    check.Tagged("", node, "Coin");
    check.OnLayer("", node, "Coin");
    check.HasCollider(node);
    // A coin standing as a top node has no holder and is reported, even if its tag, layer and
    // collider are right.
    if (!node.Parent())
        check.Fail("", "a coin must sit under a holder node, which blasts destroy");
}

void CheckRockSpawner(const std::string& file, const RockSpawner& spawner, std::vector<std::string>& errors)
{
    Checker check(file, spawner, "RockSpawner", errors);
    check.HasCollider(spawner.GetNode());
    if (!spawner.m_rockModel.IsSet())
        check.Fail("m_rockModel", "must be set");
}

void CheckRagdoll(const std::string& file, const RagdollController& ragdoll, std::vector<std::string>& errors)
{
    Checker check(file, ragdoll, "RagdollController", errors);
    for (size_t i = 0; i < ragdoll.m_rigidbodies.size(); ++i)
    {
        // The index goes into the field name so that the message points at the entry: the third
        // limb is reported as m_rigidbodies[2]. An empty list passes without a message.
        const std::string field = "m_rigidbodies[" + std::to_string(i) + "]";
        const platform::Rigidbody* body = ragdoll.m_rigidbodies[i].Get();
        if (!body)
            check.Fail(field.c_str(), "must be set");
        else if (!body->m_isKinematic)
            check.Fail(field.c_str(), "limb bodies must be kinematic until the ragdoll takes over");
    }
}

void CheckTaggedNodes(const std::string& file, Node& node, std::vector<std::string>& errors)
{
    // These two kinds are known by tag or layer and not by a component, so the context is filled
    // in by hand instead of through a Checker. A node that is both is named a spike trap in the
    // collider message.
    const bool spikes = node.CompareTag("SpikeTrap");
    const bool door = node.layer == platform::LayerMask::NameToLayer("Door");
    if (spikes || door)
    {
        platform::LoadContext ctx;
        ctx.file = file;
        ctx.nodePath = node.Path();
        ctx.errors = &errors;
        if (!node.GetComponent<platform::Collider>())
            ctx.Fail(std::string(spikes ? "a spike trap" : "a door") + " needs a collider");
        // A door may be a top node; only spikes need a parent.
        if (spikes && !node.Parent())
            ctx.Fail("a spike trap must sit under a parent node, which bombs destroy");
    }
    // The walk goes on below every node, whether or not the node itself was a door or a trap, so
    // nested ones are found too.
    for (Node* child : node.Children())
        CheckTaggedNodes(file, *child, errors);
}

// Template contract of the puzzle actors for `pinflow --validate`.
void CheckGameplayContract(const std::string& file, const std::vector<Node*>& roots, std::vector<std::string>& errors)
{
    // Each root is searched through its whole subtree, so the roots must not lie below one
    // another, or the same problem would be reported twice.
    for (Node* root : roots)
    {
        for (Person* c : root->GetComponentsInChildren<Person>(true))
            CheckPerson(file, *c, errors);
        for (BadGuy* c : root->GetComponentsInChildren<BadGuy>(true))
            CheckBadGuy(file, *c, errors);
        for (Key* c : root->GetComponentsInChildren<Key>(true))
            CheckKey(file, *c, errors);
        // Runs in addition to CheckKey: that one judges each pin alone, this one judges the pins
        // of a level together.
        for (Level* c : root->GetComponentsInChildren<Level>(true))
            CheckLevelPins(file, *c, errors);
        for (BombController* c : root->GetComponentsInChildren<BombController>(true))
            CheckBomb(file, *c, errors);
        for (ExplosionEffectController* c : root->GetComponentsInChildren<ExplosionEffectController>(true))
            CheckExplosionEffect(file, *c, errors);
        for (platform::FluidEmitter* c : root->GetComponentsInChildren<platform::FluidEmitter>(true))
            CheckEmitter(file, *c, errors);
        for (CoinController* c : root->GetComponentsInChildren<CoinController>(true))
            CheckCoin(file, *c, errors);
        for (RockSpawner* c : root->GetComponentsInChildren<RockSpawner>(true))
            CheckRockSpawner(file, *c, errors);
        for (RagdollController* c : root->GetComponentsInChildren<RagdollController>(true))
            CheckRagdoll(file, *c, errors);
        CheckTaggedNodes(file, *root, errors);
    }
}
} // namespace

// Stores only the function's address, so nothing is checked at this point. The rule sits in the
// unnamed namespace and is reached from outside through this registration. There is no guard
// against a second call here; RegisterGameplayTypes makes the call once.
void AddGameplayValidationRule()
{
    platform::NodeBuilder::AddValidationRule(&CheckGameplayContract);
}
