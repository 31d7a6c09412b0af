#include "document/DocumentLayout.h"

#include <algorithm>

namespace {

// A key's assignment or a macro action: few enough plain values to read at a glance on one line. Larger
// ones (a lighting record, a table of key colours) stand one value a line, so a diff names the value.
constexpr std::size_t kMostOnOneLine = 6;

bool HoldsOnlyPlainValues(const nlohmann::ordered_json& value)
{
    return value.size() <= kMostOnOneLine &&
           std::none_of(value.begin(), value.end(),
                        [](const nlohmann::ordered_json& item) { return item.is_structured(); });
}

// Strings are already valid UTF-8 (the writer made them from QString), so the strict handler never throws.
std::string Plain(const nlohmann::ordered_json& value)
{
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::strict);
}

void LayOut(const nlohmann::ordered_json& value, int depth, std::string& text)
{
    if (!value.is_structured()) {
        text += Plain(value);
        return;
    }
    const bool object = value.is_object();
    const bool oneLine = value.empty() || HoldsOnlyPlainValues(value);
    const std::string inner =
        oneLine ? std::string(" ") : '\n' + std::string(static_cast<std::size_t>(2 * (depth + 1)), ' ');
    const std::string outer =
        oneLine ? std::string(value.empty() ? "" : " ") : '\n' + std::string(static_cast<std::size_t>(2 * depth), ' ');
    text += object ? '{' : '[';
    bool first = true;
    for (auto item = value.begin(); item != value.end(); ++item) {
        text += first ? inner : ',' + inner;
        first = false;
        if (object)
            text += Plain(nlohmann::ordered_json(item.key())) + ": ";
        LayOut(item.value(), depth + 1, text);
    }
    text += outer + (object ? '}' : ']');
}

}  // namespace

std::string LayOutDocument(const nlohmann::ordered_json& document)
{
    std::string text;
    LayOut(document, 0, text);
    text += '\n';
    return text;
}
