#pragma once

#include <nlohmann/json.hpp>

#include <string>

// The keyboard document's text layout, the same for the same content so that two backups differ line by
// line where the keyboards do: two spaces of indentation per level, one object member or array item per
// line, except that a small object or array of plain values (an action, a key's assignment) stands on one
// line. Members keep the order they were added in.
std::string LayOutDocument(const nlohmann::ordered_json& document);
