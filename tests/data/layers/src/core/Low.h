#pragma once

// A lower layer reaching up: the check must catch it.
#include "game/High.h"
#include "platform/Base.h"
