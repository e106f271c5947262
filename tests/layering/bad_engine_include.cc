// An engine file may not reach into the game: this include must not resolve.
#include "board/Cell.h"
#include "platform/core/Math.h"
