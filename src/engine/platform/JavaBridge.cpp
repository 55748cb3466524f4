/*
 * Passes calls to the Java side to one replaceable backend and carries messages back from it.
 * Calls run directly on the caller's thread, while messages wait in a queue under a mutex until
 * DeliverMessages hands them to scene objects. The As functions read one type out of a call's
 * result or throw. The shared state is a function-local static, built on first use.
 */
#include "engine/platform/JavaBridge.h"

#include "engine/Log.h"
#include "engine/platform/DesktopJavaBridge.h"
#include "engine/scene/SceneObject.h"

#include <any>
#include <mutex>

namespace km {

namespace {

struct Message
{
    std::string objectName;
    std::string operation;
    std::string argument;
};

struct BridgeState
{
    std::unique_ptr<JavaBridgeBackend> set;
    DesktopJavaBridge desktop;
    std::mutex mutex; // the message queue is filled from the Java side's threads
    std::vector<Message> messages;
};

BridgeState& State()
{
    static BridgeState state;
    return state;
}

template <typename T>
T As(const JavaValue& value, const std::string& method, const char* expected)
{
    // The held type must match exactly, with no conversion: an int32_t 1 read as a float or a bool
    // throws.
    if (const T* result = std::get_if<T>(&value))
        return *result;
    throw JavaException("ClassCastException: " + method + " did not return " + expected);
}

} // namespace

JavaBridgeBackend& JavaBridge::backend()
{
    BridgeState& state = State();
    return state.set ? *state.set : state.desktop;
}

void JavaBridge::SetBackend(std::unique_ptr<JavaBridgeBackend> backend) { State().set = std::move(backend); }

JavaClass JavaBridge::FindClass(const std::string& name) { return backend().FindClass(name); }

JavaObject JavaBridge::CurrentActivity() { return backend().CurrentActivity(); }

void JavaBridge::SendMessage(std::string objectName, std::string operation, std::string argument)
{
    BridgeState& state = State();
    std::lock_guard lock(state.mutex);
    state.messages.push_back({std::move(objectName), std::move(operation), std::move(argument)});
}

void JavaBridge::DeliverMessages()
{
    std::vector<Message> messages;
    {
        BridgeState& state = State();
        std::lock_guard lock(state.mutex);
        // Swapping empties the queue under the lock and lets delivery run without it. A receiver
        // that sends a message while handling one would otherwise lock the same mutex twice; its
        // message now waits for the next delivery.
        messages.swap(state.messages);
    }
    for (const Message& message : messages)
    {
        // Looked up anew for each message, since handling an earlier one may have created or
        // destroyed the object.
        SceneObject* receiver = SceneObject::Find(message.objectName);
        if (!receiver)
        {
            Log::Warning("Java message " + message.operation + " for the unknown object \"" + message.objectName +
                         "\" dropped");
            continue;
        }
        // The argument travels as a std::string inside std::any, so a receiver has to cast it back
        // to exactly that type.
        receiver->SendMessage(message.operation, std::any(message.argument), SendMessageOptions::RequireReceiver);
    }
}

bool JavaBridge::AsBool(const JavaValue& value, const std::string& method) { return As<bool>(value, method, "a boolean"); }

int32_t JavaBridge::AsInt(const JavaValue& value, const std::string& method)
{
    return As<int32_t>(value, method, "an int");
}

float JavaBridge::AsFloat(const JavaValue& value, const std::string& method)
{
    return As<float>(value, method, "a float");
}

std::string JavaBridge::AsString(const JavaValue& value, const std::string& method)
{
    return As<std::string>(value, method, "a string");
}

JavaObject JavaBridge::AsObject(const JavaValue& value, const std::string& method)
{
    // A void or null result becomes a null pointer here, because As would throw on it; a
    // JavaObject that is itself null passes through As unchanged.
    if (std::holds_alternative<std::monostate>(value))
        return nullptr;
    return As<JavaObject>(value, method, "an object");
}

void JavaBridge::Reset()
{
    BridgeState& state = State();
    state.set.reset();
    state.desktop = DesktopJavaBridge();
    std::lock_guard lock(state.mutex);
    state.messages.clear();
}

} // namespace km
