/*
 * Forwards static calls to the key-value store of the current Engine and keeps no state of its
 * own.
 */
#include "platform/store/Prefs.h"

#include <cassert>

#include "platform/Engine.h"
#include "platform/store/KeyValueStore.h"

namespace gt {
namespace {
// Looked up on every call, so no reference to a former engine's store is kept; an Engine must be
// current, which the assert checks only without NDEBUG.
KeyValueStore& Store() {
    assert(Engine::Current() && "Prefs needs a running Engine");
    return Engine::Current()->Store();
}
}  // namespace

int Prefs::GetInt(const std::string& key, int def) {
    return Store().GetInt(key, def);
}
float Prefs::GetFloat(const std::string& key, float def) {
    return Store().GetFloat(key, def);
}
std::string Prefs::GetString(const std::string& key, const std::string& def) {
    return Store().GetString(key, def);
}
void Prefs::SetInt(const std::string& key, int value) {
    Store().SetInt(key, value);
}
void Prefs::SetFloat(const std::string& key, float value) {
    Store().SetFloat(key, value);
}
void Prefs::SetString(const std::string& key, const std::string& value) {
    Store().SetString(key, value);
}
bool Prefs::HasKey(const std::string& key) {
    return Store().HasKey(key);
}
void Prefs::DeleteKey(const std::string& key) {
    Store().DeleteKey(key);
}
void Prefs::DeleteAll() {
    Store().DeleteAll();
}
// Commit's result is dropped, so callers don't learn of a failure; the changes stay pending for
// the next commit.
void Prefs::Save() {
    Store().Commit();
}

}  // namespace gt
