/*
 * Reads an XML property list into a tree of PlistValue. loadPlist() finds and reads the file,
 * parsePlist() has the bytes parsed as XML, and PlistReader then walks the elements, with read()
 * choosing a reader by element name and the dict and array readers calling back into it for their
 * contents. An empty optional means failure at every stage, and one bad value anywhere discards
 * the whole list.
 */
#include "engine/io/plist.h"

#include "engine/base/log.h"
#include "engine/io/base64.h"
#include "engine/io/resource_paths.h"
#include "engine/io/xml_document.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Deeper nesting than this is refused rather than risking the stack on a hostile file; real
// property lists (sheets, tunables) nest three or four levels.
constexpr int kMaxDepth = 200;

// Returns a view into the argument, so the text behind it must outlive the result. For "  42\n"
// the first kept index is 2 and the last 3, giving a length of 2; text that is all space gives an
// empty view.
std::string_view trimmed(std::string_view text) {
    constexpr std::string_view space = " \t\r\n";
    const auto first = text.find_first_not_of(space);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// All character data inside an element, CDATA sections included.
std::string textOf(const pugi::xml_node& element) {
    // A comment or CDATA section splits the text into several nodes, so the pieces are joined in
    // document order: a<![CDATA[b]]> reads as "ab". Text inside child elements is not collected.
    std::string text;
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            text += child.value();
        }
    }
    return text;
}

// Walks one loaded document recursively. It keeps only a reference, so the document must outlive
// the reader.
class PlistReader {
public:
    explicit PlistReader(const XmlDocument& document) : document_(document) {}

    std::optional<PlistValue> readDocument() {
        pugi::xml_node root = document_.root();
        if (std::strcmp(root.name(), "plist") != 0) {
            // A bare value as the root is accepted: some tools leave out the <plist> wrapper.
            return read(root, 0);
        }
        // Skips comments and loose text to reach the first real element.
        pugi::xml_node value =
            root.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
        if (!value) {
            return fail(root, "the plist holds no value");
        }
        if (value.next_sibling() && value.next_sibling().type() == pugi::node_element) {
            return fail(value.next_sibling(), "the plist holds more than one value");
        }
        return read(value, 0);
    }

private:
    // Reports the fault at the node it concerns and returns the empty result, so callers can
    // report and leave in one statement.
    std::optional<PlistValue> fail(const pugi::xml_node& node, std::string_view reason) {
        document_.fault(node, reason);
        return std::nullopt;
    }

    std::optional<PlistValue> read(const pugi::xml_node& node, int depth) {
        // The outermost value has depth 0 and each dict or array adds one, so a value at depth 200
        // is still read and one at 201 is refused.
        if (depth > kMaxDepth) {
            return fail(node, "values are nested too deeply");
        }
        const std::string_view name = node.name();
        if (name == "dict") {
            return readDict(node, depth);
        }
        if (name == "array") {
            return readArray(node, depth);
        }
        if (name == "string") {
            // Strings keep their surrounding whitespace, unlike numbers and dates, which are
            // trimmed.
            return PlistValue::string(textOf(node));
        }
        if (name == "integer") {
            return readInteger(node);
        }
        if (name == "real") {
            return readReal(node);
        }
        // The element name alone is the value; anything inside the element is ignored.
        if (name == "true" || name == "false") {
            return PlistValue::boolean(name == "true");
        }
        if (name == "date") {
            // The date stays as text and its format is not checked here.
            return PlistValue::date(std::string(trimmed(textOf(node))));
        }
        if (name == "data") {
            auto bytes = decodeBase64(textOf(node));
            if (!bytes) {
                return fail(node, "<data> is not valid base64");
            }
            return PlistValue::data(std::move(*bytes));
        }
        return fail(node, "unknown element <" + std::string(name) + ">");
    }

