/*
 * Reads XML through pugixml and hides that library behind untyped shared pointers. Each element
 * points at its own node but shares ownership of the whole document, so a child stays valid after
 * its parent and the root are gone. Lookups on no element fall through to pugixml's null node,
 * which answers with empty values.
 */
#include "platform/runtime/Xml.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include <fmt/core.h>
#include <pugixml.hpp>

namespace zubrix {
namespace {

// The pointer must come from internal_object(), since the cast back is unchecked. A null pointer
// makes a null node, not an error.
pugi::xml_node nodeOf(const std::shared_ptr<void>& element) {
    return pugi::xml_node(static_cast<pugi::xml_node_struct*>(element.get()));
}

}  // namespace

Xml Xml::parse(std::string_view text) {
    auto document = std::make_shared<pugi::xml_document>();
    // load_buffer() works on a copy, so the text may go away after parsing and needs no closing
    // zero.
    const auto result = document->load_buffer(text.data(), text.size());
    if (!result)
        throw std::runtime_error(
            fmt::format("Not well-formed XML at {}: {}", result.offset, result.description()));
    const pugi::xml_node root = document->document_element();
    if (!root) throw std::runtime_error("XML without an element");
    // This shared_ptr constructor owns the document while pointing at the root node; the node
    // itself is never deleted through it.
    return Xml(std::shared_ptr<void>(document, root.internal_object()));
}

std::string Xml::name() const {
    return nodeOf(element).name();
}

// This is the element's first piece of character data only, not the joined text of everything
// below it.
std::string Xml::text() const {
    return nodeOf(element).text().get();
}

bool Xml::hasAttribute(const char* name) const {
    return static_cast<bool>(nodeOf(element).attribute(name));
}

std::string Xml::attribute(const char* name) const {
    return nodeOf(element).attribute(name).value();
}

double Xml::number(const char* name, double fallback) const {
    const std::string_view text = nodeOf(element).attribute(name).value();
    if (text.empty()) return fallback;
    // from_chars ignores the locale, and a leading "+" is the only form it lacks.
    const std::string_view digits = text.front() == '+' ? text.substr(1) : text;
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The test of the end refuses "12px", which from_chars would read as 12. The test for finite
    // values refuses "inf" and "nan", which it accepts.
    if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value))
        throw std::runtime_error(
            fmt::format("The attribute {} of <{}> is not a number: \"{}\"", name, this->name(), text));
    return value;
}

Xml Xml::child(const char* name) const {
    const pugi::xml_node found = nodeOf(element).child(name);
    return found ? Xml(std::shared_ptr<void>(element, found.internal_object())) : Xml();
}

std::vector<Xml> Xml::children(const char* name) const {
    std::vector<Xml> found;
    for (const auto node : nodeOf(element).children(name))
        found.push_back(Xml(std::shared_ptr<void>(element, node.internal_object())));
    return found;
}

std::vector<Xml> Xml::children() const {
    std::vector<Xml> found;
    for (const auto node : nodeOf(element).children()) {
        // Text and comments are nodes too, and are passed over here.
        if (node.type() == pugi::node_element)
            found.push_back(Xml(std::shared_ptr<void>(element, node.internal_object())));
    }
    return found;
}

}  // namespace zubrix
