#pragma once

#include <string>
#include <string_view>

namespace game {

// Builds one JSON value as text, on one line. Keys and values are written in the order given;
// commas are placed by the writer. Floats are written as the shortest text that reads back to the
// same float, integers as integers; a value JSON cannot hold (NaN, infinity) is written as null.
class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    // The key of the next value inside an object.
    JsonWriter& key(std::string_view name);

    JsonWriter& value(std::string_view text);
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(const std::string& text) { return value(std::string_view(text)); }
    JsonWriter& value(bool flag);
    JsonWriter& value(int number);
    JsonWriter& value(long long number);
    JsonWriter& value(unsigned long long number);
    JsonWriter& value(float number);
    JsonWriter& value(double number);
    JsonWriter& null();

    const std::string& text() const { return text_; }

private:
    void separate();
    template <class Number> JsonWriter& shortestNumber(Number number);

    std::string text_;
    // True right after an opening bracket or a key: the next value needs no comma.
    bool first_ = true;
};

// `text` as a JSON string literal, quotes included.
std::string jsonQuoted(std::string_view text);

} // namespace game
