/*
 * Turns a send intent into desktop actions. Perform reads the text and the attachment's address
 * from the extras, saves the file, then sets the clipboard and shows one toast for whatever
 * succeeded. A failed step yields an empty path or false and does not stop the other. Saved paths
 * stay in a function-local list until ResetForTests.
 */
#include "platform/device/DesktopShare.h"

#include <cstdlib>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/device/AndroidBridge.h"
#include "platform/device/Application.h"
#include "platform/device/Clipboard.h"
#include "platform/render/ui/Toast.h"

namespace gt {
namespace fs = std::filesystem;
namespace {

std::vector<std::string>& Saved() {
    static std::vector<std::string> saved;
    return saved;
}

// Extras are keyed by the value of the Intent constant, so its name is looked up first.
std::string Extra(const StartedIntent& intent, const char* name) {
    return intent.Extra(JavaClass("android.content.Intent").Constant(name));
}

// Copies the attached file into the share folder; the saved path, or empty.
std::string SaveAttachment(const std::string& uri) {
    const std::string scheme = "file://";
    // Searching backwards from position 0 makes this a starts-with test.
    if (uri.rfind(scheme, 0) != 0) {
        Log::Warnf("Share (desktop): the attachment %s is not a file on this computer; not saved",
                   uri.c_str());
        return "";
    }
    const std::string source = uri.substr(scheme.size());
    std::error_code ec;
    if (!fs::is_regular_file(source, ec)) {
        Log::Warnf("Share (desktop): the attachment %s is not a readable file; not saved",
                   source.c_str());
        return "";
    }
    const std::string target = DesktopShare::SavePathFor(source);
    if (target.empty()) {
        Log::Warnf("Share (desktop): no user data folder to save %s in", source.c_str());
        return "";
    }
    fs::create_directories(fs::path(target).parent_path(), ec);
    // A source that already is the target is not copied but still counts as saved. A target that
    // does not exist yet can make equivalent report an error, so ec is cleared before the copy
    // sets its own.
    if (!ec && !fs::equivalent(source, target, ec)) {
        ec.clear();
        fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec);
    }
    if (ec) {
        Log::Errorf("Share (desktop): could not save %s as %s: %s", source.c_str(), target.c_str(),
                    ec.message().c_str());
        return "";
    }
    Log::Infof("Share (desktop): saved the attached file as %s", target.c_str());
    Saved().push_back(target);
    return target;
}

// A path as the player reads it: the home folder written "~".
std::string Shown(const std::string& path) {
    const char* home = std::getenv("HOME");
    // The added slash keeps a home of "/home/a" from matching "/home/ab/x", while "/home/a/x" is
    // shown as "~/x". Without HOME the path stays whole.
    const std::string prefix = home && *home ? std::string(home) + "/" : "";
    if (prefix.size() > 1 && path.rfind(prefix, 0) == 0) return "~/" + path.substr(prefix.size());
    return path;
}

}  // namespace

std::string DesktopShare::SavePathFor(const std::string& sourcePath) {
    const std::string& folder = Application::UserDataFolder();
    // The name alone: "../" or an absolute path in what the intent names stays out.
    const fs::path name = fs::path(sourcePath).filename();
    if (folder.empty() || name.empty() || name == "." || name == "..") return "";
    // With the folder "/data/gt", "/tmp/a/shot.png" gives "/data/gt/Shared/shot.png". Sources with
    // the same file name share one target, so a later copy replaces the earlier one.
    return (fs::path(folder) / kFolder / name).string();
}

void DesktopShare::Perform(const StartedIntent& intent) {
    if (intent.action != JavaClass("android.content.Intent").Constant("ACTION_SEND")) {
        Log::Infof("Share (desktop): nothing to do for %s", intent.action.c_str());
        return;
    }
    const std::string text = Extra(intent, "EXTRA_TEXT");
    const std::string stream = Extra(intent, "EXTRA_STREAM");
    const std::string saved = stream.empty() ? "" : SaveAttachment(stream);
    const bool copied = !text.empty() && Clipboard::SetText(text);
    if (copied) Log::Info("Share (desktop): the text is on the clipboard");
    // Past this line an empty saved path means the text was copied, so the first choice below need
    // not test for it.
    if (!copied && saved.empty()) return;
    const std::string detail = saved.empty() ? "Paste it anywhere to share it."
                               : copied ? "Text on the clipboard, picture saved as " + Shown(saved)
                                        : "Picture saved as " + Shown(saved);
    Toast::Show(copied ? "Copied" : "Saved", detail, copied ? "icon_copied" : "icon_saved");
}

const std::vector<std::string>& DesktopShare::SavedFiles() {
    return Saved();
}

void DesktopShare::ResetForTests() {
    Saved().clear();
}

}  // namespace gt
