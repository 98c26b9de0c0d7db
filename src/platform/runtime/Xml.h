#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zubrix {

// A read-only XML element, cheap to copy; it keeps its document alive. The default value is no element:
// it is false, and has no attributes and no children.
class Xml {
public:
    Xml() = default;

    // The root element. Throws when the text is not well-formed.
    static Xml parse(std::string_view text);

    explicit operator bool() const { return element != nullptr; }

    std::string name() const;
    std::string text() const;

    bool hasAttribute(const char* name) const;
    // Empty when absent.
    std::string attribute(const char* name) const;
    // The fallback when absent or empty; throws when it is not a finite number.
    double number(const char* name, double fallback = 0) const;

    // The first child of that name, or no element.
    Xml child(const char* name) const;
    std::vector<Xml> children(const char* name) const;
    std::vector<Xml> children() const;

private:
    explicit Xml(std::shared_ptr<void> element) : element(std::move(element)) {}

    std::shared_ptr<void> element;
};

}  // namespace zubrix
