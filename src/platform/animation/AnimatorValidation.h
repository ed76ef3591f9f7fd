#pragma once

namespace platform
{
// Adds the animator checks (controllers, states, animated paths) to every validation run.
void AddAnimatorValidationRule();
} // namespace platform