    std::optional<PlistValue> readDict(const pugi::xml_node& node, int depth) {
        PlistValue dict = PlistValue::dict();
        // Holds the key still waiting for its value; a null node means that a key must come next.
        pugi::xml_node pendingKey;
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() != pugi::node_element) {
                continue;
            }
            const bool isKey = std::strcmp(child.name(), "key") == 0;
            // Keys and values must alternate. The two sides are equal in just the two wrong cases:
            // a second key while one is waiting, or a value while none is.
            if (isKey == static_cast<bool>(pendingKey)) {
                return fail(child, isKey ? "<key> without a value" : "value without a <key>");
            }
            if (isKey) {
                pendingKey = child;
                continue;
            }
            auto value = read(child, depth + 1);
            // The failure was reported where it arose, so it is passed up without a second
            // message.
            if (!value) {
                return std::nullopt;
            }
            dict.set(textOf(pendingKey), std::move(*value));
            // Clears the waiting key, so that the next element has to be a key again.
            pendingKey = pugi::xml_node();
        }
        // The loop cannot notice a key that comes last, since no later element follows to expose
        // it.
        if (pendingKey) {
            return fail(pendingKey, "<key> without a value");
        }
        return dict;
    }

    std::optional<PlistValue> readArray(const pugi::xml_node& node, int depth) {
        PlistValue array = PlistValue::array();
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() != pugi::node_element) {
                continue;
            }
            auto value = read(child, depth + 1);
            if (!value) {
                return std::nullopt;
            }
            array.append(std::move(*value));
        }
        return array;
    }

    // Succeeds only if the whole text is one number that fits the type. "12px" stops early and is
    // refused, as is "1.5" for an integer, and a value out of range returns an error code.
    template <class Number> static bool parseNumber(std::string_view text, Number& number) {
        // std::from_chars does not accept a leading plus sign, so it is removed first and "+5"
        // reads as 5.
        if (!text.empty() && text.front() == '+') {
            text.remove_prefix(1);
        }
        const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
        return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
    }

    std::optional<PlistValue> readInteger(const pugi::xml_node& node) {
        const std::string text = textOf(node);
        std::int64_t number = 0;
        // The trimmed view points into `text`, which therefore has to be a named variable and not
        // a temporary.
        if (!parseNumber(trimmed(text), number)) {
            return fail(node, "<integer> holds \"" + text + "\", not a 64-bit integer");
        }
        return PlistValue::integer(number);
    }

    std::optional<PlistValue> readReal(const pugi::xml_node& node) {
        const std::string text = textOf(node);
        double number = 0;
        if (!parseNumber(trimmed(text), number)) {
            return fail(node, "<real> holds \"" + text + "\", not a number");
        }
        // "nan" and "inf" read as numbers; no value of a list is meant to be one.
        if (!std::isfinite(number)) {
            return fail(node, "<real> holds \"" + text + "\", not a finite number");
        }
        return PlistValue::real(number);
    }

    const XmlDocument& document_;
};

} // namespace

// Expects the bytes of a complete document; `label` is the name handed to the XML loader for it.
std::optional<PlistValue> parsePlist(std::span<const std::uint8_t> bytes, const std::string& label) {
    XmlDocument document;
    if (!document.load(bytes, label)) {
        return std::nullopt;
    }
    return PlistReader(document).readDocument();
}

// Looks the name up through the shared resource paths and parses the file found there, using its
// full path as the label.
std::optional<PlistValue> loadPlist(std::string_view name) {
    const ResourcePaths& paths = ResourcePaths::shared();
    const std::string path = paths.fullPathFor(name);
    if (path.empty()) {
        // An empty path is logged as a missing file only if the name itself is acceptable; for
        // other names this function returns empty without a message of its own.
        if (ResourcePaths::isAcceptableName(name)) {
            log(std::string(name) + ": property list not found");
        }
        return std::nullopt;
    }
    const auto bytes = ResourcePaths::readPath(path);
    // A path was found but its contents could not be read, which gets a message distinct from a
    // missing file.
    if (!bytes) {
        log(path + ": property list cannot be read");
        return std::nullopt;
    }
    return parsePlist(*bytes, path);
}

} // namespace engine
