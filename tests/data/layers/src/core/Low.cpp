// The same reach written as a relative path.
#include "../game/High.h"
