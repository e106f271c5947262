// An engine file may not reach into the game: this include must not resolve.
#include "platform/core/Math.h"
#include "board/Cell.h"
