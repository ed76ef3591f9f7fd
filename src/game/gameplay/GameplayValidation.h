#pragma once

// Adds the template contract of the game's pieces (tags, layers, required references, node names) to every
// validation run.
void AddGameplayValidationRule();
