// A test of a lower layer reaching up.
#include "game/High.h"
