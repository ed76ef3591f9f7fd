/*
 * Provides a component that writes its lifecycle steps to a list owned by the test, so that the
 * order of steps across several components can be compared as plain strings.
 */
#pragma once

#include "platform/scene/Engine.h"

#include <functional>
#include <string>
#include <vector>

namespace testing_support
{
// Logs "Name.Step" for every lifecycle step into a shared list.
class Recorder final : public platform::Component
{
  public:
    // Not owned, so the list must outlive the component. While it is null, steps are dropped,
    // which happens to an Awake that runs inside AddComponent before the caller can set it.
    std::vector<std::string>* log = nullptr;
    std::string label;
    std::function<void(Recorder&)> onUpdate;

    void Note(const char* step)
    {
        if (log)
            log->push_back(label + "." + step);
    }

  protected:
    void Awake() override
    {
        Note("Awake");
    }
    void OnEnable() override
    {
        Note("OnEnable");
    }
    void Start() override
    {
        Note("Start");
    }
    void FixedUpdate() override
    {
        Note("FixedUpdate");
    }
    void Update() override
    {
        Note("Update");
        // Runs after the note, so Update is logged ahead of whatever the callback causes. Calling
        // an empty std::function would throw, hence the test.
        if (onUpdate)
            onUpdate(*this);
    }
    void LateUpdate() override
    {
        Note("LateUpdate");
    }
    void OnDisable() override
    {
        Note("OnDisable");
    }
    void OnDestroy() override
    {
        Note("OnDestroy");
    }
};
} // namespace testing_support
