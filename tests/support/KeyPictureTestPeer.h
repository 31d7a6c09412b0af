// The marks and colours the keyboard picture paints on its keys, for the tests.
#pragma once

#include "app/KeyPicture.h"

class KeyPictureTestPeer {
public:
    static std::optional<bool> SwitchMark(const KeyPicture& picture, int controlId)
    {
        return picture.SwitchMark(controlId);
    }
    static std::optional<QColor> KeyColour(const KeyPicture& picture, int controlId)
    {
        return picture.KeyColour(controlId);
    }
};
