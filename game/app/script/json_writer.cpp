/*
 * Builds JSON by appending to one string, with the single flag first_ telling whether the next
 * item goes without a comma. Opening a container or writing a key sets it; writing a value or
 * closing a container clears it. Nesting is not tracked, so callers must pair each begin with its
 * end and put a key before each value in an object.
 */
#include "game/app/script/json_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace game {

std::string jsonQuoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x",
                              static_cast<unsigned>(static_cast<unsigned char>(c)));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

void JsonWriter::separate() {
    if (!first_) {
        text_ += ',';
    }
    first_ = false;
}

JsonWriter& JsonWriter::beginObject() {
    separate();
    text_ += '{';
    first_ = true;
    return *this;
}

// Clearing the flag makes the closed container count as an item of its parent, even when it was
// empty, so the next sibling gets its comma.
JsonWriter& JsonWriter::endObject() {
    text_ += '}';
    first_ = false;
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    separate();
    text_ += '[';
    first_ = true;
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    text_ += ']';
    first_ = false;
    return *this;
}

// Setting the flag again keeps a comma from landing between the colon and the value. Two pairs
// thus come out as {"a":1,"b":2}: the value 1 clears the flag, and key b then writes the comma.
JsonWriter& JsonWriter::key(std::string_view name) {
    separate();
    text_ += jsonQuoted(name);
    text_ += ':';
    first_ = true;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
    separate();
    text_ += jsonQuoted(text);
    return *this;
}

JsonWriter& JsonWriter::value(bool flag) {
    separate();
    text_ += flag ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::value(int number) {
    return value(static_cast<long long>(number));
}

JsonWriter& JsonWriter::value(long long number) {
    separate();
    text_ += std::to_string(number);
    return *this;
}

JsonWriter& JsonWriter::value(unsigned long long number) {
    separate();
    text_ += std::to_string(number);
    return *this;
}

// Each kind is written as the shortest text that reads back to it, so a float's 0.1 stays "0.1"
// rather than the double closest to it; a number JSON cannot hold is written as null.
template <class Number> JsonWriter& JsonWriter::shortestNumber(Number number) {
    // This test comes before separate() because null() calls it itself; a second call would write
    // a stray comma.
    if (!std::isfinite(number)) {
        return null();
    }
    separate();
    // The longest shortest-form double takes 24 characters, so 32 is enough and the error code
    // needs no check. to_chars writes no terminator, hence the append up to its end pointer.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    text_.append(buffer, result.ptr);
    return *this;
}

JsonWriter& JsonWriter::value(float number) {
    return shortestNumber(number);
}

JsonWriter& JsonWriter::value(double number) {
    return shortestNumber(number);
}

JsonWriter& JsonWriter::null() {
    separate();
    text_ += "null";
    return *this;
}

} // namespace game
