#pragma once
// What a desktop does with a share intent instead of a phone's share sheet: the text the
// intent carries goes to the clipboard, a file it attaches is copied into the "Shared"
// folder under the user data folder, and a short notice says so ("Copied", and where the
// file went). Only the attached file's name is used for the copy, so whatever path an
// intent names, nothing is written outside that folder.
#include <string>
#include <vector>

namespace gt {

struct StartedIntent;

class DesktopShare {
public:
    static constexpr const char* kFolder = "Shared";
    static void Perform(const StartedIntent& intent);
    // Where an attachment named by `sourcePath` is saved; empty when it cannot be (no user
    // data folder, or no file name in the path).
    static std::string SavePathFor(const std::string& sourcePath);
    // Every file saved in this run, oldest first.
    static const std::vector<std::string>& SavedFiles();
    static void ResetForTests();
};

}  // namespace gt
