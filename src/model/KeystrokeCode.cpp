#include "model/KeystrokeCode.h"

#include "model/KeyLookup.h"

namespace {

constexpr KeyCode kRightShift = 0x36;
constexpr uint8_t kNoVirtualKey = 0xFF;

}  // namespace

KeyCode KeyCodeOfKeystroke(uint16_t scanCode, uint8_t virtualKey)
{
    const KeyCode code = scanCode & 0x1FF;
    // Windows reports right Shift with the generic VK_SHIFT, which the catalog gives to the left one.
    if (code == kRightShift)
        return code;
    if (virtualKey == kNoVirtualKey)
        return code;
    if ((code & 0xFF) == 0)
        return CodeOfVirtualKey(virtualKey);
    const KeyCatalogRow& row = CatalogEntryOfCode(code);
    if (row.virtualKey == virtualKey || row.secondVirtualKey == virtualKey)
        return code;
    if (CatalogRow(CodeOfVirtualKey(virtualKey)) == (code & 0xFF))
        return code;
    return CodeOfVirtualKey(virtualKey);
}
