#pragma once

#include "model/KeyAction.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The texts of launch-program and text-block keys, one entry per key record. They never reach the
// keyboard; profile files keep them in their text pool. An entry's byte length counts its terminator, so
// an empty text that is present (2 bytes) differs from no text (0 bytes), as it does in a file.
class TextTable {
public:
    // Stores the text up to its first NUL. A record outside the table is ignored.
    void Set(int record, std::u16string_view text);
    void Clear(int record);
    void ClearAll();

    // nullopt when the record has no text (or is outside the table).
    std::optional<std::u16string_view> Text(int record) const;

private:
    std::array<std::optional<std::u16string>, kKeyRecordCount> m_texts;
};
