// The same file with engine includes only compiles.
#include "platform/core/Log.h"
#include "platform/core/Math.h"
