#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// An attribute value as text: empty for an absent (null) one, as pugixml gives for a missing name.
inline const char* tmxText(const char* value) {
    return value != nullptr ? value : "";
}

// TMX files are parsed with none of pugixml's rewriting of text: references (parse_escapes), line
// ends (parse_eol) and whitespace in attribute values (parse_wconv_attribute). With all three off
// its scan of text (most of a map's bytes) takes a simpler path, and the whole parse of a map runs
// about a tenth faster. The reader rewrites text itself, as those options would have, wherever it
// takes text from the document. Maps nearly never need it ("&amp;" in a name, say), so all this
// costs is a look at the values the reader keeps or compares as text; numbers and layer data are
// looked at again only when they fail to read, and layer data does not care about line ends.
constexpr unsigned kTmxParseOptions = pugi::parse_cdata;

// `text` with its character references replaced exactly as pugixml's parse_escapes replaces them:
// the five named ones and numeric ones (written as UTF-8); a malformed one is kept as it is.
std::string tmxUnescaped(std::string_view text);

// An attribute value as pugixml's defaults give it: a tab or line break reads as a space ("\r\n" as
// one, as XML wants of attribute values), and references are replaced.
std::string tmxAttributeText(std::string_view raw);

// The position of the first '&' in the NUL-terminated `text`, or of its NUL.
inline const char* tmxFindReference(const char* text) {
    while (*text != 0 && *text != '&') {
        ++text;
    }
    return text;
}

// The position of the first character of an attribute value that needs rewriting (a reference, a
// tab or a line break), or of its NUL. Any control character stops it; rewriting leaves the others.
inline const char* tmxFindUnparsed(const char* text) {
    while (*text != '&' && static_cast<unsigned char>(*text) >= ' ') {
        ++text;
    }
    return text;
}

// Copies an attribute value (null reads as empty) into `out`, rewritten as pugixml would have.
inline void tmxAssign(std::string& out, const char* value) {
    const char* text = tmxText(value);
    const char* end = tmxFindUnparsed(text);
    if (*end == 0) {
        out.assign(text, end);
    } else {
        out = tmxAttributeText(text);
    }
}

// An attribute value (null reads as empty) rewritten as pugixml would have: itself when it needs
// nothing, else the rewritten text, kept in `storage`.
inline std::string_view tmxAttributeView(const char* value, std::string& storage) {
    const char* text = tmxText(value);
    const char* end = tmxFindUnparsed(text);
    if (*end == 0) {
        return {text, static_cast<std::size_t>(end - text)};
    }
    storage = tmxAttributeText(text);
    return storage;
}

// The element's text (its first text or CDATA child, as pugixml's text() finds it) into `out`, with
// line ends and references as pugixml's defaults would leave them.
void tmxAssignElementText(std::string& out, const pugi::xml_node& element);

} // namespace engine
