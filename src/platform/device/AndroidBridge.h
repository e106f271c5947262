#pragma once
// The bridge to Android's own classes, shaped like a JNI wrapper: objects created by
// class name, class constants read by name, methods called by name with a list of
// arguments. The game builds its share intents through it exactly as it would on a phone.
//
// This build has no Java machine: the bridge models the few classes the game uses
// ("android.content.Intent", "android.net.Uri", "java.io.File" and the current activity)
// and records every intent the activity is asked to start, so tests read exactly what a
// phone would receive. The desktop then does the nearest thing a desktop player expects
// (see DesktopShare): the intent's text goes to the clipboard and a file it attaches is
// saved under the user data folder. An unknown class, constant or method is logged and
// answered with null, as a failed JNI lookup leaves the game going.
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace gt {

class JavaValue;
struct JavaObjectData;

// A reference to an Android object; copies refer to the same object. Default: null.
class JavaObject {
public:
    JavaObject() = default;
    // (Overloads rather than default arguments: JavaValue is not complete here yet.)
    explicit JavaObject(const std::string& className);
    explicit JavaObject(const std::string& className, const std::vector<JavaValue>& args);

    explicit operator bool() const { return data_ != nullptr; }
    bool operator==(const JavaObject& other) const { return data_ == other.data_; }
    std::string ClassName() const;
    // Calls an instance method; a method returning nothing answers null.
    JavaValue Call(const std::string& method);
    JavaValue Call(const std::string& method, const std::vector<JavaValue>& args);
    // Reads a public field ("density" of a DisplayMetrics); null when there is none.
    JavaValue Get(const std::string& field) const;

private:
    friend class JavaClass;
    friend class AndroidBridge;
    explicit JavaObject(std::shared_ptr<JavaObjectData> data) : data_(std::move(data)) {}
    std::shared_ptr<JavaObjectData> data_;
};

// An argument or a result: null, a boolean, a number, a string or an object.
class JavaValue {
public:
    JavaValue() = default;
    JavaValue(bool b) : v_(b) {}
    JavaValue(int i) : v_(i) {}
    JavaValue(float f) : v_(f) {}
    JavaValue(const char* s) : v_(std::string(s)) {}
    JavaValue(std::string s) : v_(std::move(s)) {}
    JavaValue(JavaObject o) : v_(std::move(o)) {}

    bool IsNull() const;
    bool IsString() const { return std::holds_alternative<std::string>(v_); }
    bool IsObject() const { return std::holds_alternative<JavaObject>(v_); }
    bool IsNumber() const {
        return std::holds_alternative<int>(v_) || std::holds_alternative<float>(v_);
    }
    bool AsBool() const;           // false unless a true boolean
    std::string AsString() const;  // empty unless a string
    int AsInt() const;             // 0 unless a number
    float AsFloat() const;         // 0 unless a number
    JavaObject AsObject() const;   // null unless an object

private:
    std::variant<std::monostate, bool, int, float, std::string, JavaObject> v_;
};

// A class: its constants ("ACTION_SEND") and its static methods ("parse", "createChooser").
class JavaClass {
public:
    explicit JavaClass(std::string className) : name_(std::move(className)) {}
    const std::string& Name() const { return name_; }
    // A string constant of the class; empty (and a log line) when it has none of that name.
    std::string Constant(const std::string& field) const;
    JavaValue CallStatic(const std::string& method, const std::vector<JavaValue>& args = {}) const;

private:
    std::string name_;
};

// An intent as the activity was asked to start it: what a phone's share sheet receives.
struct StartedIntent {
    std::string action;
    std::string type;
    // Extras in the order they were put; a URI extra reads as its text.
    std::vector<std::pair<std::string, std::string>> extras;
    bool chooser = false;      // started through "createChooser"
    std::string chooserTitle;  // the chooser's title
    bool HasExtra(const std::string& name) const;
    std::string Extra(const std::string& name) const;  // empty when absent
};

class AndroidBridge {
public:
    // The game's activity, on which intents are started ("startActivity").
    static JavaObject CurrentActivity();
    // Every intent started in this run, oldest first.
    static const std::vector<StartedIntent>& StartedIntents();
    static void ResetForTests();

private:
    friend class JavaObject;
    static void Started(const JavaObject& intent);
};

}  // namespace gt
