/*
 * Parses XML with pugixml and turns the parser's byte offsets into "label:line:column" positions
 * for log messages. Loading keeps the bytes and label, which later position lookups and fault
 * reports need, since pugixml gives only offsets.
 */
#include "engine/io/xml_document.h"

#include "engine/base/log.h"

#include <algorithm>

namespace engine {

// Counts newlines before the offset, clamped to the text; both numbers start at 1. In "ab\ncd",
// offset 4 gives "2:2". Columns count bytes, so a multi-byte UTF-8 character takes several.
std::string lineAndColumn(std::span<const std::uint8_t> text, std::ptrdiff_t offset) {
    const auto end = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(offset, 0, std::ssize(text)));
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return std::to_string(line) + ":" + std::to_string(end - lineStart + 1);
}

bool XmlDocument::load(std::span<const std::uint8_t> bytes, std::string label, unsigned options) {
    // Set before parsing, because the failure message below already uses both.
    bytes_ = bytes;
    label_ = std::move(label);
    // Bytes go in as UTF-8 so that pugixml's offsets are offsets into our own buffer.
    const pugi::xml_parse_result result =
        document_.load_buffer(bytes.data(), bytes.size(), options, pugi::encoding_utf8);
    if (!result) {
        log(label_ + ":" + lineAndColumn(bytes_, result.offset) + ": " + result.description());
        return false;
    }
    return true;
}

std::string XmlDocument::where(const pugi::xml_node& node) const {
    std::ptrdiff_t offset = node.offset_debug();
    // A negative offset means pugixml knows no position, as for an empty node.
    if (offset < 0) {
        return label_;
    }
    // pugixml points at an element's name; an editor's reader expects the '<' before it.
    if (node.type() == pugi::node_element && offset > 0 && offset <= std::ssize(bytes_) &&
        bytes_[static_cast<std::size_t>(offset - 1)] == '<') {
        --offset;
    }
    return label_ + ":" + lineAndColumn(bytes_, offset);
}

void XmlDocument::fault(const pugi::xml_node& node, std::string_view reason) const {
    std::string line = where(node);
    line += ": ";
    line += reason;
    log(line);
}

} // namespace engine
