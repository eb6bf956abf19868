#pragma once

#include <optional>

namespace engine::jni {

// What became of a call into a static Java method.
enum class CallOutcome {
    // The method ran and returned.
    Returned,
    // The class or the method (by name and signature) is not there: nothing ran.
    Missing,
    // The method ran and threw; the exception was cleared and logged.
    Threw,
    // There is no VM to call into.
    NoVM,
};

// Calls the static method `method` of signature ()V on the class `className` ("org/jadedash/Name").
// The class and the method are looked up at every call and nothing is kept, and no Java exception is
// ever left pending: a missing class or method, or a method that throws, is cleared at once.
CallOutcome callStaticVoid(const char* className, const char* method);

// As callStaticVoid for a method of signature ()Z; the answer when it returned, nothing otherwise.
std::optional<bool> callStaticBoolean(const char* className, const char* method,
                                      CallOutcome* outcome = nullptr);

} // namespace engine::jni
