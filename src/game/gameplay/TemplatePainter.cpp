/*
 * Registers the TemplatePainter component together with its fields, and holds no logic of its own.
 */
#include "TemplatePainter.h"

using TP = TemplatePainter;

// The list names every data member the class declares, in declaration order. A FIELD entry has to
// be spelled exactly like its member, and a member added to the header needs an entry here too, or
// it stays out of the registration.
PLATFORM_COMPONENT(TemplatePainter, FIELD(templatesToSpawn), FIELD(randomWeights), FIELD(spawnParent), FIELD(mask),
                   FIELD(layersToCheckContact), FIELD(snapYToSurface), FIELD(spawnTime), FIELD(maxSpawnAttempts),
                   FIELD(allowOverlap), FIELD(rotateAlignToSurface), FIELD(noContact), FIELD(spawnOffset),
                   FIELD(handleColour), FIELD(handleType), FIELD(spawnOrigin), FIELD(rotationDirection),
                   FIELD(spawnOnEdge), FIELD(physicsOptions), FIELD(contactOptions), FIELD(editorOptions),
                   FIELD(spawnOptions), FIELD(rotationOptions), FIELD(info), FIELD(maxIterations), FIELD(size),
                   FIELD(sizeIncrease), FIELD(density), FIELD(randomRotEnabled), FIELD(randomRotEnabledX),
                   FIELD(randomRotEnabledY), FIELD(randomRotEnabledZ), FIELD(randomRotationX), FIELD(randomRotationY),
                   FIELD(randomRotationZ), FIELD(spawnedChildren));
