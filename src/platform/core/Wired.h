#pragma once
// References that the scene must have wired: a controller's class-wide slot, a field the
// scene builder sets. A missing one is a fault in the wiring, not a state of the game, so
// it is reported where it is found: one log line naming the reference and the place (once
// per place, so a frame loop does not flood the log), and an assert in Debug builds. The
// caller still gets null and goes on, as a player's game must. References that may
// legitimately be absent (the ads controller off a phone) keep a plain check instead.
namespace gt {

void ReportUnwired(const char* what, const char* file, int line);

// The place is the caller's: both GCC and clang fill these builtins in at the call.
template <class T>
T* Wired(T* ref, const char* what, const char* file = __builtin_FILE(),
         int line = __builtin_LINE()) {
    if (!ref) ReportUnwired(what, file, line);
    return ref;
}

}  // namespace gt
