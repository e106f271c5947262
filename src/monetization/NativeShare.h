#pragma once
// Sharing an invitation to the game through Android's share sheet, from a screen that
// carries this behaviour (the play scene's board controller shares its own texts through
// ShareInvitation). Sharing leaves the app; the ads controller's onShareTouch keeps the
// invitation's way back free of an interstitial.
#include <string>

#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"

namespace gt {

class NativeShare : public Behaviour {
public:
    std::string ScreenshotName = "screenshot.png";  // no operation reads it
    std::string Sharelink;
    std::string shareText = "Play with me with new free game Gleamtide! ";
    std::string gameLink;  // "Download the game on play store at " and the store's web page
    std::string subject = "Gleamtide!";

    NativeShare();
    // The texts of this application: its product name and its store page.
    void Start() override;

    // The invitation, in a chooser titled "Share Via".
    void onShareTouched();
    // The store link alone, without a subject or a chooser; the way back shows an
    // interstitial as any other return does.
    void ShareScreenshotWithText();
    void Generalshare(std::string subject);
    // A picture by its URI with a text, in a chooser titled `subject` (imagePath unused).
    void Share(std::string shareText, std::string imagePath, std::string url, std::string subject);
    // A text and, when the file exists, the picture at imagePath; waits for the end of the
    // frame first (shareText unused).
    Routine ShareAndroidText(std::string shareText, std::string imagePath, std::string url);

    // What onShareTouched does with the given texts: marks the ads controller and starts
    // the chooser. The board controller shares its own texts through it.
    static void ShareInvitation(const std::string& shareText, const std::string& gameLink,
                                const std::string& subject);
};

}  // namespace gt
