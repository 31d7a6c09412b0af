// Sets a colour button's automatic colour, which only the tests choose.
#pragma once

#include "skin/CSkinColorBtn.h"

class CSkinColorBtnTestPeer {
public:
    static void SetAutomaticColour(CSkinColorBtn& button, ColourRef colour) { button.SetAutomaticColour(colour); }
};
