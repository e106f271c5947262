/*
 * Models the few Android classes needed for starting an intent, so code written against Java
 * objects runs on the desktop. Objects are made by the JavaObject constructor or by
 * JavaClass::CallStatic, and JavaObject::Call picks the behaviour by class name. Calling
 * startActivity on the activity leads to AndroidBridge::Started, which flattens the intent to
 * text, logs it and passes it to DesktopShare. Unsupported classes, fields and methods are logged
 * and give a null or empty result instead of throwing.
 */
#include "platform/device/AndroidBridge.h"

#include <filesystem>
#include <map>
#include <string>

#include "platform/core/Log.h"
#include "platform/device/DesktopShare.h"

namespace gt {

// One struct serves all the modelled classes. className decides which fields have a meaning: the
// intent fields for an Intent, text for a Uri or File, and none for the Activity.
struct JavaObjectData {
    std::string className;
    // An intent.
    std::string action;
    std::string type;
    std::vector<std::pair<std::string, JavaValue>> extras;
    // A URI's text, or a file's path.
    std::string text;
};

namespace {

constexpr const char* kIntent = "android.content.Intent";
constexpr const char* kUri = "android.net.Uri";
constexpr const char* kFile = "java.io.File";
constexpr const char* kActivity = "android.app.Activity";

const std::map<std::string, std::string>& IntentConstants() {
    static const std::map<std::string, std::string> constants{
        {"ACTION_SEND", "android.intent.action.SEND"},
        {"ACTION_CHOOSER", "android.intent.action.CHOOSER"},
        {"ACTION_VIEW", "android.intent.action.VIEW"},
        {"EXTRA_TEXT", "android.intent.extra.TEXT"},
        {"EXTRA_SUBJECT", "android.intent.extra.SUBJECT"},
        {"EXTRA_STREAM", "android.intent.extra.STREAM"},
        {"EXTRA_TITLE", "android.intent.extra.TITLE"},
        {"EXTRA_INTENT", "android.intent.extra.INTENT"},
    };
    return constants;
}

std::string IntentConstant(const char* name) {
    // Throws for a name missing from the table, so it is for names fixed in this code. Names from
    // callers go through JavaClass::Constant, which logs and returns an empty string instead.
    return IntentConstants().at(name);
}

std::vector<StartedIntent>& StartedLog() {
    // The one record behind Started, StartedIntents and ResetForTests. StartedIntents hands out a
    // reference to it, so later starts and resets show through that reference, and an element held
    // across a new start may dangle when the vector grows.
    static std::vector<StartedIntent> started;
    return started;
}

// The way to make a Uri or an Activity, which the public JavaObject constructor refuses.
std::shared_ptr<JavaObjectData> NewData(const std::string& className) {
    auto d = std::make_shared<JavaObjectData>();
    d->className = className;
    return d;
}

JavaValue Refused(const std::string& cls, const std::string& method) {
    Log::Errorf("Android bridge: %s has no method %s taking these arguments", cls.c_str(),
                method.c_str());
    return {};
}

const JavaValue* ExtraOf(const JavaObjectData& intent, const std::string& name) {
    // The result points into the intent's own list, so it must not be kept across a putExtra,
    // which can move the elements.
    for (const auto& [key, value] : intent.extras) {
        if (key == name) return &value;
    }
    return nullptr;
}

// An extra as the receiving app would read it back as text.
std::string TextOf(const JavaValue& v) {
    if (v.IsString()) return v.AsString();
    // A null object converts to false here and falls through to the null case below. Uri and File
    // answer toString; an Intent does not, so it logs a refusal and becomes empty text.
    if (JavaObject o = v.AsObject()) return o.Call("toString").AsString();
    if (v.IsNull()) return "";
    if (v.IsNumber()) {
        const float f = v.AsFloat();
        // Whole numbers lose their fraction: 3.0 gives "3", while 2.5 gives "2.500000". An int
        // takes the first branch and prints from AsInt, so its digits stay exact even where a
        // float would round it.
        return f == static_cast<float>(v.AsInt()) ? std::to_string(v.AsInt()) : std::to_string(f);
    }
    return v.AsBool() ? "true" : "false";
}

}  // namespace

// --- values -------------------------------------------------------------------------------

bool JavaValue::IsNull() const {
    // Null has two forms: no value at all, and an object handle with nothing behind it.
    if (const auto* o = std::get_if<JavaObject>(&v_)) return !*o;
    return std::holds_alternative<std::monostate>(v_);
}
bool JavaValue::AsBool() const {
    // No conversion from other types: the number 1 reads as false.
    const bool* b = std::get_if<bool>(&v_);
    return b && *b;
}
std::string JavaValue::AsString() const {
    const std::string* s = std::get_if<std::string>(&v_);
    return s ? *s : std::string();
}
int JavaValue::AsInt() const {
    if (const int* i = std::get_if<int>(&v_)) return *i;
    // Truncates toward zero, so 2.9 reads as 2.
    if (const float* f = std::get_if<float>(&v_)) return static_cast<int>(*f);
    return 0;
}
float JavaValue::AsFloat() const {
    if (const float* f = std::get_if<float>(&v_)) return *f;
    if (const int* i = std::get_if<int>(&v_)) return static_cast<float>(*i);
    return 0;
}
JavaObject JavaValue::AsObject() const {
    // Any other type gives an empty object, whose ClassName is "". That lets Call and CallStatic
    // test an argument's class in one expression without checking its type first.
    const JavaObject* o = std::get_if<JavaObject>(&v_);
    return o ? *o : JavaObject();
}

// --- objects ------------------------------------------------------------------------------

JavaObject::JavaObject(const std::string& className) : JavaObject(className, {}) {}

JavaObject::JavaObject(const std::string& className, const std::vector<JavaValue>& args) {
    const bool oneString = args.size() == 1 && args[0].IsString();
    if (className == kIntent && (args.empty() || oneString)) {
        data_ = NewData(className);
        if (oneString) data_->action = args[0].AsString();
    } else if (className == kFile && oneString) {
        data_ = NewData(className);
        data_->text = args[0].AsString();
    } else {
        // data_ stays empty, so the object is null and later calls on it are logged and return
        // null.
        Log::Errorf("Android bridge: cannot create %s with %zu arguments", className.c_str(),
                    args.size());
    }
}

std::string JavaObject::ClassName() const {
    return data_ ? data_->className : std::string();
}

JavaValue JavaObject::Get(const std::string& field) const {
    // None of the classes this build models has a public field the game reads.
    Log::Errorf("Android bridge: %s has no field %s", ClassName().c_str(), field.c_str());
    return {};
}

JavaValue JavaObject::Call(const std::string& method) {
    return Call(method, {});
}

JavaValue JavaObject::Call(const std::string& method, const std::vector<JavaValue>& args) {
    // Lets a chain of calls continue after a failed step, with a log line for each call on null.
    if (!data_) {
        Log::Errorf("Android bridge: %s called on a null object", method.c_str());
        return {};
    }
    JavaObjectData& d = *data_;
    const size_t n = args.size();
    if (d.className == kIntent) {
        // The setters return the intent itself, so calls chain as they do in Java.
        if (method == "setAction" && n == 1 && args[0].IsString()) {
            d.action = args[0].AsString();
            return *this;
        }
        if (method == "setType" && n == 1 && args[0].IsString()) {
            d.type = args[0].AsString();
            return *this;
        }
        // A null value is not stored; the call falls through to the refusal at the end.
        if (method == "putExtra" && n == 2 && args[0].IsString() && !args[1].IsNull()) {
            d.extras.emplace_back(args[0].AsString(), args[1]);
            return *this;
        }
        if (method == "getAction" && n == 0) return d.action;
        if (method == "getType" && n == 0) return d.type;
        if (method == "getStringExtra" && n == 1) {
            const JavaValue* v = ExtraOf(d, args[0].AsString());
            // An extra of another type reads as null, for example a Uri stored under EXTRA_STREAM.
            return v && v->IsString() ? *v : JavaValue();
        }
    } else if (d.className == kUri) {
        if ((method == "toString" || method == "getPath") && n == 0) {
            if (method == "toString") return d.text;
            const std::string scheme = "file://";
            return d.text.rfind(scheme, 0) == 0 ? d.text.substr(scheme.size()) : std::string();
        }
    } else if (d.className == kFile) {
        if (method == "exists" && n == 0) {
            // The error_code form makes a path that cannot be examined count as absent instead of
            // throwing.
            std::error_code ec;
            return !d.text.empty() && std::filesystem::exists(d.text, ec);
        }
        if (method == "getPath" && n == 0) return d.text;
        if (method == "getAbsolutePath" && n == 0) {
            std::error_code ec;
            // A relative path is resolved against the process's current directory; on failure the
            // path is returned as it was given.
            const auto abs = std::filesystem::absolute(d.text, ec);
            return ec ? d.text : abs.string();
        }
        if (method == "getName" && n == 0) return std::filesystem::path(d.text).filename().string();
        if (method == "toString" && n == 0) return d.text;
    } else if (d.className == kActivity) {
        // The class test also guarantees that Started gets a non-null intent, which it relies on.
        if (method == "startActivity" && n == 1 && args[0].AsObject().ClassName() == kIntent) {
            AndroidBridge::Started(args[0].AsObject());
            return {};
        }
    }
    // Unmatched names, argument counts and argument types from all the branches above end here.
    return Refused(d.className, method);
}

// --- classes ------------------------------------------------------------------------------

std::string JavaClass::Constant(const std::string& field) const {
    if (name_ == kIntent) {
        auto it = IntentConstants().find(field);
        if (it != IntentConstants().end()) return it->second;
    }
    Log::Errorf("Android bridge: %s has no constant %s", name_.c_str(), field.c_str());
    return "";
}

JavaValue JavaClass::CallStatic(const std::string& method,
                                const std::vector<JavaValue>& args) const {
    const size_t n = args.size();
    if (name_ == kUri && method == "parse" && n == 1 && args[0].IsString()) {
        auto d = NewData(kUri);
        // The text is kept exactly as given, without checking that it is a well-formed URI.
        d->text = args[0].AsString();
        return JavaObject(d);
    }
    if (name_ == kUri && method == "fromFile" && n == 1 &&
        args[0].AsObject().ClassName() == kFile) {
        auto d = NewData(kUri);
        d->text = "file://" + args[0].AsObject().Call("getAbsolutePath").AsString();
        return JavaObject(d);
    }
    if (name_ == kIntent && method == "createChooser" && n == 2 &&
        args[0].AsObject().ClassName() == kIntent) {
        // The chooser is an intent of its own that carries the one it offers.
        auto d = NewData(kIntent);
        d->action = IntentConstant("ACTION_CHOOSER");
        d->extras.emplace_back(IntentConstant("EXTRA_INTENT"), args[0]);
        // A null title adds no extra, and Started then records an empty chooser title.
        if (!args[1].IsNull()) d->extras.emplace_back(IntentConstant("EXTRA_TITLE"), args[1]);
        return JavaObject(d);
    }
    return Refused(name_, method);
}

// --- the activity -------------------------------------------------------------------------

bool StartedIntent::HasExtra(const std::string& name) const {
    for (const auto& e : extras) {
        if (e.first == name) return true;
    }
    return false;
}
std::string StartedIntent::Extra(const std::string& name) const {
    for (const auto& e : extras) {
        if (e.first == name) return e.second;
    }
    return "";
}

JavaObject AndroidBridge::CurrentActivity() {
    // Created on the first call and shared by all later ones.
    static const JavaObject activity(NewData(kActivity));
    return activity;
}

const std::vector<StartedIntent>& AndroidBridge::StartedIntents() {
    return StartedLog();
}

void AndroidBridge::ResetForTests() {
    StartedLog().clear();
}

void AndroidBridge::Started(const JavaObject& started) {
    StartedIntent rec;
    // Read without a null check, so callers must pass an object that has data.
    const JavaObjectData* intent = started.data_.get();
    if (intent->action == IntentConstant("ACTION_CHOOSER")) {
        const JavaValue* offered = ExtraOf(*intent, IntentConstant("EXTRA_INTENT"));
        const JavaValue* title = ExtraOf(*intent, IntentConstant("EXTRA_TITLE"));
        // A chooser is unwrapped one level: the record takes the offered intent's action, type and
        // extras, and keeps only the flag and title of the chooser. A chooser that offers nothing
        // is recorded as an ordinary intent.
        if (offered && offered->AsObject()) {
            rec.chooser = true;
            rec.chooserTitle = title ? TextOf(*title) : "";
            // The temporary handle ends with this statement, but the chooser's extra still owns
            // the data, so the raw pointer stays valid while started lives.
            intent = offered->AsObject().data_.get();
        }
    }
    rec.action = intent->action;
    rec.type = intent->type;
    for (const auto& [key, value] : intent->extras) rec.extras.emplace_back(key, TextOf(value));
    Log::Infof("Android bridge: start %s (%s, %zu extras)%s%s", rec.action.c_str(),
               rec.type.c_str(), rec.extras.size(), rec.chooser ? " in a chooser titled " : "",
               rec.chooserTitle.c_str());
    // Recorded before the share is performed, so the entry is already in the log while Perform
    // runs.
    StartedLog().push_back(rec);
    DesktopShare::Perform(rec);
}

}  // namespace gt
