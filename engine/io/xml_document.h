#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// A parsed XML file together with what is needed to point at a place in it: the name to report
// and the bytes it was read from, so an element's byte offset can be turned into line and column.
// The bytes are not copied: they must stay alive as long as `where` and `fault` are used.
class XmlDocument {
public:
    // pugixml's defaults, and a text that is only whitespace is kept when it is an element's only
    // content (a plist string of spaces).
    static constexpr unsigned kDefaultOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;

    // Parses `bytes` with pugixml's parse `options`; on a syntax error logs one line
    // "label:line:column: reason" and returns false.
    bool load(std::span<const std::uint8_t> bytes, std::string label, unsigned options = kDefaultOptions);

    pugi::xml_node root() const { return document_.document_element(); }
    const std::string& label() const { return label_; }

    // "label:line:column" of `node`, or just the label when pugixml cannot tell where the node is.
    std::string where(const pugi::xml_node& node) const;
    // Logs one line "label:line:column: reason" about `node`.
    void fault(const pugi::xml_node& node, std::string_view reason) const;

private:
    pugi::xml_document document_;
    std::span<const std::uint8_t> bytes_;
    std::string label_;
};

// "line:column" (both from 1, column counted in bytes) of byte `offset` in `text`.
std::string lineAndColumn(std::span<const std::uint8_t> text, std::ptrdiff_t offset);

} // namespace engine
