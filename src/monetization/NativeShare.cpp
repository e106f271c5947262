/*
 * Shares text and pictures by building Android send intents over the Java bridge and starting them
 * on the current activity. Every share begins with NewSendIntent, adds a type and extras, then
 * goes out directly through StartOnActivity or wrapped by StartInChooser. The texts kept in the
 * fields are refreshed by Start from the application's name and store page, while ShareInvitation
 * is static and works only with what it is given.
 */
#include "monetization/NativeShare.h"

#include "monetization/AdController.h"
#include "platform/core/Log.h"
#include "platform/device/AndroidBridge.h"
#include "platform/device/Application.h"

namespace gt {
namespace {

constexpr const char* kIntentClass = "android.content.Intent";

JavaClass IntentClass() {
    return JavaClass(kIntentClass);
}

// Reads the constant's value from the Java class at run time: EXTRA_TEXT, for instance, yields the
// key under which receiving apps look for the text.
std::string Const(const char* name) {
    return IntentClass().Constant(name);
}

JavaObject NewSendIntent() {
    JavaObject intent(kIntentClass);
    intent.Call("setAction", {Const("ACTION_SEND")});
    return intent;
}

void StartOnActivity(const JavaObject& intent) {
    AndroidBridge::CurrentActivity().Call("startActivity", {intent});
}

// createChooser returns a new intent that carries the given one inside, so the chooser is what
// must be started.
void StartInChooser(const JavaObject& intent, const std::string& title) {
    const JavaValue chooser = IntentClass().CallStatic("createChooser", {intent, title});
    StartOnActivity(chooser.AsObject());
}

}  // namespace

NativeShare::NativeShare()
    : gameLink("Download the game on play store at " + Application::StoreWebPage()) {}

// Sharelink is empty until this has run, so Generalshare depends on it. It is set before gameLink,
// which is built from it.
void NativeShare::Start() {
    const std::string product = Application::ProductName();
    Sharelink = Application::StoreWebPage();
    shareText = "Play with me with new free game " + product;
    gameLink = "Download the game on play store at  " + Sharelink;
    subject = product;
}

void NativeShare::ShareInvitation(const std::string& shareText, const std::string& gameLink,
                                  const std::string& subject) {
    // Marked before the chooser starts, since starting it can already take the app to the
    // background. Without an ads controller the invitation still goes out.
    if (AdController* ads = AdController::controller) ads->onShareTouch = true;
    JavaObject intent = NewSendIntent();
    // Both texts travel as one: "Play" and "Get it" arrive as "Play! Get it".
    intent.Call("putExtra", {Const("EXTRA_TEXT"), shareText + "! " + gameLink});
    intent.Call("putExtra", {Const("EXTRA_SUBJECT"), subject});
    intent.Call("setType", {"text/plain"});
    StartInChooser(intent, "Share Via");
}

void NativeShare::onShareTouched() {
    ShareInvitation(shareText, gameLink, subject);
}

void NativeShare::ShareScreenshotWithText() {
    Log::Info("ShareScreenshotWithText");
    Generalshare("");
}

// The parameter hides the field of the same name, so the caller's subject is sent, while the link
// still comes from the field.
void NativeShare::Generalshare(std::string subject) {
    JavaObject intent = NewSendIntent();
    intent.Call("setType", {"text/plain"});
    intent.Call("putExtra", {Const("EXTRA_SUBJECT"), subject});
    intent.Call("putExtra", {Const("EXTRA_TEXT"), Sharelink});
    StartOnActivity(intent);
}

void NativeShare::Share(std::string shareText, std::string /*imagePath*/, std::string url,
                        std::string subject) {
    JavaObject intent = NewSendIntent();
    intent.Call("setType", {"image/png"});
    // EXTRA_STREAM takes a Uri object, not a string. Parsing does not check that anything exists
    // at that address.
    const JavaValue uri = JavaClass("android.net.Uri").CallStatic("parse", {url});
    intent.Call("putExtra", {Const("EXTRA_STREAM"), uri});
    intent.Call("putExtra", {Const("EXTRA_TEXT"), shareText});
    StartInChooser(intent, subject);
}

// The strings are taken by value because the coroutine uses them after its wait, when the caller's
// own may be gone.
Routine NativeShare::ShareAndroidText(std::string /*shareText*/, std::string imagePath,
                                      std::string url) {
    Log::Info("ShareAndroidText");
    co_await EndOfFrame();
    const std::string text = "Play game Kitewrangler its amazing!! @ \n" + url;
    JavaObject intent = NewSendIntent();
    intent.Call("setType", {"image/*"});
    intent.Call("putExtra", {Const("EXTRA_SUBJECT"), "Share game"});
    intent.Call("putExtra", {Const("EXTRA_TITLE"), "Hey install game :)"});
    intent.Call("putExtra", {Const("EXTRA_TEXT"), text});
    JavaObject file("java.io.File", {imagePath});
    const JavaValue uri = JavaClass("android.net.Uri").CallStatic("fromFile", {file});
    const bool exists = file.Call("exists").AsBool();
    Log::Infof("File exist : %s", exists ? "True" : "False");
    // With no file at imagePath the share still goes out with its text alone.
    if (exists) intent.Call("putExtra", {Const("EXTRA_STREAM"), uri});
    StartOnActivity(intent);
}

}  // namespace gt
