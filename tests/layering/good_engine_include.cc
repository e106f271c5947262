// The same file with engine includes only compiles.
#include "platform/core/Math.h"
#include "platform/core/Log.h"
