#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace km {

class JavaHandle;

// A Java object or class handed out by the bridge; null stands for Java's
// null (and for a class that does not exist).
using JavaObject = std::shared_ptr<JavaHandle>;
using JavaClass = std::shared_ptr<JavaHandle>;

// One argument or result of a Java call: nothing (void or null), a boolean,
// an int, a float, a string or an object.
using JavaValue = std::variant<std::monostate, bool, int32_t, float, std::string, JavaObject>;

// A failed Java call; what() is the Java side's message.
class JavaException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A Java object or class. Calling a class calls its static method of that
// name. A failure throws JavaException with the Java message.
class JavaHandle
{
public:
    virtual ~JavaHandle() = default;
    virtual JavaValue Call(const std::string& method, const std::vector<JavaValue>& arguments) = 0;
    JavaValue Call(const std::string& method) { return Call(method, {}); }
};

// What a platform's Java side offers: its classes by name and the app's
// current activity.
class JavaBridgeBackend
{
public:
    virtual ~JavaBridgeBackend() = default;
    // nullptr when there is no class of that name.
    virtual JavaClass FindClass(const std::string& name) = 0;
    // nullptr when there is no activity (the desktop).
    virtual JavaObject CurrentActivity() = 0;
};

// The bridge to the app's Java side: classes by name, static and instance
// calls, the current activity, and messages from the Java side to an
// operation of a named scene object carrying one string. On the desktop the
// app's own Java classes are implemented in C++ (DesktopJavaBridge); tests
// install a scripted backend.
class JavaBridge
{
public:
    // The backend in use: the one set, else the desktop's.
    static JavaBridgeBackend& backend();
    // Replaces the backend (tests); nullptr goes back to the default.
    static void SetBackend(std::unique_ptr<JavaBridgeBackend> backend);

    static JavaClass FindClass(const std::string& name);
    static JavaObject CurrentActivity();

    // A message from the Java side, from any thread: at the start of the
    // next frame the scene object named `objectName` receives `operation`
    // with `argument` (a std::string) on the main thread. A message for an
    // object that does not exist, or that no component of it accepts, is
    // logged and dropped.
    static void SendMessage(std::string objectName, std::string operation, std::string argument);
    // Frame loop use: delivers the messages sent before this call.
    static void DeliverMessages();

    // A result read as the type a caller expects; a result of another type
    // throws JavaException naming the method.
    static bool AsBool(const JavaValue& value, const std::string& method);
    static int32_t AsInt(const JavaValue& value, const std::string& method);
    static float AsFloat(const JavaValue& value, const std::string& method);
    static std::string AsString(const JavaValue& value, const std::string& method);
    // A null object is a result too.
    static JavaObject AsObject(const JavaValue& value, const std::string& method);

    // Back to the default backend, with no message waiting (used between tests).
    static void Reset();
};

} // namespace km
