/*
 * Drives the frame and owns the scenes, modules and routine scheduler. Tick runs the steps in a
 * fixed order over one flat component list, whose slots go null on removal and are closed up
 * later. Destruction has two phases: DestroyNow runs callbacks and cuts handles at once, while
 * Sweep frees the memory when m_destroyDepth is back at zero. Scene changes and deferred
 * destruction are queued, then handled at the start and end of the frame. One engine exists at a
 * time, reached through a static pointer.
 */
#include "Engine.h"

#include "platform/app/Log.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"

#include <algorithm>

#include <cassert>

namespace platform
{
namespace
{
Engine* s_instance = nullptr;
bool s_quitting = false;

// The accumulator sums float frame deltas in a double: a frame of exactly one fixed step may fall short of it by
// rounding, and without this slack would run its physics step a frame late.
constexpr double STEP_TOLERANCE_SECONDS = 1e-9;
} // namespace

bool BuildSceneFromFile(const std::string& sceneName, std::vector<std::unique_ptr<Node>>& roots, std::string& error);

Engine::Engine()
{
    assert(!s_instance && "one engine at a time");
    s_instance = this;
    s_quitting = false;
    Time::Reset();
    Input::Reset();
    m_sceneBuilder = &BuildSceneFromFile;
}

Engine::~Engine()
{
    s_quitting = true;
    // Holds back the Sweep inside each DestroyScene, so the memory of all scenes and kept nodes is
    // freed together after the last destroy callback.
    ++m_destroyDepth;
    while (!m_scenes.empty())
        DestroyScene(m_scenes.back().get());
    if (m_keepAlive)
    {
        for (Node* root : m_keepAlive->Roots())
            DestroyNow(root);
    }
    --m_destroyDepth;
    Sweep();
    m_keepAlive.reset();
    m_routines.StopEverything();
    // Modules go in reverse order of their place in the list, so a later one can still use an
    // earlier one while it shuts down.
    while (!m_modules.empty())
        m_modules.pop_back();
    // Cleared last: component destructors run by the Sweep above look the engine up to unregister.
    s_instance = nullptr;
    s_quitting = false;
}

// While a scope lives, destroyed objects keep their memory, so a caller can go on walking nodes or
// components that callbacks may destroy. Scopes nest; the outermost one sweeps on exit, except
// during a tick, where DestroyPending does it.
Engine::BusyScope::BusyScope()
{
    if (s_instance)
        ++s_instance->m_destroyDepth;
}

Engine::BusyScope::~BusyScope()
{
    if (!s_instance)
        return;
    --s_instance->m_destroyDepth;
    if (s_instance->m_destroyDepth == 0 && !s_instance->m_inTick)
        s_instance->Sweep();
}

Engine& Engine::Instance()
{
    assert(s_instance && "no engine");
    return *s_instance;
}

Engine* Engine::TryInstance()
{
    return s_instance;
}
bool Engine::IsQuitting()
{
    return s_quitting;
}

void Engine::Tick(float dt)
{
    // Stops DestroyNow from sweeping during the frame, so a component that destroys itself in
    // Update still has valid memory when the call returns.
    m_inTick = true;
    Time::frameCount += 1;
    Time::unscaledDeltaTime = dt;
    // The cap applies before the scale: with a maximum of 0.1 and a scale of 2, a 0.5 second frame
    // advances scaled time by 0.2 and unscaled time by 0.5.
    Time::deltaTime = std::min(dt, Time::maximumDeltaTime) * Time::timeScale;
    Time::timeAsDouble += Time::deltaTime;
    Time::time = static_cast<float>(Time::timeAsDouble);
    Time::unscaledTimeAsDouble += dt;
    Time::unscaledTime = static_cast<float>(Time::unscaledTimeAsDouble);
    Time::realtimeSinceStartup = Time::unscaledTime;

    // 1. Scene work requested earlier: loads in request order, then unloads.
    ProcessSceneRequests();
    // 2. Start for every enabled component on an active node that has not started.
    RunStarts();
    // 3. Physics: FixedUpdate, the rigid-body step, contact callbacks, physics-step routines.
    RunPhysics();
    // 4. Input for this frame is latched; services that route it (the UI) see it before any Update.
    Input::Latch();
    // By index: a module may create another one while it handles input.
    for (size_t i = 0; i < m_modules.size(); ++i)
        m_modules[i]->InputLatched();
    // 5. Update.
    ForEachStarted([](Component& c) { c.Update(); });
    for (auto& m : m_modules)
        m->AfterUpdate();
    // 6. Routines waiting a frame or whose wait has run out.
    m_routines.ResumeFrameWaits();
    // 7. LateUpdate.
    ForEachStarted([](Component& c) { c.LateUpdate(); });
    // 8. Render.
    for (auto& m : m_modules)
        m->Render();
    DebugDraw::Advance(Time::deltaTime);
    // 9. End of frame: marked nodes and components are destroyed, children first.
    DestroyPending();
    for (auto& m : m_modules)
        m->EndOfFrame();
    m_inTick = false;
}

template <class F> void Engine::ForEachStarted(F&& call)
{
    // Components added during the pass wait for the next frame.
    const size_t count = m_components.size();
    // By index, because a callback may register components and reallocate the list. DestroyNow
    // only nulls a slot, so the remaining indices keep their meaning.
    for (size_t i = 0; i < count; ++i)
    {
        Component* c = m_components[i];
        if (c && c->m_started && c->m_enableCalled && !c->m_destroyed)
            call(*c);
    }
}

void Engine::RunStarts()
{
    // Start may enable or create components that queue themselves, so this repeats until nothing
    // is left and they too start before this frame's Update.
    while (!m_startQueue.empty())
    {
        std::vector<Weak<Component>> queue;
        // Swapped out so that additions made by Start do not disturb the loop.
        queue.swap(m_startQueue);
        for (auto& weak : queue)
        {
            Component* c = weak.Get();
            if (!c)
                continue;
            // Cleared even when the component is skipped below, so one that is disabled now can be
            // queued again later.
            c->m_startQueued = false;
            if (c->m_started || !c->m_enableCalled || c->m_destroyed)
                continue;
            // Set before the call, so an entry queued from inside Start is dropped by the check
            // above.
            c->m_started = true;
            c->Start();
        }
    }
}

void Engine::RunPhysics()
{
    // FixedUpdate sees the fixed step as its delta time; the frame's own (scaled) delta comes back after each step.
    const float frameDelta = Time::deltaTime;
    // Time left over carries into the next frame. With a step of 0.02, a 0.05 frame runs two steps
    // and keeps 0.01, provided the cap allows two.
    m_physicsAccumulator += Time::deltaTime;
    const double step = Time::fixedDeltaTime;
    int steps = 0;
    while (step > 0.0 && m_physicsAccumulator + STEP_TOLERANCE_SECONDS >= step)
    {
        if (steps >= Time::maximumStepsPerFrame)
        {
            // Past the cap the simulation falls behind instead of spiralling.
            m_physicsAccumulator = 0.0;
            break;
        }
        m_physicsAccumulator -= step;
        ++steps;
        Time::inFixedTimeStep = true;
        Time::deltaTime = Time::fixedDeltaTime;
        Time::fixedTime += Time::fixedDeltaTime;
        ForEachStarted([](Component& c) { c.FixedUpdate(); });
        // All modules finish stepping before any delivers contacts, so contact callbacks see every
        // module's state after the step.
        for (auto& m : m_modules)
            m->PhysicsStep(Time::fixedDeltaTime);
        for (auto& m : m_modules)
            m->PhysicsContacts();
        m_routines.ResumePhysicsWaits();
        Time::inFixedTimeStep = false;
        Time::deltaTime = frameDelta;
    }
    // The tolerance can let a step run slightly early and leave a tiny negative remainder, which
    // is dropped.
    if (m_physicsAccumulator < 0.0)
        m_physicsAccumulator = 0.0;
}

// Does not return null: it falls back to the first loaded scene and creates an empty one if there
// is none.
Scene* Engine::ActiveScene()
{
    if (!m_activeScene)
    {
        if (m_scenes.empty())
            CreateScene("Untitled");
        m_activeScene = m_scenes.front().get();
    }
    return m_activeScene;
}

void Engine::SetActiveScene(Scene* scene)
{
    // The keep-alive scene is refused, as it is not in m_scenes and outlives scene changes.
    if (scene && scene != m_keepAlive.get())
        m_activeScene = scene;
}

std::vector<Scene*> Engine::LoadedScenes() const
{
    std::vector<Scene*> out;
    for (auto& s : m_scenes)
        out.push_back(s.get());
    if (m_keepAlive)
        out.push_back(m_keepAlive.get());
    return out;
}

// With several scenes of one name the earliest in the list is found. The keep-alive scene is not
// searched.
Scene* Engine::FindScene(const std::string& name) const
{
    for (auto& s : m_scenes)
        if (s->Name() == name)
            return s.get();
    return nullptr;
}

Scene& Engine::CreateScene(const std::string& name)
{
    m_scenes.push_back(std::make_unique<Scene>(name, m_nextSceneHandle++));
    if (!m_activeScene)
        m_activeScene = m_scenes.back().get();
    return *m_scenes.back();
}

// Only queues the work, which leaves the caller time to subscribe to the operation's completed
// event before ProcessSceneRequests raises it.
std::shared_ptr<SceneOperation> Engine::RequestLoad(const std::string& name, LoadSceneMode mode)
{
    auto op = std::make_shared<SceneOperation>();
    op->sceneName = name;
    m_sceneRequests.push_back({name, true, mode, op});
    return op;
}

std::shared_ptr<SceneOperation> Engine::RequestUnload(const std::string& name)
{
    auto op = std::make_shared<SceneOperation>();
    op->sceneName = name;
    // The mode is a filler here; it is read for loads only.
    m_sceneRequests.push_back({name, false, LoadSceneMode::Additive, op});
    return op;
}

// Handles loads and unloads strictly in the order they were requested, mixed or not. A failed
// request does not stop those after it.
void Engine::ProcessSceneRequests()
{
    while (!m_sceneRequests.empty())
    {
        std::vector<SceneRequest> requests;
        requests.swap(m_sceneRequests);
        for (auto& request : requests)
        {
            auto& op = *request.operation;
            if (request.load)
            {
                std::vector<std::unique_ptr<Node>> roots;
                std::string error;
                // The nodes are built before any old scene is touched, so a failed Single load
                // leaves the current scenes as they were.
                if (!m_sceneBuilder || !m_sceneBuilder(request.name, roots, error))
                {
                    Log::Error("Scene '" + request.name + "' failed to load: " + error);
                    op.failed = true;
                    op.error = error;
                    op.isDone = true;
                    // Completion is raised for failures too, so listeners must check the failed
                    // flag.
                    op.completed.Raise();
                    continue;
                }
                if (request.mode == LoadSceneMode::Single)
                {
                    while (!m_scenes.empty())
                        DestroyScene(m_scenes.back().get());
                    m_activeScene = nullptr;
                }
                Scene& scene = CreateScene(request.name);
                // Set before the roots are added, so code that runs while they join already gets
                // the new scene from ActiveScene.
                if (request.mode == LoadSceneMode::Single)
                    m_activeScene = &scene;
                scene.AddRoots(std::move(roots));
            }
            else
            {
                Scene* scene = FindScene(request.name);
                if (!scene)
                {
                    Log::Error("Scene '" + request.name + "' cannot be unloaded: it is not loaded");
                    op.failed = true;
                    op.error = "it is not loaded";
                }
                else
                    DestroyScene(scene);
            }
            op.isDone = true;
            op.completed.Raise();
        }
        // Loads requested while loading wait for the next frame.
        break;
    }
}

void Engine::DestroyScene(Scene* scene)
{
    scene->m_loaded = false;
    // Keeps the memory of each destroyed root until the callbacks of all roots have run, since
    // they may refer to one another.
    ++m_destroyDepth;
    for (Node* root : scene->Roots())
        DestroyNow(root);
    --m_destroyDepth;
    if (m_activeScene == scene)
        m_activeScene = nullptr;
    // Does nothing when an outer destruction is under way; the nodes then wait in the graveyard,
    // detached from the scene, and can outlive it.
    Sweep();
    auto it = std::find_if(m_scenes.begin(), m_scenes.end(), [&](auto& s) { return s.get() == scene; });
    if (it != m_scenes.end())
    {
        // Taken out of the list first, so m_scenes no longer holds the scene when its destructor
        // runs.
        std::unique_ptr<Scene> owned = std::move(*it);
        m_scenes.erase(it);
        owned.reset();
    }
    if (!m_activeScene && !m_scenes.empty())
        m_activeScene = m_scenes.front().get();
}

void Engine::KeepAcrossLoads(Node* root)
{
    // Only a root can be kept; a child is ignored and stays under its parent.
    if (!root || root->Parent() || root->GetScene() == m_keepAlive.get())
        return;
    if (!m_keepAlive)
        m_keepAlive = std::make_unique<Scene>("DontDestroyOnLoad", 0);
    std::unique_ptr<Node> owned = root->Detach();
    if (!owned)
        return;
    owned->SetScene(m_keepAlive.get());
    m_keepAlive->m_roots.push_back(std::move(owned));
}

void Engine::SendApplicationPause(bool paused)
{
    // Unlike ForEachStarted, this reaches components that have not started, and the size is read
    // anew each time, so ones registered by a callback are included.
    for (size_t i = 0; i < m_components.size(); ++i)
        if (Component* c = m_components[i]; c && c->m_enableCalled && !c->m_destroyed)
            c->OnApplicationPause(paused);
    for (auto& m : m_modules)
        m->ApplicationPause(paused);
    m_applicationPauseDelivered.Raise(paused);
}

void Engine::SendApplicationQuit()
{
    for (size_t i = 0; i < m_components.size(); ++i)
        if (Component* c = m_components[i]; c && c->m_enableCalled && !c->m_destroyed)
            c->OnApplicationQuit();
    for (auto& m : m_modules)
        m->ApplicationQuit();
    m_applicationQuitDelivered.Raise();
    // Set after all callbacks, so the handlers of this event do not yet see IsQuitting because of
    // it.
    s_quitting = true;
}

void Engine::RegisterComponent(Component& component)
{
    // The slot lets UnregisterComponent find the entry without a search.
    component.m_slot = m_components.size();
    m_components.push_back(&component);
    ++m_liveComponentCount;
}

void Engine::UnregisterComponent(Component& component)
{
    // Makes a second call harmless: destruction unregisters first and the destructor does so
    // again, by which time m_slot is SIZE_MAX and fails the range test.
    if (component.m_slot < m_components.size() && m_components[component.m_slot] == &component)
    {
        m_components[component.m_slot] = nullptr;
        m_componentsDirty = true;
        --m_liveComponentCount;
    }
    component.m_slot = SIZE_MAX;
}

void Engine::QueueStart(Component& component)
{
    if (component.m_startQueued)
        return;
    component.m_startQueued = true;
    m_startQueue.emplace_back(&component);
}

// Repeated marks are ignored. The node stays fully alive until DestroyPending reaches it at the
// end of the frame.
void Engine::MarkForDestroy(Node* node)
{
    if (node->m_destroyMarked || node->m_destroying)
        return;
    node->m_destroyMarked = true;
    m_pendingNodeDestroys.emplace_back(node);
}

void Engine::MarkForDestroy(Component* component)
{
    if (component->m_destroyMarked || component->m_destroyed)
        return;
    component->m_destroyMarked = true;
    m_pendingComponentDestroys.emplace_back(component);
}

void Engine::RunDestroyCallbacks(Node* node)
{
    Weak<Node> self(node);
    // Set before any callback, so a DestroyNow on this node from within one returns at once
    // instead of recursing.
    node->m_destroying = true;
    for (Node* child : node->Children())
        if (!child->m_destroying)
            RunDestroyCallbacks(child);
    for (size_t i = 0; i < node->m_components.size(); ++i)
    {
        Component* c = node->m_components[i].get();
        if (c->m_destroyed)
            continue;
        c->m_destroyed = true;
        node->DeactivateComponent(*c);
        m_routines.StopAll(c);
        // A component that never awoke gets no OnDestroy, which keeps the two calls paired.
        if (c->m_awoken)
            c->OnDestroy();
        c->m_connections.clear();
        UnregisterComponent(*c);
    }
    node->m_live = false;
}

// Runs only after the callbacks of the whole tree, so during OnDestroy weak handles to its other
// nodes and components still resolve.
void Engine::InvalidateTree(Node* node)
{
    for (size_t i = 0; i < node->ComponentCount(); ++i)
        node->ComponentAt(i)->InvalidateHandles();
    for (Node* child : node->Children())
        InvalidateTree(child);
    node->InvalidateHandles();
}

void Engine::DestroyNow(Node* node)
{
    if (!node || node->m_destroying)
        return;
    ++m_destroyDepth;
    RunDestroyCallbacks(node);
    InvalidateTree(node);
    Scene* scene = node->m_scene;
    std::unique_ptr<Node> owned = node->Detach();
    node->SetScene(nullptr);
    (void)scene;
    // The node is parked rather than freed, because callers further up the stack may still be
    // using it.
    if (owned)
        m_graveyard.push_back(std::move(owned));
    --m_destroyDepth;
    if (m_destroyDepth == 0 && !m_inTick)
        Sweep();
}

void Engine::DestroyNow(Component* component)
{
    if (!component || component->m_destroyed)
        return;
    Node* node = component->m_node;
    ++m_destroyDepth;
    component->m_destroyed = true;
    node->DeactivateComponent(*component);
    m_routines.StopAll(component);
    if (component->m_awoken)
        component->OnDestroy();
    component->m_connections.clear();
    UnregisterComponent(*component);
    component->InvalidateHandles();
    // The component stays in its node's list, which owns it, until Sweep erases it; erasing here
    // could shift that list under a loop walking it.
    m_deadComponents.emplace_back(node, component);
    --m_destroyDepth;
    if (m_destroyDepth == 0 && !m_inTick)
        Sweep();
}

void Engine::DestroyPending()
{
    // Destruction callbacks may mark more; those go in this same pass.
    while (!m_pendingNodeDestroys.empty() || !m_pendingComponentDestroys.empty())
    {
        // Components go before nodes. The handles are weak, so an entry already destroyed by an
        // earlier callback is skipped.
        std::vector<Weak<Component>> components;
        components.swap(m_pendingComponentDestroys);
        for (auto& weak : components)
            if (Component* c = weak.Get())
                DestroyNow(c);
        std::vector<Weak<Node>> nodes;
        nodes.swap(m_pendingNodeDestroys);
        for (auto& weak : nodes)
            if (Node* n = weak.Get())
                DestroyNow(n);
    }
    Sweep();
}

void Engine::Sweep()
{
    if (m_destroyDepth > 0)
        return;
    // Component memory goes first: its node may be in the graveyard too.
    auto dead = std::move(m_deadComponents);
    // Emptied before anything is freed, so whatever destructors add does not mix with the entries
    // being walked.
    m_deadComponents.clear();
    for (auto& entry : dead)
    {
        Component* component = entry.second;
        auto& list = entry.first->m_components;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == component; });
        if (it != list.end())
            list.erase(it);
    }
    auto graves = std::move(m_graveyard);
    m_graveyard.clear();
    graves.clear();
    // Comes last because the freed components' destructors may have nulled more slots.
    CompactComponents();
}

// Closes the gaps while keeping registration order, which is also the order of updates. From [A,
// null, B], A keeps slot 0, B moves to slot 1 and the size becomes 2.
void Engine::CompactComponents()
{
    if (!m_componentsDirty)
        return;
    size_t out = 0;
    for (size_t i = 0; i < m_components.size(); ++i)
    {
        if (Component* c = m_components[i])
        {
            // Must follow the move, or UnregisterComponent would miss the entry and leave a
            // dangling pointer in the list.
            c->m_slot = out;
            m_components[out++] = c;
        }
    }
    m_components.resize(out);
    m_componentsDirty = false;
}
} // namespace platform
