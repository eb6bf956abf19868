#include "engine/tilemap/tmx_text.h"

#include "engine/tilemap/tmx_xml.h"

#include <string>

namespace engine {
namespace {

// "&#65;" or "&#x41;", written as UTF-8 the way pugixml writes any code (even one past Unicode).
// Returns how many characters it took, or 0 for a malformed one.
std::size_t replaceNumericReference(std::string_view text, std::string& out) {
    const bool hex = text.size() > 2 && text[2] == 'x';
    std::size_t i = hex ? 3 : 2;
    unsigned code = 0; // wraps on absurd lengths, as pugixml's does
    const std::size_t first = i;
    for (; i < text.size() && text[i] != ';'; ++i) {
        const unsigned c = static_cast<unsigned char>(text[i]);
        if (c - '0' < 10) {
            code = code * (hex ? 16 : 10) + (c - '0');
        } else if (hex && ((c | ' ') - 'a') < 6) {
            code = code * 16 + ((c | ' ') - 'a' + 10);
        } else {
            return 0;
        }
    }
    if (i == first || i == text.size()) {
        return 0;
    }
    const auto byte = [&](unsigned value) { out += static_cast<char>(static_cast<unsigned char>(value)); };
    if (code < 0x80) {
        byte(code);
    } else if (code < 0x800) {
        byte(0xC0 | (code >> 6));
        byte(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        byte(0xE0 | (code >> 12));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    } else {
        byte(0xF0 | (code >> 18));
        byte(0x80 | ((code >> 12) & 0x3F));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    }
    return i + 1;
}

// One character reference at `text` (which starts with '&'), replaced the way pugixml replaces it.
// Returns how many characters it took, or 0 when it is not one pugixml would replace.
std::size_t replaceReference(std::string_view text, std::string& out) {
    const auto at = [&](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
    const auto named = [&](std::string_view rest, char replacement) -> std::size_t {
        if (text.substr(1, rest.size()) != rest) {
            return 0;
        }
        out += replacement;
        return rest.size() + 1;
    };
    switch (at(1)) {
    case '#':
        return replaceNumericReference(text, out);
    case 'a':
        return at(2) == 'm' ? named("amp;", '&') : named("apos;", '\'');
    case 'g':
        return named("gt;", '>');
    case 'l':
        return named("lt;", '<');
    case 'q':
        return named("quot;", '"');
    default:
        return 0;
    }
}

// "\r\n" and a lone "\r" as "\n", as pugixml's parse_eol turns them in text.
std::string withUnixLineEnds(const char* text) {
    std::string out;
    for (; *text != 0; ++text) {
        if (*text != '\r') {
            out += *text;
        } else if (text[1] != '\n') {
            out += '\n';
        }
    }
    return out;
}

} // namespace

std::string tmxUnescaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t taken = text[i] == '&' ? replaceReference(text.substr(i), out) : 0;
        if (taken == 0) {
            out += text[i++];
        } else {
            i += taken;
        }
    }
    // pugixml writes "&#0;" as a NUL, where every reader of its text stops.
    out.resize(std::char_traits<char>::length(out.c_str()));
    return out;
}

std::string tmxAttributeText(std::string_view raw) {
    std::string spaced;
    spaced.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') {
            ++i;
        }
        spaced += c == '\t' || c == '\n' || c == '\r' ? ' ' : c;
    }
    return tmxUnescaped(spaced);
}

void tmxAssignElementText(std::string& out, const pugi::xml_node& element) {
    for (const pugi::xml_node child : tmxEachChild(element)) {
        const pugi::xml_node_type type = child.type();
        if (type == pugi::node_pcdata || type == pugi::node_cdata) {
            out = withUnixLineEnds(child.value());
            // References are not replaced inside CDATA.
            if (type == pugi::node_pcdata && *tmxFindReference(out.c_str()) != 0) {
                out = tmxUnescaped(out);
            }
            return;
        }
    }
    out.clear();
}

} // namespace engine
